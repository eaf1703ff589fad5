#pragma once

// "FIX DCT FIX": a straight leg to the next fix, for the route segments a
// plan file gives without an airway. The fix is not tied to an airway, so
// it is looked up among every airway fix, VOR and NDB; a name used in
// several places is taken where it lies nearest to the point before it.

#include <cstddef>
#include <string>
#include <string_view>

#include "navdata/NavigationStore.h"
#include "pages/RouteExpansion.h"

namespace corvane {

inline constexpr std::string_view kDirectWord = "DCT";

// Appends the segment's points to the route from point c on (the entry fix
// too when the route has no point yet) and advances c. A fix that the
// tables do not hold adds no point and is reported in the result as
// "ENTRY DCT EXIT".
void ExpandDirectSegment(const NavigationDatabase& database, PlanPaths& plan, const std::string& entryFix,
                         const std::string& exitFix, std::size_t& c, RouteExpansionResult& result);

}  // namespace corvane
