// The readers of the four plan files Corvane has always written. Each takes
// what its file says for sure and leaves the rest to the pages: an FMC
// route file names its procedures, the simulators' plans only list points
// (FSX with the airway or procedure each was reached by, FS9 not even
// that), so their points all go into the route until the pages match
// procedure names against the airport's procedure file.

#include "export/PlanReaders.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "export/PlanFileParsing.h"
#include "navdata/Cp949.h"

namespace corvane {
namespace {

using planFile::Lines;
using planFile::MicroDegrees;
using planFile::Split;
using planFile::Trim;

// Decimal degrees, or the simulators' own "N47* 26.99'" (hemisphere,
// degrees, "*", decimal minutes) or "N37° 28' 8.67\"" (with seconds) that
// other planners write.
std::optional<int32_t> Degrees(std::string_view text, double limit, char positive, char negative)
{
    text = Trim(text);
    if (text.empty() || (text.front() != positive && text.front() != negative))
        return MicroDegrees(text, limit);
    const bool south = text.front() == negative;
    const std::size_t star = text.find('*');
    // With seconds: FSX's own "N37° 28' 8.67\"", as other planners write it.
    if (star == std::string_view::npos || text.back() != '\'')
        return planFile::DmsAngle(text, limit, positive, negative);
    const auto whole = MicroDegrees(text.substr(1, star - 1), limit);
    const auto minutes = MicroDegrees(text.substr(star + 1, text.size() - star - 2), 60.0);
    if (!whole || !minutes || *whole < 0 || *minutes < 0)
        return std::nullopt;
    const int32_t value = *whole + static_cast<int32_t>(std::lround(*minutes / 60.0));
    if (value > static_cast<int32_t>(limit * 1'000'000.0))
        return std::nullopt;
    return south ? -value : value;
}

// "lat,lon,alt" of FSX or "lat, lon, alt" of FS9 from the first field.
std::optional<GeoPoint> LatLon(const std::vector<std::string_view>& fields, std::size_t first)
{
    if (fields.size() < first + 2)
        return std::nullopt;
    const auto lat = Degrees(fields[first], 90.0, 'N', 'S');
    const auto lon = Degrees(fields[first + 1], 180.0, 'E', 'W');
    if (!lat || !lon)
        return std::nullopt;
    return GeoPoint{*lon, *lat};
}

PlanReadError Error(std::size_t line, std::string reason) { return PlanReadError{line, std::move(reason)}; }

// ---- FMC route file ------------------------------------------------------

// "1 N 37.460000 E 126.440000 30": the position line of a record. The
// writer runs "S" and "W" into their negative numbers and the longitude's
// letter onto the latitude ("1 S-33.392975W-70.785803 30"), so the line is
// read letter by number, not word by word.
std::optional<GeoPoint> RoutePosition(std::string_view line)
{
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < line.size() && line[i] == ' ')
            ++i;
    };
    blanks();
    if (i < line.size() && line[i] == '1' && i + 1 < line.size() && line[i + 1] == ' ')
        ++i;
    const auto part = [&](char positive, char negative, double limit) -> std::optional<int32_t> {
        blanks();
        if (i >= line.size() || (line[i] != positive && line[i] != negative))
            return std::nullopt;
        const bool flip = line[i] == negative;
        ++i;
        blanks();
        std::size_t end = i;
        if (end < line.size() && (line[end] == '-' || line[end] == '+'))
            ++end;
        while (end < line.size() && ((line[end] >= '0' && line[end] <= '9') || line[end] == '.'))
            ++end;
        auto value = MicroDegrees(line.substr(i, end - i), limit);
        i = end;
        if (value && flip && *value > 0)
            *value = -*value;
        return value;
    };
    const auto lat = part('N', 'S', 90.0);
    const auto lon = part('E', 'W', 180.0);
    if (!lat || !lon)
        return std::nullopt;
    return GeoPoint{*lon, *lat};
}

// A point's name without the holding fields a leg text may carry.
std::string FirstWord(std::string_view s)
{
    s = Trim(s);
    return std::string(s.substr(0, s.find(' ')));
}

bool IsViaKind(std::string_view s) { return s == "2" || s == "3" || s == "4" || s == "5"; }

}  // namespace

std::string RouteTextOf(const std::vector<PlanFilePoint>& points)
{
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanFilePoint& p = points[i];
        if (i == 0) {
            text = p.ident;
            continue;
        }
        const bool direct = p.airway.empty() || p.airway == "DCT" || p.airway == "DIRECT";
        const bool lastOfRun = i + 1 == points.size() || points[i + 1].airway != p.airway || direct;
        if (!lastOfRun)
            continue;
        text += ' ';
        text += direct ? std::string("DCT") : p.airway;
        text += ' ';
        text += p.ident;
    }
    return text;
}

