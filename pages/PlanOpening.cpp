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

// A simulator plan names no transitions either; a transition is named
// after the fix where it leaves or joins its procedure, so the first one
// the list offers whose name is a point of the file is taken.
std::string FromPointNames(const PlanChoices& choices, const PageList& list)
{
    for (const std::string& item : list.Items())
        for (const PlanFilePoint& p : choices.routePoints)
            if (!item.empty() && p.ident == item)
                return item;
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
        const std::string sidTransition =
            choices.sid.empty() && !sid.empty() ? FromPointNames(choices, departure.transitionList) : choices.sidTransition;
        select(departure.transitionList, sidTransition, "SID transition",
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
        const bool guessed = choices.approach.empty() && choices.star.empty();
        select(arrival.approachList, approach, "approach", [&](std::size_t k) { arrival.SelectApproach(k); });
        const std::string approachTransition =
            guessed ? FromPointNames(choices, arrival.approachTransitionList) : choices.approachTransition;
        select(arrival.approachTransitionList, approachTransition, "approach transition",
               [&](std::size_t k) { arrival.SelectApproachTransition(k); });
        if (star.empty())
            star = FromAirways(choices, arrival.starList);
        select(arrival.starList, star, "STAR", [&](std::size_t k) { arrival.SelectStar(k); });
        const std::string starTransition =
            guessed && !star.empty() ? FromPointNames(choices, arrival.starTransitionList) : choices.starTransition;
        select(arrival.starTransitionList, starTransition, "STAR transition",
               [&](std::size_t k) { arrival.SelectStarTransition(k); });
    } else {
        unmatched.push_back("arrival airport " + choices.destinationId);
    }

    // The route keeps the points not flown on a selected procedure.
    std::string text = choices.routeText;
    // The route's last airway leads to the first point of the arrival
    // procedures, which the file lists as theirs; it closes the route.
    std::string closingFix;
    std::string closingAirway;
    if (choices.sid.empty() && (!sid.empty() || !star.empty() || !approach.empty())) {
        std::vector<PlanFilePoint> points;
        const auto onProcedure = [&](const PlanFilePoint& p) {
            return !p.airway.empty() && (p.airway == sid || p.airway == star || p.airway == approach);
        };
        const auto& all = choices.routePoints;
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (onProcedure(all[k]))
                continue;
            points.push_back(all[k]);
            if (k + 1 < all.size() && onProcedure(all[k + 1]) && all[k + 1].airway != sid) {
                closingFix = all[k + 1].ident;
                closingAirway = all[k].airway;
            }
        }
        text = RouteTextOf(points);
        if (closingAirway.empty() || closingAirway == "DIRECT")
            closingAirway = "DCT";
        if (!text.empty() && !closingFix.empty() && closingFix != points.back().ident)
            text += " " + closingAirway + " " + closingFix;
        else
            closingFix.clear();
    }
    if (!choices.flightPlanType.empty())
        route.SelectFlightPlanType(choices.flightPlanType == "IFR" ? 1 : 0);
    if (!choices.cruiseAltitude.empty()) {
        route.cruiseAltitudeText = choices.cruiseAltitude;
        route.StoreCruiseAltitude();
    }
    route.routeText = text;
    route.Confirm();
    // Not on that airway after all: the closing point is reached direct.
    if (!closingFix.empty() && closingAirway != "DCT") {
        const std::size_t n = route.lastExpansion.pointCount;
        const PlanPaths& plan = route.Plan();
        if (n == 0 || plan.routeFixNames[n - 1] != closingFix || !route.lastExpansion.segmentsNotFound.empty()) {
            route.routeText = text.substr(0, text.size() - closingFix.size() - closingAirway.size() - 2) + " DCT " +
                              closingFix;
            route.Confirm();
        }
    }
    for (const std::string& segment : route.lastExpansion.segmentsNotFound)
        unmatched.push_back("route segment " + segment);
    return unmatched;
}

}  // namespace corvane
