// Opening a read plan through the three pages, in the order a pilot works:
// departure page, arrival page, route page.

#include "pages/PlanOpening.h"

#include <algorithm>
#include <functional>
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

// ---- a plan of points only ------------------------------------------------
//
// FS9 keeps neither procedure names nor airways, only the points in flight
// order. The procedures are found as runs of those points: the SID and its
// transition at the start, the approach, its transition, the STAR and its
// transition at the end, each taken where its points are exactly the
// file's (the writers list them so); what lies between is the route.

using Points = std::vector<GeoPoint>;

bool RunAt(const std::vector<PlanFilePoint>& file, std::size_t at, const Points& run)
{
    if (run.empty() || at + run.size() > file.size())
        return false;
    for (std::size_t k = 0; k < run.size(); ++k)
        if (file[at + k].position != run[k])
            return false;
    return true;
}

// Points [from, count) of a path; when butLast, without the last one
// (which repeats the first point of the section after it).
Points PathPoints(const PlanPaths::Path& path, std::size_t from, bool butLast)
{
    Points points;
    for (std::size_t i = from; path.Used(i); ++i)
        points.push_back(path[i]);
    if (butLast && !points.empty())
        points.pop_back();
    return points;
}

// A simulator plan names no transitions either; a transition is named
// after the fix where it leaves or joins its procedure, so one the list
// offers whose name is a point of the file is taken: the first whose own
// points (select(k) makes it the page's choice, points() gives them) are
// listed in the file one after the other, else the first by name alone.
template <typename Select, typename PointsOf, typename Reset>
std::string FromPointNames(const PlanChoices& choices, const PageList& list, Select&& select, PointsOf&& points,
                           Reset&& reset, const std::string& preferred = {})
{
    const auto& file = choices.routePoints;
    std::string byName;
    bool tried = false;
    auto items = list.Items();
    // The expected name first, when the caller knows one.
    if (const auto at = std::find(items.begin(), items.end(), preferred); !preferred.empty() && at != items.end())
        std::rotate(items.begin(), at, at + 1);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const bool named = std::any_of(file.begin(), file.end(),
                                       [&](const PlanFilePoint& p) { return !items[k].empty() && p.ident == items[k]; });
        if (!named)
            continue;
        select(*list.Find(items[k]));
        tried = true;
        const Points run = points();
        for (std::size_t at = 0; at < file.size(); ++at)
            if (RunAt(file, at, run))
                return items[k];
        if (byName.empty())
            byName = items[k];
    }
    // Tried and none taken: the procedure as it was, with no transition.
    if (byName.empty() && tried)
        reset();
    return byName;
}

// The SID's own points (after the two runway ends) when the selected
// runway offers it; selects it.
Points SidPoints(DeparturePage& departure, const std::string& sid, const RoutePage& route)
{
    const auto k = departure.sidList.Find(sid);
    if (!k)
        return {};
    departure.SelectSid(*k);
    return PathPoints(route.Plan().sidPath, 2, false);
}

// The ident after the last point reached by the airway (a SID's name): a
// simulator plan gives the SID's last point the route's airway, and the
// SID transition is named after it.
std::string AfterLastOf(const PlanChoices& choices, const std::string& airway)
{
    const auto& file = choices.routePoints;
    for (std::size_t k = file.size(); k-- > 0;)
        if (file[k].airway == airway)
            return k + 1 < file.size() ? file[k + 1].ident : std::string();
    return {};
}

// Tries every entry of the list (select(k) makes it the page's choice) and
// keeps the first whose points, as points() gives them, lie in the file at
// the place that place(run length) gives; its run length, or 0 with none,
// when reset() undoes the tries.
template <typename Select, typename PointsOf, typename Place, typename Reset>
std::size_t MatchList(const PageList& list, const std::vector<PlanFilePoint>& file, Select&& select,
                      PointsOf&& points, Place&& place, Reset&& reset)
{
    const std::size_t count = list.Items().size();
    for (std::size_t k = 0; k < count; ++k) {
        select(k);
        const Points run = points();
        const auto at = place(run.size());
        if (at && RunAt(file, *at, run))
            return run.size();
    }
    if (count > 0)
        reset();
    return 0;
}

struct PointMatch {
    std::size_t routeFirst = 0;  // file index of the route's first point
    std::size_t routeEnd = 0;    // one past its last
};

