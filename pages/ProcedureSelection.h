#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "PageList.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

// What the departure and arrival pages do alike when a list selection
// changes: select, list the transitions of the chosen procedure, and put
// the chosen procedure or transition on the map and into the document's
// legs.

// Selects the position (a position outside the list clears the selection)
// and gives the selected text, if any.
std::optional<std::string> SelectEntry(PageList& list, std::size_t position);

// Adds word 1 of every record whose word 0 is the procedure, in table
// order.
void ListTransitions(std::span<const Procedure> transitions, std::string_view procedure, PageList& list);

// Clears the path and copies the first record named so (as match compares
// names) into it and into legs. The legs are not cleared: past the copied
// points they keep what they held.
void ShowProcedure(std::span<const Procedure> records, std::string_view name, NameMatch match,
                   PlanPaths::Path& path, ProcedureLegLines& legs);

// Where a transition meets its procedure: a SID's transition goes on from
// the SID's last point (which goes first into the path), an arrival
// transition leads to the first point of its approach or STAR (which goes
// after the transition's points, unless those fill the path).
enum class Joint { First, AfterPoints };

// Clears the path and, when the transition of that full name exists,
// copies it and the joining point (if there is one) into the path and its
// legs. The joining point gets no leg text, and the legs past the copied
// points keep what they held.
void ShowTransition(const ProcedureStore& procedures, const std::string& fullName, std::optional<GeoPoint> join,
                    Joint joint, PlanPaths::Path& path, ProcedureLegLines& legs);

// Slot 0 of a path drawn from there, if any: the point an arrival
// transition leads to.
std::optional<GeoPoint> FirstPoint(const PlanPaths::Path& path);

}  // namespace corvane