namespace {

PlanReadResult ReadRouteFileLines(std::string_view text)
{
    const auto lines = Lines(text);
    if (lines.empty() || lines[0].rfind("PMDG", 0) != 0)
        return Error(1, "not an FMC route file (the first line does not start with PMDG)");
    if (lines.size() < 5 || lines[2].empty() || lines[2].find_first_not_of("0123456789") != std::string_view::npos)
        return Error(3, "the number of records is missing");

    PlanChoices plan;
    plan.namesProcedures = true;
    // Record 1: the departure airport, its SID, position, runway.
    const std::size_t first = 4;
    if (lines.size() < first + 5 || lines[first].empty() || lines[first + 1] != "1" ||
        !RoutePosition(lines[first + 3]))
        return Error(first + 1, "the departure record is incomplete");
    plan.departureId = std::string(lines[first]);
    plan.departureRunway = std::string(lines[first + 4]);

    // The six names stand in front of the closing "-1e+006" and "0".
    std::size_t close = lines.size();
    while (close > 0 && lines[close - 1].empty())
        --close;
    if (close < first + 8 || lines[close - 2] != "-1e+006")
        return Error(close, "the closing lines of the route file are missing");
    const std::size_t names = close - 8;
    std::string* targets[] = {&plan.sid,      &plan.sidTransition, &plan.star, &plan.starTransition,
                              &plan.approach, &plan.approachTransition};
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string_view name = lines[names + k];
        if (name.empty())
            return Error(names + k + 1, "a procedure name is missing");
        *targets[k] = name == "-----" ? "" : std::string(name);
    }

    bool routeOpen = false;
    bool closed = false;
    // Records: a name line, the kind of the leg, the airway or procedure,
    // the position. Airports have kind 1 and a " 30" position tail.
    for (std::size_t i = first + 5; i + 3 < names; ++i) {
        const std::string_view kind = lines[i + 1];
        if (lines[i].empty() || (kind != "1" && !IsViaKind(kind)))
            continue;
        const auto position = RoutePosition(lines[i + 3]);
        if (!position)
            continue;
        if (kind == "1") {
            plan.destinationId = std::string(lines[i]);
            continue;
        }
        const std::string via(lines[i + 2]);
        const bool procedure =
            via == plan.sid || via == plan.star || via == plan.approach || via == "MISSED APPRCH" || via == "-";
        if (procedure && !routeOpen)
            continue;
        if (procedure) {
            // The route's last airway leads to the first point of the
            // arrival procedures; that point closes the route.
            if (!plan.routePoints.back().airway.empty())
                plan.routePoints.push_back(PlanFilePoint{FirstWord(lines[i]), "", *position});
            routeOpen = false;
            closed = true;
            continue;
        }
        if (closed)
            continue;
        plan.routePoints.push_back(PlanFilePoint{FirstWord(lines[i]), via, *position});
        routeOpen = true;
        i += 3;
    }
    if (plan.destinationId.empty())
        return Error(names, "the arrival airport record is missing");
    // The route file marks a point's via as the airway after it; the route
    // text wants the airway by which each point is reached.
    for (std::size_t k = plan.routePoints.size(); k-- > 1;)
        plan.routePoints[k].airway = plan.routePoints[k - 1].airway;
    if (!plan.routePoints.empty() && plan.routePoints.size() > 1)
        plan.routePoints[0].airway = plan.routePoints[1].airway;
    plan.routeText = RouteTextOf(plan.routePoints);
    return plan;
}

}  // namespace

PlanReadResult ReadRouteFile(std::string_view text)
{
    return planFile::WithinFile(ReadRouteFileLines(text), text);
}

namespace {

// The departure record's thirteen lines start at line 5; then come the
// record's closing "0" lines and its flag "0": eighteen on the 737NG's
// file, nineteen on the 747's.
std::size_t DepartureClosingZeros(std::string_view text)
{
    const auto lines = Lines(text);
    std::size_t count = 0;
    for (std::size_t i = 4 + 13; i < lines.size() && lines[i] == "0"; ++i)
        ++count;
    return count;
}

}  // namespace

PlanReadResult ReadRouteFile747(std::string_view text)
{
    PlanReadResult result = ReadRouteFile(text);
    if (std::holds_alternative<PlanChoices>(result) && DepartureClosingZeros(text) == 18)
        return planFile::WithinFile(Error(4 + 13 + 18, "a route file of the PMDG 737NG, not of the 747"), text);
    return result;
}

PlanReadResult ReadRouteFile737NG(std::string_view text)
{
    PlanReadResult result = ReadRouteFile(text);
    // A short file has no line 35 to name: its last line then.
    if (std::holds_alternative<PlanChoices>(result) && DepartureClosingZeros(text) != 18)
        return planFile::WithinFile(Error(4 + 13 + 18, "a route file of the PMDG 747, not of the 737NG"), text);
    return result;
}

