#include "RoutePage.h"

#include "PageText.h"

namespace corvane {
namespace {

using Path = PlanPaths::Path;
using Legs = CCorvaneDoc::Legs;

// The display name of a procedure point: the first field of its leg line.
RouteEnd PointOf(const Path& path, const Legs& legs, std::size_t k)
{
    return RouteEnd{std::string(EntryWord(legs[k], 0)), path[k]};
}

// A transition's path also holds the point that joins it to its procedure
// (the SID's last point first, the STAR's or approach's first point last):
// it has points of its own only with two or more.
constexpr std::size_t kOwnPoints = 2;

}  // namespace

std::optional<RouteEnd> RouteStartOfPlan(const PlanPaths& plan, const CCorvaneDoc& doc)
{
    if (const std::size_t n = PathLength(plan.sidTransitionPath); n >= kOwnPoints)
        return PointOf(plan.sidTransitionPath, doc.sidTransitionLegs, n - 1);
    if (const std::size_t n = PathLength(plan.sidPath); n > 0)
        return PointOf(plan.sidPath, doc.sidLegs, n - 1);
    if (!doc.departureId.empty() && doc.departurePoint.x != 0)
        return RouteEnd{doc.departureId, doc.departurePoint};
    return std::nullopt;
}

std::optional<RouteEnd> RouteEndOfPlan(const PlanPaths& plan, const CCorvaneDoc& doc)
{
    if (PathLength(plan.starTransitionPath) >= kOwnPoints)
        return PointOf(plan.starTransitionPath, doc.starTransitionLegs, 0);
    if (PathLength(plan.starPath) > 0)
        return PointOf(plan.starPath, doc.starLegs, 0);
    if (PathLength(plan.approachTransitionPath) >= kOwnPoints)
        return PointOf(plan.approachTransitionPath, doc.approachTransitionLegs, 0);
    if (PathLength(plan.approachPath) > 0)
        return PointOf(plan.approachPath, doc.approachLegs, 0);
    if (!doc.destinationId.empty() && doc.destinationPoint.x != 0)
        return RouteEnd{doc.destinationId, doc.destinationPoint};
    return std::nullopt;
}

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

RouteFindStatus RoutePage::FindRoute()
{
    lastFinding = RouteFinding{};
    const auto from = RouteStartOfPlan(ctx_.plan, ctx_.doc);
    if (!from)
        return lastFinding.status = RouteFindStatus::kNoDeparture;
    const auto to = RouteEndOfPlan(ctx_.plan, ctx_.doc);
    if (!to) {
        lastFinding.from = *from;
        return lastFinding.status = RouteFindStatus::kNoArrival;
    }
    lastFinding.from = *from;
    lastFinding.to = *to;

    // Kept beside the database: a sheet opened again finds it built.
    std::shared_ptr<const AirwayGraph>& graph = ctx_.database.lookups.AirwayGraphSlot();
    if (!graph) {
        const NavigationDatabase& d = ctx_.database;
        graph = std::make_shared<const AirwayGraph>(
            AirwayRecords{d.airwaySequence, d.airwayNames, d.airwayFixNames, d.airwayFixPositions});
    }
    const std::shared_ptr<const AirwayGraph> kept = graph;  // stays while this search runs
    lastFinding.route = FindAirwayRoute(*kept, *from, *to);
    switch (lastFinding.route.outcome) {
    case RouteSearchOutcome::kFound: lastFinding.status = RouteFindStatus::kFound; break;
    case RouteSearchOutcome::kNoFixNearStart: lastFinding.status = RouteFindStatus::kNoFixNearStart; break;
    case RouteSearchOutcome::kNoFixNearEnd: lastFinding.status = RouteFindStatus::kNoFixNearEnd; break;
    case RouteSearchOutcome::kNoConnection: lastFinding.status = RouteFindStatus::kNoConnection; break;
    case RouteSearchOutcome::kTooLong: lastFinding.status = RouteFindStatus::kTooLong; break;
    }
    if (lastFinding.status != RouteFindStatus::kFound)
        return lastFinding.status;

    routeText = lastFinding.route.text;
    Confirm();
    return lastFinding.status;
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