PointMatch MatchByPoints(const PlanChoices& choices, DeparturePage& departure, ArrivalPage& arrival,
                         const RoutePage& route)
{
    const auto& file = choices.routePoints;
    const PlanPaths& plan = route.Plan();
    const CCorvaneDoc& doc = route.Document();
    std::size_t start = 0;
    std::size_t end = file.size();
    const auto here = [&](std::size_t) { return std::optional<std::size_t>(start); };
    const auto before = [&](std::size_t n) {
        return n <= end && end - n >= start ? std::optional<std::size_t>(end - n) : std::nullopt;
    };

    // The runway the file names first, then the others.
    std::vector<std::size_t> runways;
    if (const auto named = Offered(departure.runwayList, choices.departureRunway))
        runways.push_back(*named);
    for (std::size_t r = 0; r < departure.runwayList.Items().size(); ++r)
        if (runways.empty() || r != runways.front())
            runways.push_back(r);
    bool sidFound = false;
    for (const std::size_t r : runways) {
        departure.SelectRunway(r);
        std::size_t sidIndex = 0;
        const std::size_t sid = MatchList(
            departure.sidList, file, [&](std::size_t k) { departure.SelectSid(sidIndex = k); },
            [&] { return PathPoints(plan.sidPath, 2, false); }, here, [] {});
        if (sid == 0)
            continue;
        sidFound = true;
        start += sid;
        start += MatchList(
            departure.transitionList, file, [&](std::size_t k) { departure.SelectTransition(k); },
            [&] { return PathPoints(plan.sidTransitionPath, 1, false); }, here,
            [&] { departure.SelectSid(sidIndex); });
        break;
    }
    if (!sidFound) {
        // No SID is flown: the airport as found, with the file's runway.
        departure.FindAirport();
        if (const auto named = Offered(departure.runwayList, choices.departureRunway))
            departure.SelectRunway(*named);
    }

    std::size_t approachIndex = 0;
    const std::size_t approach = MatchList(
        arrival.approachList, file, [&](std::size_t k) { arrival.SelectApproach(approachIndex = k); },
        [&] {
            // Up to the runway, which the file lists as the airport.
            Points points;
            for (std::size_t i = 0; plan.approachPath.Used(i); ++i) {
                if (doc.approachLegs[i] == "RNW")
                    break;
                points.push_back(plan.approachPath[i]);
            }
            return points;
        },
        before, [&] { arrival.FindAirport(); });
    if (approach > 0) {
        end -= approach;
        std::optional<std::size_t> transitionIndex;
        const auto reselectApproachSide = [&] {
            arrival.SelectApproach(approachIndex);
            if (transitionIndex)
                arrival.SelectApproachTransition(*transitionIndex);
        };
        std::size_t tried = 0;
        end -= MatchList(
            arrival.approachTransitionList, file,
            [&](std::size_t k) { arrival.SelectApproachTransition(tried = k); },
            [&] { return PathPoints(plan.approachTransitionPath, 0, true); }, before,
            [&] { arrival.SelectApproach(approachIndex); });
        if (arrival.approachTransitionList.SelectedText())
            transitionIndex = tried;
        std::size_t starIndex = 0;
        const std::size_t star = MatchList(
            arrival.starList, file, [&](std::size_t k) { arrival.SelectStar(starIndex = k); },
            [&] { return PathPoints(plan.starPath, 0, true); }, before, reselectApproachSide);
        end -= star;
        if (star > 0)
            end -= MatchList(
                arrival.starTransitionList, file, [&](std::size_t k) { arrival.SelectStarTransition(k); },
                [&] { return PathPoints(plan.starTransitionPath, 0, true); }, before,
                [&] { arrival.SelectStar(starIndex); });
    }
    // The route begins at the last departure point and ends at the first
    // arrival point, which the files list as the procedures'.
    PointMatch match;
    match.routeFirst = start > 0 ? start - 1 : 0;
    match.routeEnd = end < file.size() ? end + 1 : end;
    return match;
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

    // A file of points only (no procedure names, no airways) has its
    // procedures found among its points once both airports are found.
    bool pointsOnly = !choices.namesProcedures && !choices.routePoints.empty() && choices.sid.empty() &&
                      choices.star.empty() && choices.approach.empty();
    for (const PlanFilePoint& p : choices.routePoints)
        pointsOnly = pointsOnly && p.airway.empty();

    std::string sid = choices.sid;
    departure.icaoText = choices.departureId;
    const bool departureFound = departure.FindAirport();
    if (departureFound && pointsOnly) {
        // Found with the arrival below.
    } else if (departureFound) {
        select(departure.runwayList, choices.departureRunway, "runway",
               [&](std::size_t k) { departure.SelectRunway(k); });
        if (sid.empty())
            sid = FromAirways(choices, departure.sidList);
        // A simulator plan's departure position is the airport's first
        // runway, not always the one its SID leaves from: the SID its
        // points name is looked for on the other runways too.
        if (!choices.namesProcedures && sid.empty() && !choices.routePoints.empty()) {
            const std::size_t runways = departure.runwayList.Items().size();
            for (std::size_t r = 0; r < runways && sid.empty(); ++r) {
                departure.SelectRunway(r);
                sid = FromAirways(choices, departure.sidList);
            }
            if (sid.empty()) {
                // None: the airport as found, with the named runway only.
                departure.FindAirport();
                if (const auto named = Offered(departure.runwayList, choices.departureRunway))
                    departure.SelectRunway(*named);
            }
        }
        // The same SID may leave from several runways: the one whose points
        // are the file's first ones.
        if (!choices.namesProcedures && !sid.empty() &&
            !RunAt(choices.routePoints, 0, SidPoints(departure, sid, route))) {
            const std::size_t runways = departure.runwayList.Items().size();
            for (std::size_t r = 0; r < runways; ++r) {
                departure.SelectRunway(r);
                if (RunAt(choices.routePoints, 0, SidPoints(departure, sid, route)))
                    break;
                if (r + 1 == runways) {
                    if (const auto named = Offered(departure.runwayList, choices.departureRunway))
                        departure.SelectRunway(*named);
                }
            }
        }
        select(departure.sidList, sid, "SID", [&](std::size_t k) { departure.SelectSid(k); });
        const std::string sidTransition =
            choices.sid.empty() && !sid.empty()
                ? FromPointNames(
                      choices, departure.transitionList, [&](std::size_t k) { departure.SelectTransition(k); },
                      [&] { return PathPoints(route.Plan().sidTransitionPath, 1, false); },
                      [&] {
                          if (const auto k = departure.sidList.Find(sid))
                              departure.SelectSid(*k);
                      },
                      AfterLastOf(choices, sid))
                : choices.sidTransition;
        select(departure.transitionList, sidTransition, "SID transition",
               [&](std::size_t k) { departure.SelectTransition(k); });
        selectGuessed(departure.transitionList, sidTransition, choices.guessedTransitions.sid,
                      [&](std::size_t k) { departure.SelectTransition(k); });
    } else {
        unmatched.push_back("departure airport " + choices.departureId);
    }

    std::string approach = choices.approach;
    std::string star = choices.star;
    arrival.icaoText = choices.destinationId;
    const bool arrivalFound = arrival.FindAirport();
    if (arrivalFound && pointsOnly) {
        // Found below.
    } else if (arrivalFound) {
        if (approach.empty())
            approach = FromAirways(choices, arrival.approachList);
        const bool guessed = choices.approach.empty() && choices.star.empty();
        approach = OfferedApproach(arrival.approachList, approach);
        select(arrival.approachList, approach, "approach", [&](std::size_t k) { arrival.SelectApproach(k); });
        const std::string approachTransition =
            guessed ? FromPointNames(
                          choices, arrival.approachTransitionList,
                          [&](std::size_t k) { arrival.SelectApproachTransition(k); },
                          [&] { return PathPoints(route.Plan().approachTransitionPath, 0, true); },
                          [&] {
                              if (const auto k = arrival.approachList.Find(approach))
                                  arrival.SelectApproach(*k);
                          })
                    : choices.approachTransition;
        select(arrival.approachTransitionList, approachTransition, "approach transition",
               [&](std::size_t k) { arrival.SelectApproachTransition(k); });
        selectGuessed(arrival.approachTransitionList, approachTransition, choices.guessedTransitions.approach,
                      [&](std::size_t k) { arrival.SelectApproachTransition(k); });
        if (star.empty())
            star = FromAirways(choices, arrival.starList);
        select(arrival.starList, star, "STAR", [&](std::size_t k) { arrival.SelectStar(k); });
        const std::string starTransition =
            guessed && !star.empty()
                ? FromPointNames(
                      choices, arrival.starTransitionList, [&](std::size_t k) { arrival.SelectStarTransition(k); },
                      [&] { return PathPoints(route.Plan().starTransitionPath, 0, true); },
                      [&] {
                          if (const auto k = arrival.starList.Find(star))
                              arrival.SelectStar(*k);
                      })
                : choices.starTransition;
        select(arrival.starTransitionList, starTransition, "STAR transition",
               [&](std::size_t k) { arrival.SelectStarTransition(k); });
        selectGuessed(arrival.starTransitionList, starTransition, choices.guessedTransitions.star,
                      [&](std::size_t k) { arrival.SelectStarTransition(k); });
    } else {
        unmatched.push_back("arrival airport " + choices.destinationId);
    }

    // The route keeps the points not flown on a selected procedure.
    std::string text = choices.routeText;
    if (pointsOnly && departureFound && arrivalFound) {
        const PointMatch match = MatchByPoints(choices, departure, arrival, route);
        text = RouteTextOf(std::vector<PlanFilePoint>(choices.routePoints.begin() + static_cast<std::ptrdiff_t>(match.routeFirst),
                                                      choices.routePoints.begin() + static_cast<std::ptrdiff_t>(match.routeEnd)));
    }
    // The route's last airway leads to the first point of the arrival
    // procedures, which the file lists as theirs; it closes the route.
    std::string closingFix;
    std::string closingAirway;
    std::function<std::string(const std::string&)> closingText;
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
        if (!points.empty() && !closingFix.empty() && closingFix != points.back().ident) {
            closingText = [points, closingFix](const std::string& airway) mutable {
                points.push_back(PlanFilePoint{closingFix, airway, {}});
                return RouteTextOf(points);
            };
            text = closingText(closingAirway);
        } else {
            closingFix.clear();
        }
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
    if (!closingFix.empty() && !closingAirway.empty()) {
        const std::size_t n = route.lastExpansion.pointCount;
        const PlanPaths& plan = route.Plan();
        if (n == 0 || plan.routeFixNames[n - 1] != closingFix || !route.lastExpansion.segmentsNotFound.empty()) {
            route.routeText = closingText("");
            route.Confirm();
        }
    }
    for (const std::string& segment : route.lastExpansion.segmentsNotFound)
        unmatched.push_back("route segment " + segment);
    return unmatched;
}

}  // namespace corvane
