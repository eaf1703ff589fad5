#pragma once

#include <array>
#include <string>
#include <string_view>

#include "export/CorvaneDoc.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// printf "%9lf" of micro-degrees / 1,000,000.
std::string FormatDegrees(int32_t microDegrees);

// The 13 field slots a leg text is cut into at every blank.
using LegFields = std::array<std::string, 13>;
void SplitLegLine(std::string_view legLine, LegFields& fields);

// The three file writers; each returns the whole file text (CR LF line ends).
std::string WriteRouteFile(const CCorvaneDoc& doc, const NavigationStore& view);
std::string WriteFsxPlan(const CCorvaneDoc& doc, const NavigationStore& view);
std::string WriteFs9Plan(const CCorvaneDoc& doc, const NavigationStore& view);

// The document's store operation: picks the writer from fileExtension and
// exportFormat and returns its text.
std::string WriteFlightPlan(const CCorvaneDoc& doc, const NavigationStore& view);

// Command 57604: checks both airports, asks for file name and type, sets
// exportFormat and fileExtension and saves through services.SaveDocument.
void SaveRoute(CCorvaneDoc& doc, const NavigationStore& view, FrameworkServices& services);

}  // namespace corvane
