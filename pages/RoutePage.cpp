#include "RoutePage.h"

namespace corvane {

RoutePage::RoutePage(PageContext context) : ctx_(context) {}

void RoutePage::Activate()
{
    routeText = ctx_.doc.routeText;
    // The page shows what a save writes: a reopened sheet showed "VFR" and
    // "10000" while the document held the pilot's earlier choice.
    flightPlanTypeIndex = ctx_.doc.flightPlanType == "IFR" ? 1 : 0;
    cruiseAltitudeText = ctx_.doc.cruiseAltitude;
    airwayList.Clear();
    const NavigationDatabase& database = ctx_.database;
    for (std::size_t r = 0; r < NavigationDatabase::kAirwayCapacity; ++r)
        if (database.airwaySequence[r] == 1)
            airwayList.Add(database.airwayNames[r]);
}

void RoutePage::Confirm()
{
    lastExpansion = ExpandRoute(ctx_.database, ctx_.plan, routeText);
    ctx_.doc.routeText = lastExpansion.normalisedText;
    ctx_.plan.showRoute = 1;
    ctx_.services.RequestRedraw();
}

void RoutePage::SelectFlightPlanType(int index)
{
    flightPlanTypeIndex = index;
    ctx_.doc.flightPlanType = flightPlanTypeIndex != 0 ? "IFR" : "VFR";
}

void RoutePage::StoreCruiseAltitude() { ctx_.doc.cruiseAltitude = cruiseAltitudeText; }

void RoutePage::ClearQueriedAirway()
{
    ctx_.plan.showQueriedAirway = 0;
    ctx_.services.RequestRedraw();
}

void RoutePage::SelectAirway(std::size_t position)
{
    airwayList.Select(position);
    if (const auto name = airwayList.SelectedText())
        LookUpAirway(ctx_.database, ctx_.plan, *name, ctx_.services);
}

}  // namespace corvane
