#include "RoutePage.h"

namespace corvane {

RoutePage::RoutePage(PageContext context) : ctx_(context) {}

void RoutePage::Activate()
{
    routeText = ctx_.doc.routeText;
    airwayList.Clear();
    const NavigationStore& view = ctx_.view;
    for (std::size_t r = 0; r < NavigationStore::kAirwayCapacity; ++r)
        if (view.airwaySequence[r] == 1)
            airwayList.Add(view.airwayNames[r]);
}

void RoutePage::Confirm()
{
    lastExpansion = ExpandRoute(ctx_.view, routeText);
    ctx_.doc.routeText = lastExpansion.normalisedText;
    ctx_.view.showRoute = 1;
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
    ctx_.view.showQueriedAirway = 0;
    ctx_.services.RequestRedraw();
}

void RoutePage::SelectAirway(std::size_t position)
{
    airwayList.Select(position);
    if (const auto name = airwayList.SelectedText())
        LookUpAirway(ctx_.view, *name, ctx_.services);
}

}  // namespace corvane
