#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/CorvaneDoc.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// printf "%9lf" of micro-degrees / 1,000,000 (six decimals, right-aligned
// in at least 9 characters), always with a decimal point whatever the
// user's locale.
std::string FormatDegrees(int32_t microDegrees);

// The position line of a route-file record: "1 ", "N " or "S", latitude,
// " E " or "W", longitude, then the tail (" 30" for airports and runways,
// " 0" for other points). No line end.
std::string PositionLine(GeoPoint p, std::string_view tail);

// The three file writers; each returns the whole file text (CR LF line ends).
std::string WriteRouteFile(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteFsxPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteFs9Plan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

// The document's store operation: picks the writer from fileExtension and
// exportFormat and returns its text.
std::string WriteFlightPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

// Command 57604: checks both airports, asks for file name and type, sets
// exportFormat and fileExtension and saves through services.SaveDocument.
void SaveRoute(CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan, FrameworkServices& services);

}  // namespace corvane
