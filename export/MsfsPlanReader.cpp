// Reading an MSFS 2020/2024 flight plan (.pln) back into the pilot's
// choices. MSFS 2020 marks each procedure point with its procedure
// (DepartureFP, ArrivalFP, ApproachTypeFP and runway); MSFS 2024's own
// planner also writes DepartureDetails, ArrivalDetails and ApproachDetails
// with the transitions by name. Where a file names no transition, the
// point where one would begin or end stands for it, taken only where the
// airport's procedure file offers a transition of that name.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/ApproachName.h"
#include "export/PlanFileParsing.h"
#include "export/PlanReaders.h"
#include "navdata/Cp949.h"

namespace corvane {
namespace {

using planFile::DmsAngle;
using planFile::Split;
using planFile::Trim;
using planFile::XmlElement;

// Pairs a line number with a reason. ReadMsfsPlan later clamps that line into the file's range.
PlanReadError Error(std::size_t line, std::string reason) { return PlanReadError{line, std::move(reason)}; }

// Only the first two comma fields are read, as latitude then longitude; an altitude field such as
// "+000000.00" is ignored. Each field may be DMS with a hemisphere letter or plain decimal
// degrees, since DmsAngle falls back to decimals. The result has x as longitude and y as latitude.
std::optional<GeoPoint> Position(std::string_view text)
{
    const auto fields = Split(text, ',');
    if (fields.size() < 2)
        return std::nullopt;
    const auto lat = DmsAngle(fields[0], 90.0, 'N', 'S');
    const auto lon = DmsAngle(fields[1], 180.0, 'E', 'W');
    if (!lat || !lon)
        return std::nullopt;
    return GeoPoint{*lon, *lat};
}

// Leading and trailing blanks and tabs are dropped before the text goes through Utf8ToCp949.
std::string Cp949Text(std::string_view utf8) { return Utf8ToCp949(Trim(utf8)); }

// One ATCWaypoint as read from the file. Its procedure fields stay empty on points of no
// procedure, and that emptiness is what later separates route points from SID, STAR and approach
// points.
struct Waypoint {
    PlanFilePoint point;
    std::string type;
    std::string departure;
    std::string arrival;
    std::string approachType;
    std::string runwayNumber;
    std::string runwayDesignator;
    std::string suffix;
};

// One MSFS 2024 details block. procedure holds DepartureFP or ArrivalFP, whichever the block has.
struct Details {
    std::string procedure;
    std::string transition;
    std::string approachType;
    std::string runwayNumber;
    std::string runwayDesignator;
    std::string suffix;
};

// "ILS34L" from MSFS's parts; the type word and runway as they stand when
// the type is not one the procedure files name.
std::string ApproachName(const std::string& type, const std::string& number, const std::string& designator,
                         const std::string& suffix)
{
    // The runway's first two characters become the number and a third character, if any, the
    // designator. The suffix counts only when it is exactly one character. When the type word is
    // not a known kind, the name is the type word followed by the runway.
    const std::string runway = RunwayOfMsfs(number, designator);
    if (const ApproachKind* kind = ApproachKindOfMsfsType(type)) {
        ApproachParts parts;
        parts.kind = kind;
        parts.runwayNumber = runway.substr(0, 2);
        parts.designator = runway.size() > 2 ? runway[2] : 0;
        parts.suffix = suffix.size() == 1 ? suffix[0] : 0;
        return ProcedureApproachName(parts);
    }
    return type + runway;
}

PlanReadResult ReadMsfsPlanLines(std::string_view text)
{
    // The whole file is parsed before anything is read from it, and a parse error is returned
    // unchanged.
    auto parsed = planFile::ParseXml(text);
    if (auto* error = std::get_if<PlanReadError>(&parsed))
        return *error;
    const auto& elements = std::get<std::vector<XmlElement>>(parsed);
    if (elements.empty() || elements[0].path != "SimBase.Document")
        return Error(elements.empty() ? 1 : elements[0].line, "not a simulator flight plan (no SimBase.Document)");

    // Element paths are compared as the full slash-joined paths that ParseXml builds from the root
    // down.
    const std::string plan = "SimBase.Document/FlightPlan.FlightPlan";
    const std::string waypoint = plan + "/ATCWaypoint";
    PlanChoices choices;
    std::string departurePosition;
    std::vector<Waypoint> points;
    Details departure;
    Details arrival;
    Details approach;
    bool planSeen = false;
    for (const XmlElement& e : elements) {
        // Every element's text is trimmed and converted, including elements that no branch below
        // uses.
        const std::string value = Cp949Text(e.text);
        if (e.path == plan) {
            planSeen = true;
        } else if (e.path == plan + "/DepartureID") {
            choices.departureId = value;
        } else if (e.path == plan + "/DestinationID") {
            choices.destinationId = value;
        } else if (e.path == plan + "/DeparturePosition") {
            departurePosition = value;
        } else if (e.path == plan + "/FPType") {
            choices.flightPlanType = value;
        } else if (e.path == plan + "/CruisingAlt") {
            choices.cruiseAltitude = value;
        } else if (e.path == waypoint) {
            // The id attribute serves as the ident until an ICAO/ICAOIdent child replaces it.
            points.emplace_back();
            points.back().point.ident = Utf8ToCp949(e.id);
        } else if (!points.empty() && e.path.rfind(waypoint + "/", 0) == 0) {
            Waypoint& w = points.back();
            const std::string field = e.path.substr(waypoint.size() + 1);
            if (field == "ATCWaypointType")
                w.type = value;
            else if (field == "ATCAirway")
                w.point.airway = value;
            else if (field == "ICAO/ICAOIdent")
                w.point.ident = value;
            else if (field == "DepartureFP")
                w.departure = value;
            else if (field == "ArrivalFP")
                w.arrival = value;
            else if (field == "ApproachTypeFP")
                w.approachType = value;
            else if (field == "RunwayNumberFP")
                w.runwayNumber = value;
            else if (field == "RunwayDesignatorFP")
                w.runwayDesignator = value;
            else if (field == "SuffixFP")
                w.suffix = value;
            else if (field == "WorldPosition") {
                // This uses the raw UTF-8 text, not the converted value, because DmsAngle looks
                // for the degree sign's UTF-8 bytes. One bad position stops the whole read at that
                // element's line.
                const auto position = Position(e.text);
                if (!position)
                    return Error(e.line, "a waypoint position is not latitude,longitude");
                w.point.position = *position;
            }
        } else {
            // MSFS 2024's procedure blocks.
            for (auto [block, details] : {std::pair{"/DepartureDetails/", &departure},
                                          std::pair{"/ArrivalDetails/", &arrival},
                                          std::pair{"/ApproachDetails/", &approach}}) {
                const std::string prefix = plan + block;
                if (e.path.rfind(prefix, 0) != 0)
                    continue;
                const std::string field = e.path.substr(prefix.size());
                if (field == "DepartureFP" || field == "ArrivalFP")
                    details->procedure = value;
                else if (field == "TransitionFP")
                    details->transition = value;
                else if (field == "ApproachTypeFP")
                    details->approachType = value;
                else if (field == "RunwayNumberFP")
                    details->runwayNumber = value;
                else if (field == "RunwayDesignatorFP")
                    details->runwayDesignator = value;
                else if (field == "SuffixFP")
                    details->suffix = value;
            }
        }
    }
    // A file whose root is SimBase.Document but holds no plan element is refused here, after the
    // scan.
    if (!planSeen)
        return Error(elements[0].line, "the file holds no FlightPlan.FlightPlan");
    // Both airports are required. The error points at the root element's line.
    if (choices.departureId.empty() || choices.destinationId.empty())
        return Error(elements[0].line, "the departure or destination airport is missing");

    // Procedures: the blocks where given, else the first marked point.
    const Waypoint* firstSid = nullptr;
    const Waypoint* lastSid = nullptr;
    const Waypoint* firstStar = nullptr;
    const Waypoint* firstApproach = nullptr;
    // firstSid and lastSid bound the points marked with a departure. For arrivals and approaches
    // only the first marked point matters.
    for (const Waypoint& w : points) {
        if (!w.departure.empty()) {
            firstSid = firstSid ? firstSid : &w;
            lastSid = &w;
        }
        if (!w.arrival.empty() && !firstStar)
            firstStar = &w;
        if (!w.approachType.empty() && !firstApproach)
            firstApproach = &w;
    }
    // A named procedure from a details block wins over the marks on the points. With neither, the
    // choice stays empty.
    choices.sid = !departure.procedure.empty() ? departure.procedure : firstSid ? firstSid->departure : "";
    choices.star = !arrival.procedure.empty() ? arrival.procedure : firstStar ? firstStar->arrival : "";
    if (!approach.approachType.empty())
        choices.approach =
            ApproachName(approach.approachType, approach.runwayNumber, approach.runwayDesignator, approach.suffix);
    else if (firstApproach)
        choices.approach = ApproachName(firstApproach->approachType, firstApproach->runwayNumber,
                                        firstApproach->runwayDesignator, firstApproach->suffix);
    // The departure runway comes from the details block, else from the first SID point's runway.
    // Failing both, the DeparturePosition text stands for it.
    if (!departure.runwayNumber.empty())
        choices.departureRunway = RunwayOfMsfs(departure.runwayNumber, departure.runwayDesignator);
    else if (firstSid && !firstSid->runwayNumber.empty())
        choices.departureRunway = RunwayOfMsfs(firstSid->runwayNumber, firstSid->runwayDesignator);
    else
        choices.departureRunway = departurePosition;

    choices.sidTransition = departure.transition;
    choices.starTransition = arrival.transition;
    choices.approachTransition = approach.transition;
    // A SID transition would end at the last SID point, while STAR and approach transitions would
    // begin at their first point. Those idents are kept as guesses only when the file names no
    // transition.
    if (choices.sidTransition.empty() && lastSid)
        choices.guessedTransitions.sid = lastSid->point.ident;
    if (choices.starTransition.empty() && firstStar)
        choices.guessedTransitions.star = firstStar->point.ident;
    if (choices.approachTransition.empty() && firstApproach)
        choices.guessedTransitions.approach = firstApproach->point.ident;

    // The route: the points of no procedure, from the SID's last point when
    // an airway leads on from there, to the first arrival point when an
    // airway leads there.
    for (const Waypoint& w : points)
        if (w.type != "Airport" && w.departure.empty() && w.arrival.empty() && w.approachType.empty())
            choices.routePoints.push_back(w.point);
    // The route closes at whichever comes first in the file: the first STAR point or the first
    // approach point. Comparing the pointers is valid because both point into the same vector.
    const Waypoint* closing = firstStar ? firstStar : firstApproach;
    if (firstStar && firstApproach && firstApproach < firstStar)
        closing = firstApproach;
    const bool closedByAirway = closing && !closing->point.airway.empty();
    // The last SID point is put at the front when the first route point was reached by an airway,
    // or when there is no route point and the closing point was reached by one. That way the
    // airway has its entry fix. Its airway is cleared because it now begins the route.
    if (lastSid && ((!choices.routePoints.empty() && !choices.routePoints.front().airway.empty()) ||
                    (choices.routePoints.empty() && closedByAirway))) {
        choices.routePoints.insert(choices.routePoints.begin(), lastSid->point);
        choices.routePoints.front().airway.clear();
    }
    // The closing point is appended so that the airway leading to it ends at a named fix.
    if (closedByAirway)
        choices.routePoints.push_back(closing->point);
    choices.routeText = RouteTextOf(choices.routePoints);
    return choices;
}

}  // namespace

PlanReadResult ReadMsfsPlan(std::string_view text)
{
    // An error's line is clamped into 1 to the file's line count.
    return planFile::WithinFile(ReadMsfsPlanLines(text), text);
}

}  // namespace corvane
