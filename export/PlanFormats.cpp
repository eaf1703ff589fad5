#include "export/PlanFormats.h"

#include <array>

#include "export/Writers.h"
#include "navdata/UiString.h"
#include "resources/TextMark.h"

namespace corvane {
namespace {

// The four file types pilots have always had keep their order and their
// first place; new formats follow them.
constexpr std::array<PlanFormat, 7> kPlanFormats{{
    {PlanFormatId::Pmdg747Route, "747", CORVANE_TR("Corvane", "PMDG 747 FSX/FS9겸용 FMC (*.RTE)"), "*.RTE", "", &WriteRouteFile747, &ReadRouteFile747,
     "an FMC route file", "for the PMDG 747 or 737NG"},
    {PlanFormatId::Pmdg737Route, "737TNG", CORVANE_TR("Corvane", "PMDG 737TNG FS9용 FMC (*.RTE)"), "*.RTE", "", &WriteRouteFile737NG, &ReadRouteFile737NG,
     "an FMC route file", "for the PMDG 747 or 737NG"},
    // The simulators' plans only under a name ending in upper-case "PLN",
    // as the program has always decided.
    {PlanFormatId::FsxPlan, "FSX", CORVANE_TR("Corvane", "FSX 비행계획 PLN 파일(*.PLN)"), "*.PLN", "PLN", &WriteFsxPlan, &ReadFsxPlan,
     "a flight-plan file", ""},
    {PlanFormatId::Fs9Plan, "FS9", CORVANE_TR("Corvane", "FS9 비행계획 PLN파일(*.PLN)"), "*.PLN", "PLN", &WriteFs9Plan, &ReadFs9Plan,
     "a flight-plan file", ""},
    // The simulators pilots fly on Linux (and MSFS under Wine or Proton);
    // their plans are written under any file name.
    {PlanFormatId::XPlaneFms, "XPLANE", CORVANE_TR("Corvane", "X-Plane 11/12 비행계획 FMS 파일(*.fms)"), "*.fms", "",
     &WriteXPlaneFms, &ReadXPlaneFms, "an X-Plane flight plan", "for X-Plane 11 and 12"},
    {PlanFormatId::MsfsPlan, "MSFS", CORVANE_TR("Corvane", "MSFS 2020/2024 비행계획 PLN 파일(*.pln)"), "*.pln", "",
     &WriteMsfsPlan, &ReadMsfsPlan, "an MSFS flight plan", "for MSFS 2020 and 2024"},
    {PlanFormatId::FlightGearRoute, "FLIGHTGEAR", CORVANE_TR("Corvane", "FlightGear 경로 XML 파일(*.xml)"), "*.xml", "",
     &WriteFlightGearRoute, &ReadFlightGearRoute, "a route-manager file", "for FlightGear"},
}};

}  // namespace

std::span<const PlanFormat> PlanFormats() { return kPlanFormats; }

const PlanFormat& FallbackPlanFormat() { return kPlanFormats.front(); }

const PlanFormat& PlanFormatOf(PlanFormatId id)
{
    for (const PlanFormat& format : kPlanFormats)
        if (format.id == id)
            return format;
    return FallbackPlanFormat();  // every id has its row; the table test checks it
}

const PlanFormat* PlanFormatOfDialogType(int typeIndex)
{
    if (typeIndex < 1 || static_cast<std::size_t>(typeIndex) > kPlanFormats.size())
        return nullptr;
    return &kPlanFormats[static_cast<std::size_t>(typeIndex) - 1];
}

const PlanFormat& ChosenPlanFormat(std::string_view exportFormat, std::string_view fileExtension)
{
    for (const PlanFormat& format : kPlanFormats) {
        if (format.name != exportFormat)
            continue;
        if (!format.requiredExtension.empty() && fileExtension != format.requiredExtension)
            break;
        return format;
    }
    return FallbackPlanFormat();
}

std::string SaveDialogFilter()
{
    std::string filter;
    for (const PlanFormat& format : kPlanFormats) {
        // The description in the pilot's language; the pattern as it is.
        filter.append(UiString(format.dialogText));
        filter.push_back('|');
        filter.append(format.dialogPattern);
        filter.push_back('|');
    }
    return filter;
}

}  // namespace corvane
