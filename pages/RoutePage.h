#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AirwayGraph.h"
#include "PageContext.h"
#include "PageList.h"
#include "RouteExpansion.h"
#include "RouteFinder.h"

namespace corvane {

// The route page's logic ("경로설정"): the route text and its expansion,
// the airway list with the airway query, and the two PLN settings.
// What "경로 찾기" found, or why it found nothing.
enum class RouteFindStatus {
    kFound,
    kNoDeparture,  // neither a departure airport nor a SID to start from
    kNoArrival,
    kNoFixNearStart,
    kNoFixNearEnd,
    kNoConnection,
    kTooLong,
};

struct RouteFinding {
    RouteFindStatus status = RouteFindStatus::kNoDeparture;
    RouteEnd from;
    RouteEnd to;
    RouteSearchResult route;
};

// Where the route of the plan starts: the last point of the SID transition,
// else the SID's last point, else the departure airport. The name is the
// point's display name (an airport's code).
std::optional<RouteEnd> RouteStartOfPlan(const PlanPaths& plan, const CCorvaneDoc& doc);
// Where it ends: the first point of the STAR transition, else the STAR's
// first point, else the first point of the approach transition, else of the
// approach, else the arrival airport.
std::optional<RouteEnd> RouteEndOfPlan(const PlanPaths& plan, const CCorvaneDoc& doc);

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

    // "경로 찾기": finds a route over the airways from the end of the SID
    // side to the start of the arrival side, puts its text into the route
    // text and expands it as "확인" does. Without a route the route text,
    // the document and the map stay as they were. The airway network is
    // built on the first search and kept beside the database until the
    // data is loaded again.
    RouteFindStatus FindRoute();
    RouteFinding lastFinding;

    // Radio buttons "VFR" (0) and "IFR" (1).
    void SelectFlightPlanType(int index);

    // The cruise-altitude edit lost the focus: stored as typed.
    void StoreCruiseAltitude();

    // "조회경로지움": hides the queried airway; its lists are kept.
    void ClearQueriedAirway();

    // Selection change of the airway list.
    void SelectAirway(std::size_t position);

    // The paths the page expands the route into, and the document of the
    // pages (whose procedure legs go with those paths).
    const PlanPaths& Plan() const { return ctx_.plan; }
    const CCorvaneDoc& Document() const { return ctx_.doc; }

private:
    PageContext ctx_;
};

}  // namespace corvane
