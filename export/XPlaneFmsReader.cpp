// Reading an X-Plane 11/12 flight plan (.fms, version 1100) back into the
// pilot's choices. The file names the procedures; its en-route block gives
// the route, each point with the airway it is reached by.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export/ApproachName.h"
#include "export/PlanFileParsing.h"
#include "export/PlanReaders.h"
#include "navdata/Cp949.h"

namespace corvane {
namespace {

using planFile::Lines;
using planFile::MicroDegrees;
using planFile::Trim;

// Callers pass a 1-based line number.
PlanReadError Error(std::size_t line, std::string reason) { return PlanReadError{line, std::move(reason)}; }

// The words of a line; blanks and tabs both separate them.
std::vector<std::string_view> Words(std::string_view line)
{
    // Runs of blanks or tabs count as one separator, so there are no empty words. For example, "
    // 1100\tVersion " gives {"1100", "Version"}.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts one to four digits, so "0000" passes and "12345" fails. This keeps NUMENR at 9999 or
// below, which std::stoul cannot overflow.
bool IsCount(std::string_view text)
{
    return !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The waypoint type codes of the layout: airport, NDB, VOR, named fix,
// latitude/longitude point.
bool IsTypeCode(std::string_view code) { return code == "1" || code == "2" || code == "3" || code == "11" || code == "28"; }

// Feet as "35000.000000"; whole feet, or nothing when not a number from
// the ground to the highest altitude a plan could hold.
std::optional<long> Feet(std::string_view text)
{
    // strtod needs a NUL-terminated string, hence the copy. All of the text must be consumed, so
    // "35000ft" is rejected. A NaN fails the range test because its comparisons are false. lround
    // turns 34999.5 into 35000.
    const std::string copy(text);
    char* end = nullptr;
    const double feet = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !(feet >= -2000.0 && feet <= 100'000.0))
        return std::nullopt;
    return std::lround(feet);
}

// "RW34L" gives "34L"; any other text is returned unchanged.
std::string RunwayOf(std::string_view text)
{
    return std::string(text.substr(0, 2) == "RW" ? text.substr(2) : text);
}

}  // namespace

PlanReadResult ReadXPlaneFms(std::string_view text)
{
    const auto lines = Lines(text);
    if (lines.empty() || (Trim(lines[0]) != "I" && Trim(lines[0]) != "A"))
        return Error(1, "not an X-Plane flight plan (the first line is not I or A)");
    const auto version = lines.size() > 1 ? Words(lines[1]) : std::vector<std::string_view>{};
    if (version.size() != 2 || version[1] != "Version")
        return Error(2, "the version line is missing");
    if (version[0] != "1100")
        return Error(2, "only flight plans of version 1100 are read, this one is version " + std::string(version[0]));
    const auto cycle = lines.size() > 2 ? Words(lines[2]) : std::vector<std::string_view>{};
    if (cycle.size() != 2 || cycle[0] != "CYCLE" || cycle[1].size() != 4 || !IsCount(cycle[1]))
        return Error(3, "the third line is not CYCLE and a four-digit AIRAC cycle");

    PlanChoices choices;
    // named and kKeys are parallel arrays: the position of a key in kKeys picks its target here. A
    // new key must go in at the same position in both.
    std::string* const named[] = {&choices.departureId, &choices.departureRunway, &choices.sid,
                                  &choices.sidTransition, &choices.destinationId, &choices.approach,
                                  &choices.approachTransition, &choices.star, &choices.starTransition};
    constexpr std::string_view kKeys[] = {"ADEP", "DEPRWY", "SID", "SIDTRANS", "ADES", "APP", "APPTRANS", "STAR",
                                          "STARTRANS"};
    // n is a 0-based index starting at the fourth line, so the errors report n + 1.
    std::size_t n = 3;
    std::size_t listed = 0;
    for (;; ++n) {
        if (n == lines.size())
            return Error(n, "the NUMENR line is missing");
        const auto words = Words(lines[n]);
        // Blank lines are skipped both here and in the waypoint block.
        if (words.empty())
            continue;
        if (words[0] == "NUMENR") {
            if (words.size() != 2 || !IsCount(words[1]))
                return Error(n + 1, "NUMENR is not followed by a number");
            listed = std::stoul(std::string(words[1]));
            break;
        }
        if (words[0] == "DEP" || words[0] == "DES")
            return Error(n + 1, "the plan starts or ends at a point, not at an airport");
        // The runway is not stored; the approach's name carries it.
        if (words[0] == "DESRWY")
            continue;  // the approach names its runway
        const auto key = std::find(std::begin(kKeys), std::end(kKeys), words[0]);
        if (key == std::end(kKeys))
            return Error(n + 1, "unknown line " + std::string(words[0]));
        if (words.size() != 2)
            return Error(n + 1, std::string(words[0]) + " is not followed by one name");
        std::string& target = *named[key - std::begin(kKeys)];
        // A repeated key overwrites the earlier value.
        target = Utf8ToCp949(words[1]);
        if (words[0] == "DEPRWY")
            target = RunwayOf(target);
    }
    if (choices.departureId.empty() || choices.destinationId.empty())
        return Error(n + 1, "the departure or destination airport (ADEP, ADES) is missing");
    // An ARINC name such as "I34L" is turned back into the procedure's own name. A name that does
    // not split is kept as written.
    if (!choices.approach.empty())
        if (const auto parts = SplitArincApproachName(choices.approach))
            choices.approach = ProcedureApproachName(*parts);

    // The en-route block: type, ident, via, altitude, latitude, longitude.
    long cruise = 0;
    std::size_t seen = 0;
    // Only non-blank lines count toward NUMENR, and reading stops once that many have been seen.
    for (++n; n < lines.size() && seen < listed; ++n) {
        const auto words = Words(lines[n]);
        if (words.empty())
            continue;
        ++seen;
        if (words.size() != 6 || !IsTypeCode(words[0]))
            return Error(n + 1, "a waypoint line is not type, ident, via, altitude, latitude, longitude");
        const auto altitude = Feet(words[3]);
        const auto lat = MicroDegrees(words[4], 90.0);
        const auto lon = MicroDegrees(words[5], 180.0);
        if (!altitude || !lat || !lon)
            return Error(n + 1, "a waypoint's altitude, latitude or longitude is not a number in range");
        // Airport lines are still checked for form and range, but they add no route point and do
        // not count toward the cruise altitude.
        if (words[2] == "ADEP" || words[2] == "ADES")
            continue;
        // The cruise altitude is the highest en-route altitude.
        cruise = std::max(cruise, *altitude);
        // A DRCT via becomes an empty airway.
        const std::string via = words[2] == "DRCT" ? std::string() : Utf8ToCp949(words[2]);
        // GeoPoint is filled longitude first (x), then latitude (y).
        choices.routePoints.push_back(PlanFilePoint{Utf8ToCp949(words[1]), via, GeoPoint{*lon, *lat}});
    }
    if (seen < listed)
        return Error(n, "NUMENR promises " + std::to_string(listed) + " waypoints, the file holds " +
                            std::to_string(seen));
    // Anything after the listed waypoints other than blank lines is an error.
    for (; n < lines.size(); ++n)
        if (!Trim(lines[n]).empty())
            return Error(n + 1, "a line after the last waypoint");
    // A cruise of zero, meaning no en-route point or all at or below the ground, leaves
    // cruiseAltitude as it was.
    if (cruise > 0)
        choices.cruiseAltitude = std::to_string(cruise);
    choices.routeText = RouteTextOf(choices.routePoints);
    return choices;
}

}  // namespace corvane
