// Command 57604 and the document's store operation.

#include <string>

#include "export/PlanFormats.h"
#include "export/Writers.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {

std::string WriteFlightPlan(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    return ChosenPlanFormat(doc.exportFormat, doc.fileExtension).writer(doc, database, plan);
}

void SaveRoute(CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan, FrameworkServices& services)
{
    if (doc.departureId.empty()) {
        services.ShowMessage(Utf8ToCp949(UiString(ui::kNoDepartureAirport)));
        return;
    }
    if (doc.destinationId.empty()) {
        services.ShowMessage(Utf8ToCp949(UiString(ui::kNoArrivalAirport)));
        return;
    }

    const auto choice = services.AskSaveFile(doc.departureId + doc.destinationId + "01",
                                             Utf8ToCp949(SaveDialogFilter()), Utf8ToCp949(UiString(ui::kSaveDefaultExtension)));
    if (!choice)
        return;

    // A file type the table does not hold leaves the format as it was.
    if (const PlanFormat* format = PlanFormatOfDialogType(choice->typeIndex))
        doc.exportFormat = format->name;
    doc.fileExtension = choice->extension;

    // A failed save is reported by the framework; the choices stay as set.
    services.SaveDocument(choice->path, WriteFlightPlan(doc, database, plan));
}

}  // namespace corvane
