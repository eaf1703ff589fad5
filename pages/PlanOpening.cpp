// Opening a read plan through the three pages, in the order a pilot works:
// departure page, arrival page, route page.

#include "pages/PlanOpening.h"

#include <optional>

namespace corvane {
namespace {

// Position of the text in the list, if offered.
std::optional<std::size_t> Offered(const PageList& list, const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return list.Find(text);
}

// A simulator plan lists no procedure names, only the airway each point was
// reached by; the first of them the list offers is taken.
std::string FromAirways(const PlanChoices& choices, const PageList& list)
{
    for (const PlanFilePoint& p : choices.routePoints)
        if (Offered(list, p.airway))
            return p.airway;
    return {};
}

}  // namespace

std::vector<std::string> ApplyPlanChoices(const PlanChoices& choices, DeparturePage& departure, ArrivalPage& arrival,
                                          RoutePage& route)
{
    std::vector<std::string> unmatched;
    const auto select = [&](const PageList& list, const std::string& name, const char* what, auto&& pick) {
        if (name.empty())
            return;
        if (const auto position = Offered(list, name))
            pick(*position);
        else
            unmatched.push_back(std::string(what) + " " + name);
    };

    std::string sid = choices.sid;
    departure.icaoText = choices.departureId;
    if (departure.FindAirport()) {
        select(departure.runwayList, choices.departureRunway, "runway",
               [&](std::size_t k) { departure.SelectRunway(k); });
        if (sid.empty())
            sid = FromAirways(choices, departure.sidList);
        select(departure.sidList, sid, "SID", [&](std::size_t k) { departure.SelectSid(k); });
        select(departure.transitionList, choices.sidTransition, "SID transition",
               [&](std::size_t k) { departure.SelectTransition(k); });
    } else {
        unmatched.push_back("departure airport " + choices.departureId);
    }

    std::string approach = choices.approach;
    std::string star = choices.star;
    arrival.icaoText = choices.destinationId;
    if (arrival.FindAirport()) {
        if (approach.empty())
            approach = FromAirways(choices, arrival.approachList);
        select(arrival.approachList, approach, "approach", [&](std::size_t k) { arrival.SelectApproach(k); });
        select(arrival.approachTransitionList, choices.approachTransition, "approach transition",
               [&](std::size_t k) { arrival.SelectApproachTransition(k); });
        if (star.empty())
            star = FromAirways(choices, arrival.starList);
        select(arrival.starList, star, "STAR", [&](std::size_t k) { arrival.SelectStar(k); });
        select(arrival.starTransitionList, choices.starTransition, "STAR transition",
               [&](std::size_t k) { arrival.SelectStarTransition(k); });
    } else {
        unmatched.push_back("arrival airport " + choices.destinationId);
    }

    // The route keeps the points not flown on a selected procedure.
    std::string text = choices.routeText;
    if (choices.sid.empty() && (!sid.empty() || !star.empty() || !approach.empty())) {
        std::vector<PlanFilePoint> points;
        for (const PlanFilePoint& p : choices.routePoints)
            if (p.airway.empty() || (p.airway != sid && p.airway != star && p.airway != approach))
                points.push_back(p);
        text = RouteTextOf(points);
    }
    if (!choices.flightPlanType.empty())
        route.SelectFlightPlanType(choices.flightPlanType == "IFR" ? 1 : 0);
    if (!choices.cruiseAltitude.empty()) {
        route.cruiseAltitudeText = choices.cruiseAltitude;
        route.StoreCruiseAltitude();
    }
    route.routeText = text;
    route.Confirm();
    for (const std::string& segment : route.lastExpansion.segmentsNotFound)
        unmatched.push_back("route segment " + segment);
    return unmatched;
}

}  // namespace corvane
