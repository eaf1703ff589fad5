#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PageContext.h"
#include "PageList.h"
#include "RouteExpansion.h"

namespace corvane {

// The route page's logic ("경로설정"): the route text and its expansion,
// the airway list with the airway query, and the two PLN settings.
class RoutePage {
public:
    explicit RoutePage(PageContext context);

    PageList airwayList{PageList::Order::Insertion};
    std::string routeText;
    int flightPlanTypeIndex = 0;  // 0 = "VFR", 1 = "IFR"
    std::string cruiseAltitudeText = "10000";
    // What the last "확인" found wrong: segments whose entry fix is not on
    // their airway ("FIX AIRWAY"), tokens and points beyond the capacities.
    RouteExpansionResult lastExpansion;

    // Page activated: the route text, the flight-plan type and the cruise
    // altitude come from the document, and the airway list is refilled with
    // the first record of every airway run.
    void Activate();

    // "확인": expands the route text, stores the normalised text in the
    // document, shows the route and asks for a redraw.
    void Confirm();

    // Radio buttons "VFR" (0) and "IFR" (1).
    void SelectFlightPlanType(int index);

    // The cruise-altitude edit lost the focus: stored as typed.
    void StoreCruiseAltitude();

    // "조회경로지움": hides the queried airway; its lists are kept.
    void ClearQueriedAirway();

    // Selection change of the airway list.
    void SelectAirway(std::size_t position);

private:
    PageContext ctx_;
};

}  // namespace corvane
