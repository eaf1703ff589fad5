/*
 * Runs one airport search for either side of the plan, writing the code, position and view into
 * the shared document, view and plan before the runway lookup and the procedure load.
 */
#include "AirportSearch.h"

#include "TerminalFixes.h"
#include "PageText.h"
#include "navdata/Cp949.h"
#include "navdata/UiString.h"
#include "resources/UiTexts.h"

namespace corvane {

bool SearchAirport(const PageContext& ctx, std::string& icaoText, AirportSide side, ProcedureStore& procedures)
{
    CCorvaneDoc& doc = ctx.doc;
    const bool departure = side == AirportSide::Departure;
    std::string& planId = departure ? doc.departureId : doc.destinationId;

    UpperCaseAscii(icaoText);
    planId = icaoText;
    const auto index = FindAirportIndex(ctx.database, icaoText);
    if (!index) {
        planId.clear();
        // The message text is converted from UTF-8 to CP949 before it is shown.
        ctx.services.ShowMessage(Utf8ToCp949(UiString(ui::kNoMatchingAirport)));
        return false;
    }

    const GeoPoint p = ctx.database.airportPositions[*index];
    (departure ? doc.departurePoint : doc.destinationPoint) = p;
    // Panning by the negated position puts the airport at the centre of the view.
    ctx.view.panX = -p.x;
    ctx.view.panY = -p.y;
    ctx.view.zoom = 64;
    (departure ? ctx.plan.departureIcao : ctx.plan.arrivalIcao) = icaoText;

    LookUpAirport(ctx.database, ctx.plan, icaoText, side, ctx.services);
    procedures.LoadProcedureFile(icaoText, ctx.database, ctx.plan, ctx.services);
    return true;
}

}  // namespace corvane
