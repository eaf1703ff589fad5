// Command 57604 and the document's store operation.

#include <array>
#include <string>
#include <string_view>

#include "export/Writers.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using Writer = std::string (*)(const CCorvaneDoc&, const NavigationDatabase&, const PlanPaths&);

// The PLN writers need both the PLN file type and a name ending exactly in
// "PLN"; everything else is an FMC route file. Byte comparisons: "pln" in
// lower case gives a route file.
struct PlnChoice {
    std::string_view extension;
    std::string_view format;
    Writer writer;
};
constexpr std::array<PlnChoice, 2> kPlnWriters{{
    {"PLN", "FSX", &WriteFsxPlan},
    {"PLN", "FS9", &WriteFs9Plan},
}};

// File types of the save dialog, counted from 1.
constexpr std::array<std::string_view, 4> kFormatByType{"747", "737TNG", "FSX", "FS9"};

}  // namespace

std::string WriteFlightPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    for (const PlnChoice& choice : kPlnWriters)
        if (doc.fileExtension == choice.extension && doc.exportFormat == choice.format)
            return choice.writer(doc, database, plan);
    return WriteRouteFile(doc, database, plan);
}

void SaveRoute(CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan, FrameworkServices& services)
{
    if (doc.departureId.empty()) {
        services.ShowMessage(Utf8ToCp949(ui::kNoDepartureAirport));
        return;
    }
    if (doc.destinationId.empty()) {
        services.ShowMessage(Utf8ToCp949(ui::kNoArrivalAirport));
        return;
    }

    const auto choice = services.AskSaveFile(doc.departureId + doc.destinationId + "01",
                                             Utf8ToCp949(ui::kSaveFilter), Utf8ToCp949(ui::kSaveDefaultExtension));
    if (!choice)
        return;

    if (choice->typeIndex >= 1 && choice->typeIndex <= static_cast<int>(kFormatByType.size()))
        doc.exportFormat = kFormatByType[static_cast<std::size_t>(choice->typeIndex - 1)];
    doc.fileExtension = choice->extension;

    // A failed save is reported by the framework; the choices stay as set.
    services.SaveDocument(choice->path, WriteFlightPlan(doc, database, plan));
}

}  // namespace corvane