namespace {

using planFile::ParseXml;
using planFile::XmlElement;

std::string Cp949Text(std::string_view utf8) { return Utf8ToCp949(Trim(utf8)); }

PlanReadResult ReadFsxPlanLines(std::string_view text)
{
    auto parsed = ParseXml(text);
    if (auto* error = std::get_if<PlanReadError>(&parsed))
        return *error;
    const auto& elements = std::get<std::vector<XmlElement>>(parsed);
    if (elements.empty() || elements[0].path != "SimBase.Document")
        return Error(elements.empty() ? 1 : elements[0].line, "not a simulator flight plan (no SimBase.Document)");

    const std::string plan = "SimBase.Document/FlightPlan.FlightPlan";
    PlanChoices choices;
    std::vector<PlanFilePoint> points;
    std::vector<std::string> kinds;
    bool planSeen = false;
    for (const XmlElement& e : elements) {
        if (e.path == plan)
            planSeen = true;
        else if (e.path == plan + "/DepartureID")
            choices.departureId = Cp949Text(e.text);
        else if (e.path == plan + "/DestinationID")
            choices.destinationId = Cp949Text(e.text);
        else if (e.path == plan + "/DeparturePosition")
            choices.departureRunway = Cp949Text(e.text);
        else if (e.path == plan + "/FPType")
            choices.flightPlanType = Cp949Text(e.text);
        else if (e.path == plan + "/CruisingAlt")
            choices.cruiseAltitude = Cp949Text(e.text);
        else if (e.path == plan + "/ATCWaypoint") {
            points.push_back(PlanFilePoint{Utf8ToCp949(e.id), "", GeoPoint{}});
            kinds.emplace_back();
        } else if (!points.empty() && e.path == plan + "/ATCWaypoint/ATCWaypointType")
            kinds.back() = Trim(e.text);
        else if (!points.empty() && e.path == plan + "/ATCWaypoint/ATCAirway")
            points.back().airway = Cp949Text(e.text);
        else if (!points.empty() && e.path == plan + "/ATCWaypoint/ICAO/ICAOIdent")
            points.back().ident = FirstWord(Cp949Text(e.text));
        else if (!points.empty() && e.path == plan + "/ATCWaypoint/WorldPosition") {
            const auto position = LatLon(Split(e.text, ','), 0);
            if (!position)
                return Error(e.line, "a waypoint position is not latitude,longitude");
            points.back().position = *position;
        }
    }
    if (!planSeen)
        return Error(elements[0].line, "the file holds no FlightPlan.FlightPlan");
    if (choices.departureId.empty() || choices.destinationId.empty())
        return Error(elements[0].line, "the departure or destination airport is missing");
    for (std::size_t k = 0; k < points.size(); ++k)
        if (kinds[k] != "Airport")
            choices.routePoints.push_back(points[k]);
    choices.routeText = RouteTextOf(choices.routePoints);
    return choices;
}

}  // namespace

PlanReadResult ReadFsxPlan(std::string_view text)
{
    return planFile::WithinFile(ReadFsxPlanLines(text), text);
}

namespace {

PlanReadResult ReadFs9PlanLines(std::string_view text)
{
    const auto lines = Lines(text);
    std::size_t start = 0;
    while (start < lines.size() && Trim(lines[start]).empty())
        ++start;
    if (start == lines.size() || Trim(lines[start]) != "[flightplan]")
        return Error(start + 1, "not an FS9 flight plan (no [flightplan] section)");
    PlanChoices choices;
    for (std::size_t n = start + 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (Trim(line).empty())
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return Error(n + 1, "a line without \"=\"");
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = line.substr(eq + 1);
        const auto fields = Split(value, ',');
        if (key == "departure_id")
            choices.departureId = std::string(fields[0]);
        else if (key == "destination_id")
            choices.destinationId = std::string(fields[0]);
        else if (key == "departure_position")
            choices.departureRunway = std::string(Trim(value));
        else if (key == "type")
            choices.flightPlanType = std::string(Trim(value));
        else if (key == "cruising_altitude")
            choices.cruiseAltitude = std::string(Trim(value));
        else if (key.rfind("waypoint.", 0) == 0) {
            // ", IDENT, , IDENT, KIND, lat, lon, alt, "
            if (fields.size() < 8)
                return Error(n + 1, "a waypoint line has fewer than eight fields");
            const auto position = LatLon(fields, 5);
            if (!position)
                return Error(n + 1, "a waypoint position is not latitude, longitude");
            if (fields[4] != "A")
                choices.routePoints.push_back(PlanFilePoint{FirstWord(fields[1]), "", *position});
        }
    }
    if (choices.departureId.empty() || choices.destinationId.empty())
        return Error(start + 1, "the departure or destination airport is missing");
    choices.routeText = RouteTextOf(choices.routePoints);
    return choices;
}

}  // namespace

PlanReadResult ReadFs9Plan(std::string_view text)
{
    return planFile::WithinFile(ReadFs9PlanLines(text), text);
}

}  // namespace corvane
