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

#include "navdata/Cp949.h"

namespace corvane {
namespace {

// The file's lines without their CR LF or LF; the index is line - 1.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char by)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(by);
        parts.push_back(Trim(s.substr(0, at)));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

// Degrees as "37.469075" or "-70.5"; micro-degrees, or nothing when the
// text is not a number in range.
std::optional<int32_t> MicroDegrees(std::string_view text, double limit)
{
    const std::string copy(Trim(text));
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    const double degrees = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !(std::fabs(degrees) <= limit))
        return std::nullopt;
    return static_cast<int32_t>(std::lround(degrees * 1'000'000.0));
}

// Decimal degrees, or the simulators' own "N47* 26.99'" (hemisphere,
// degrees, "*", decimal minutes) that other planners write.
std::optional<int32_t> Degrees(std::string_view text, double limit, char positive, char negative)
{
    text = Trim(text);
    if (text.empty() || (text.front() != positive && text.front() != negative))
        return MicroDegrees(text, limit);
    const bool south = text.front() == negative;
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos || text.back() != '\'')
        return std::nullopt;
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

PlanReadResult ReadRouteFile(std::string_view text)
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
    if (lines.size() < first + 5 || lines[first + 1] != "1" || !RoutePosition(lines[first + 3]))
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
        return Error(4 + 13 + 18, "a route file of the PMDG 737NG, not of the 747");
    return result;
}

PlanReadResult ReadRouteFile737NG(std::string_view text)
{
    PlanReadResult result = ReadRouteFile(text);
    if (std::holds_alternative<PlanChoices>(result) && DepartureClosingZeros(text) != 18)
        return Error(4 + 13 + 18, "a route file of the PMDG 747, not of the 737NG");
    return result;
}

namespace {

// ---- a small XML reader --------------------------------------------------

// The elements of an XML text as path ("A/B/C"), attributes and text, with
// the line each starts on. Enough for the simulators' plans: elements,
// attributes, text, comments, the declaration, the five entities and
// numeric references. Anything else, or unbalanced tags, is an error.
struct XmlElement {
    std::string path;
    std::string id;  // the id attribute, if any
    std::string text;
    std::size_t line = 0;
};

std::optional<std::string> Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t end = s.find(';', i);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const std::string digits(name.substr(name[1] == 'x' ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, name[1] == 'x' ? 16 : 10);
            if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (code >> 18));
                out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else {
            return std::nullopt;
        }
        i = end;
    }
    return out;
}

std::variant<std::vector<XmlElement>, PlanReadError> ParseXml(std::string_view text)
{
    std::vector<XmlElement> elements;
    std::vector<std::pair<std::string, std::size_t>> open;  // name, element index
    std::size_t line = 1;
    std::size_t i = 0;
    auto advance = [&](std::size_t to) {
        for (; i < to && i < text.size(); ++i)
            if (text[i] == '\n')
                ++line;
    };
    bool rootSeen = false;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        const std::string_view between = text.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        if (open.empty() && !Trim(between).empty() && Trim(between) != "\r\n" &&
            between.find_first_not_of(" \t\r\n\xEF\xBB\xBF") != std::string_view::npos)
            return Error(line, "text outside the document element");
        if (!open.empty()) {
            const auto unescaped = Unescape(between);
            if (!unescaped)
                return Error(line, "an unknown entity");
            elements[open.back().second].text += *unescaped;
        }
        if (lt == std::string_view::npos)
            break;
        advance(lt);
        const std::size_t tagLine = line;
        if (text.substr(lt, 4) == "<!--") {
            const std::size_t end = text.find("-->", lt);
            if (end == std::string_view::npos)
                return Error(tagLine, "an unclosed comment");
            advance(end + 3);
            continue;
        }
        if (text.substr(lt, 2) == "<?") {
            const std::size_t end = text.find("?>", lt);
            if (end == std::string_view::npos)
                return Error(tagLine, "an unclosed declaration");
            advance(end + 2);
            continue;
        }
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos)
            return Error(tagLine, "an unclosed tag");
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        advance(gt + 1);
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = Trim(tag.substr(1));
            if (open.empty() || open.back().first != name)
                return Error(tagLine, "the closing tag </" + std::string(name) + "> does not match");
            open.pop_back();
            continue;
        }
        const bool empty = !tag.empty() && tag.back() == '/';
        if (empty)
            tag.remove_suffix(1);
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n");
        const std::string name(tag.substr(0, nameEnd));
        if (name.empty() || name.find_first_of("<&\"'=") != std::string::npos)
            return Error(tagLine, "a malformed tag");
        if (open.empty() && rootSeen)
            return Error(tagLine, "a second document element");
        rootSeen = true;
        XmlElement element;
        element.line = tagLine;
        element.path = open.empty() ? name : elements[open.back().second].path + "/" + name;
        // Attributes: name="value" or name='value'.
        std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);
        while (!Trim(rest).empty()) {
            rest = rest.substr(rest.find_first_not_of(" \t\r\n"));
            const std::size_t eq = rest.find('=');
            if (eq == std::string_view::npos || eq + 1 >= rest.size())
                return Error(tagLine, "a malformed attribute");
            const char quote = rest[eq + 1];
            const std::size_t close = rest.find(quote, eq + 2);
            if ((quote != '"' && quote != '\'') || close == std::string_view::npos)
                return Error(tagLine, "a malformed attribute");
            const auto value = Unescape(rest.substr(eq + 2, close - eq - 2));
            if (!value)
                return Error(tagLine, "an unknown entity");
            if (Trim(rest.substr(0, eq)) == "id")
                element.id = *value;
            rest = rest.substr(close + 1);
        }
        elements.push_back(std::move(element));
        if (!empty)
            open.emplace_back(name, elements.size() - 1);
    }
    if (!open.empty())
        return Error(line, "the element <" + open.back().first + "> is not closed");
    if (!rootSeen)
        return Error(1, "no XML document element");
    return elements;
}

std::string Cp949Text(std::string_view utf8) { return Utf8ToCp949(Trim(utf8)); }

}  // namespace

PlanReadResult ReadFsxPlan(std::string_view text)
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

PlanReadResult ReadFs9Plan(std::string_view text)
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

}  // namespace corvane
