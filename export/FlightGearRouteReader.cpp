// Reading a FlightGear route manager plan (.xml) back into the pilot's
// choices: the procedures by name from departure and destination, the
// route from the waypoints that belong to none of them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/PlanFileParsing.h"
#include "export/PlanReaders.h"
#include "navdata/Cp949.h"

namespace corvane {
namespace {

using planFile::MicroDegrees;
using planFile::Trim;
using planFile::XmlElement;

PlanReadError Error(std::size_t line, std::string reason) { return PlanReadError{line, std::move(reason)}; }

// One per route/wp element, filled in by the child elements that follow it. hasLat and hasLon
// record whether each coordinate was given, because a position of 0 is a real value on the equator
// or prime meridian.
struct Waypoint {
    PlanFilePoint point;
    std::size_t line = 0;
    bool hasLat = false;
    bool hasLon = false;
    // FlightGear marks the points its procedures and airports put into the
    // route; they come back from the names.
    bool procedure = false;
};

// The flag fields count as set only for "true" or "1" after trimming. Anything else, "false" and
// empty included, leaves the flag as it was.
bool IsTrue(std::string_view text) { return Trim(text) == "true" || Trim(text) == "1"; }

// Accepts one to six digits with no sign, point or space. So "35000" passes, while "-100", "FL350"
// and "1234567" fail.
bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

PlanReadResult ReadFlightGearRoute(std::string_view text)
{
    // The parse yields the elements in document order. The loop depends on that order, since each
    // route/wp/... field belongs to the route/wp opened last before it.
    auto parsed = planFile::ParseXml(text);
    if (auto* error = std::get_if<PlanReadError>(&parsed))
        return *error;
    const auto& elements = std::get<std::vector<XmlElement>>(parsed);
    if (elements.empty() || elements[0].path != "PropertyList")
        return Error(elements.empty() ? 1 : elements[0].line, "not a FlightGear route (no PropertyList)");

    PlanChoices choices;
    std::vector<Waypoint> points;
    bool routeSeen = false;
    for (const XmlElement& e : elements) {
        constexpr std::string_view kRoot = "PropertyList/";
        const std::string_view full = e.path;
        // A path outside "PropertyList/" becomes empty, matches no branch and is ignored.
        const std::string_view path = full.rfind(kRoot, 0) == 0 ? full.substr(kRoot.size()) : std::string_view();
        // Texts are trimmed and turned from UTF-8 into the CP949 the core holds. Coordinates are
        // read from the raw text instead.
        const std::string value = Utf8ToCp949(Trim(e.text));
        if (path == "version") {
            if (value != "1" && value != "2")
                return Error(e.line, "a route of version " + value + " (only versions 1 and 2 are read)");
        } else if (path == "flight-rules") {
            choices.flightPlanType = value == "I" ? "IFR" : value == "V" ? "VFR" : "";
        } else if (path == "departure/airport") {
            choices.departureId = value;
        } else if (path == "departure/runway") {
            choices.departureRunway = value;
        } else if (path == "departure/sid") {
            choices.sid = value;
        } else if (path == "departure/transition") {
            choices.sidTransition = value;
        } else if (path == "destination/airport") {
            choices.destinationId = value;
        } else if (path == "destination/star") {
            choices.star = value;
        } else if (path == "destination/transition") {
            choices.starTransition = value;
        } else if (path == "destination/approach") {
            choices.approach = value;
        } else if (path == "destination/approach-transition") {
            choices.approachTransition = value;
        } else if (path == "cruise/altitude-ft" || path == "cruise/flight-level") {
            if (!AllDigits(value))
                return Error(e.line, "the cruise altitude is not a whole number");
            // A flight level of 350 becomes "FL350", while an altitude of 35000 stays "35000".
            // When both elements appear, the later one wins.
            choices.cruiseAltitude = (path == "cruise/flight-level" ? "FL" : "") + value;
        } else if (path == "route") {
            routeSeen = true;
        } else if (path == "route/wp") {
            points.emplace_back();
            points.back().line = e.line;
        } else if (!points.empty() && path.rfind("route/wp/", 0) == 0) {
            Waypoint& w = points.back();
            const std::string_view field = path.substr(9);
            if (field == "ident") {
                w.point.ident = value;
            } else if (field == "airway") {
                w.point.airway = value;
            } else if (field == "lat" || field == "lon") {
                // The limit passed is 90 for lat and 180 for lon. A value it rejects ends the
                // whole read with an error.
                const auto degrees = MicroDegrees(e.text, field == "lat" ? 90.0 : 180.0);
                if (!degrees)
                    return Error(e.line, "a waypoint's " + std::string(field) + " is not a number in range");
                (field == "lat" ? w.point.position.y : w.point.position.x) = *degrees;
                (field == "lat" ? w.hasLat : w.hasLon) = true;
            } else if (field == "type") {
                // The procedure flag only ever turns on: once a type or marker sets it, no later
                // field of the same waypoint clears it.
                w.procedure = w.procedure || value == "runway" || value == "hold" || value == "discontinuity";
            } else if (field == "departure" || field == "arrival" || field == "approach" || field == "generated" ||
                       field == "miss" || field == "sid" || field == "star") {
                w.procedure = w.procedure || IsTrue(value);
            }
        }
    }
    // These checks come after the loop, so the elements may appear in any order in the file.
    if (choices.departureId.empty() || choices.destinationId.empty())
        return Error(elements[0].line, "the departure or destination airport is missing");
    if (!routeSeen)
        return Error(elements[0].line, "the route is missing");
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Waypoint& w = points[k];
        // Other planners list the airports as the first and last point.
        const bool airport = (k == 0 && w.point.ident == choices.departureId) ||
                             (k + 1 == points.size() && w.point.ident == choices.destinationId);
        if (w.procedure || airport)
            continue;
        // Procedure and airport points were skipped above, so only kept points must carry an ident
        // and both coordinates.
        if (w.point.ident.empty() || !w.hasLat || !w.hasLon)
            return Error(w.line, "a waypoint without ident, lat or lon");
        choices.routePoints.push_back(w.point);
    }
    // The route text is rebuilt from the kept points alone.
    choices.routeText = RouteTextOf(choices.routePoints);
    return choices;
}

}  // namespace corvane
