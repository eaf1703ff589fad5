// The route manager's flight plan of FlightGear (.xml): a PropertyList with
// the airports, runways and procedures by name, which FlightGear builds
// from its own procedure data, and the route between them as waypoints.
//
// Fields the layout leaves to the writer, as chosen here:
// - version 2, the route manager's current layout.
// - departure/transition is the SID's transition, destination/transition
//   the STAR's, destination/approach-transition the approach's.
// - destination/runway: the runway of the approach; without one none.
// - cruise/altitude-ft, or cruise/flight-level for "FL350"; flight-rules
//   I or V from the plan type.
// - The route: every point the route text expands to, from its first fix
//   to its last, as "navaid" waypoints (ident, lon, lat), with the airway
//   each is reached by in an airway element where there is one.

#include <cstddef>
#include <string>
#include <string_view>

#include "export/FileText.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using fileText::LineBuilder;
using fileText::PlainDegrees;
using fileText::XmlText;

void StringLine(LineBuilder& out, std::string_view indent, std::string_view name, const std::string& value)
{
    if (!value.empty())
        out.Line({indent, "<", name, " type=\"string\">", XmlText(value), "</", name, ">"});
}

std::string ApproachRunwayOf(const CCorvaneDoc& doc)
{
    for (std::size_t i = 0; i + 1 < doc.approachLegs.size(); ++i)
        if (doc.approachLegs[i] == "RNW")
            return doc.approachLegs[i + 1];
    return {};
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string WriteFlightGearRoute(const CCorvaneDoc& doc, const NavigationDatabase& /*database*/, const PlanPaths& plan)
{
    LineBuilder out;
    out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.Line("<PropertyList>");
    out.Line("  <version type=\"int\">2</version>");
    out.Line({"  <flight-rules type=\"string\">", doc.flightPlanType == "IFR" ? "I" : "V", "</flight-rules>"});
    out.Line("  <departure>");
    StringLine(out, "    ", "airport", doc.departureId);
    StringLine(out, "    ", "runway", doc.departureRunway);
    StringLine(out, "    ", "sid", doc.sidName);
    if (!doc.sidName.empty())
        StringLine(out, "    ", "transition", doc.sidTransitionName);
    out.Line("  </departure>");
    out.Line("  <destination>");
    StringLine(out, "    ", "airport", doc.destinationId);
    StringLine(out, "    ", "runway", ApproachRunwayOf(doc));
    StringLine(out, "    ", "star", doc.starName);
    if (!doc.starName.empty())
        StringLine(out, "    ", "transition", doc.starTransitionName);
    StringLine(out, "    ", "approach", doc.approachName);
    if (!doc.approachName.empty())
        StringLine(out, "    ", "approach-transition", doc.approachTransitionName);
    out.Line("  </destination>");

    const std::string_view cruise = doc.cruiseAltitude;
    if (cruise.size() > 2 && cruise.substr(0, 2) == "FL" && AllDigits(cruise.substr(2))) {
        out.Line("  <cruise>");
        out.Line({"    <flight-level type=\"int\">", cruise.substr(2), "</flight-level>"});
        out.Line("  </cruise>");
    } else if (AllDigits(cruise)) {
        out.Line("  <cruise>");
        out.Line({"    <altitude-ft type=\"int\">", cruise, "</altitude-ft>"});
        out.Line("  </cruise>");
    }

    out.Line("  <route>");
    for (std::size_t i = 0; i < RouteLength(plan); ++i) {
        out.Line({"    <wp n=\"", std::to_string(i), "\">"});
        out.Line("      <type type=\"string\">navaid</type>");
        StringLine(out, "      ", "ident", plan.routeFixNames[i]);
        const std::string& airway = plan.routeAirways[i];
        if (i > 0 && airway != "DCT")
            StringLine(out, "      ", "airway", airway);
        out.Line({"      <lon type=\"double\">", PlainDegrees(plan.routePositions[i].x), "</lon>"});
        out.Line({"      <lat type=\"double\">", PlainDegrees(plan.routePositions[i].y), "</lat>"});
        out.Line("    </wp>");
    }
    out.Line("  </route>");
    out.Line("</PropertyList>");
    return out.Take();
}

}  // namespace corvane
