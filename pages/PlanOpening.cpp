// Opening a read plan through the three pages, in the order a pilot works:
// departure page, arrival page, route page.

#include "pages/PlanOpening.h"

#include <optional>

#include "export/ApproachName.h"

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

// The simulators store an approach as kind and runway ("I34L", ILS with
// runway 34L), which the procedure file may spell otherwise ("RNV22" for
// "RNAV22"): the offered approach of the same kind, runway and suffix. A
// name in the ARINC form (FlightGear may give one) is taken apart too.
std::string OfferedApproach(const PageList& list, const std::string& name)
{
    auto wanted = SplitApproachName(name);
    if (!wanted)
        wanted = SplitArincApproachName(name);
    if (name.empty() || Offered(list, name) || !wanted)
        return name;
    for (const std::string& offered : list.Items()) {
        const auto parts = SplitApproachName(offered);
        if (parts && parts->kind->arincLetter == wanted->kind->arincLetter &&
            ApproachRunway(*parts) == ApproachRunway(*wanted) && parts->suffix == wanted->suffix)
            return offered;
    }
    return name;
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
    // A transition the file only suggests is taken where offered.
    const auto selectGuessed = [&](const PageList& list, const std::string& named, const std::string& guessed,
                                   auto&& pick) {
        if (named.empty())
            if (const auto position = Offered(list, guessed))
                pick(*position);
    };

    std::string sid = choices.sid;
    departure.icaoText = choices.departureId;
    if (departure.FindAirport()) {
        select(departure.runwayList, choices.departureRunway, "runway",
               [&](std::size_t k) { departure.SelectRunway(k); });
        if (sid.empty())
            sid = FromAirways(choices, departure.sidList);
        select(departure.sidList, sid, "SID", [&](std::size_t k) { departure.SelectSid(k); });
        const auto pickTransition = [&](std::size_t k) { departure.SelectTransition(k); };
        select(departure.transitionList, choices.sidTransition, "SID transition", pickTransition);
        selectGuessed(departure.transitionList, choices.sidTransition, choices.guessedTransitions.sid, pickTransition);
    } else {
        unmatched.push_back("departure airport " + choices.departureId);
    }

    std::string approach = choices.approach;
    std::string star = choices.star;
    arrival.icaoText = choices.destinationId;
    if (arrival.FindAirport()) {
        if (approach.empty())
            approach = FromAirways(choices, arrival.approachList);
        approach = OfferedApproach(arrival.approachList, approach);
        select(arrival.approachList, approach, "approach", [&](std::size_t k) { arrival.SelectApproach(k); });
        const auto pickApproachTransition = [&](std::size_t k) { arrival.SelectApproachTransition(k); };
        select(arrival.approachTransitionList, choices.approachTransition, "approach transition",
               pickApproachTransition);
        selectGuessed(arrival.approachTransitionList, choices.approachTransition,
                      choices.guessedTransitions.approach, pickApproachTransition);
        if (star.empty())
            star = FromAirways(choices, arrival.starList);
        select(arrival.starList, star, "STAR", [&](std::size_t k) { arrival.SelectStar(k); });
        const auto pickStarTransition = [&](std::size_t k) { arrival.SelectStarTransition(k); };
        select(arrival.starTransitionList, choices.starTransition, "STAR transition", pickStarTransition);
        selectGuessed(arrival.starTransitionList, choices.starTransition, choices.guessedTransitions.star,
                      pickStarTransition);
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
