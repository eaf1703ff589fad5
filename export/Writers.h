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

// The file writers, one per row of the format table (PlanFormats.h); each
// returns the whole file text (CR LF line ends).
std::string WriteRouteFile747(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteRouteFile737NG(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteFsxPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteFs9Plan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteXPlaneFms(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteMsfsPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);
std::string WriteFlightGearRoute(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

// The route file of the aircraft that exportFormat names: the 737NG for
// exactly "737TNG", the 747 for any other text.
std::string WriteRouteFile(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

// The document's store operation: the writer of the format that
// exportFormat and fileExtension choose (ChosenPlanFormat), and its text.
std::string WriteFlightPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

// Command 57604: checks both airports, asks for file name and type (the
// format table's file types), sets exportFormat and fileExtension and
// saves through services.SaveDocument.
void SaveRoute(CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan, FrameworkServices& services);

}  // namespace corvane
