// The flight plan of FSX: an AceXML document listing the waypoints that
// CollectPlanWaypoints gives.

#include <string>
#include <string_view>

#include "export/FileText.h"
#include "export/PlanWaypoints.h"
#include "export/Writers.h"
#include "navdata/Cp949.h"

namespace corvane {
namespace {

using fileText::LineBuilder;
using fileText::XmlAttribute;
using fileText::XmlText;

// Gives latitude (p.y) before longitude (p.x), separated by commas without blanks, with a fixed
// zero altitude field.
std::string FsxPosition(GeoPoint p)
{
    return FormatDegrees(p.y) + "," + FormatDegrees(p.x) + ",+00000.00";
}

}  // namespace

std::string WriteFsxPlan(const CCorvaneDoc& doc, const NavigationDatabase& /*database*/, const PlanPaths& plan)
{
    LineBuilder out;
    // The head carries this position formatter, the departure position and the two version fields
    // "10" and "61472". The waypoints below go inside the FlightPlan.FlightPlan element that the
    // two closing lines at the end finish.
    WriteAceXmlHead(out, doc, {FsxPosition, doc.departurePosition, "10", "61472"});

    for (const PlanWaypoint& point : CollectPlanWaypoints(doc, plan)) {
        out.Line({"        <ATCWaypoint id=\"", XmlAttribute(point.fsxId), "\">"});
        out.Line({"            <ATCWaypointType>", XmlText(point.fsxType), "</ATCWaypointType>"});
        out.Line({"            <WorldPosition>", FsxPosition(point.position), "</WorldPosition>"});
        // ATCAirway appears only when the point has an airway. fsxId is used both as the id
        // attribute and as ICAOIdent.
        if (point.airway)
            out.Line({"            <ATCAirway>", XmlText(*point.airway), "</ATCAirway>"});
        out.Line("            <ICAO>");
        out.Line({"                <ICAOIdent>", XmlText(point.fsxId), "</ICAOIdent>"});
        out.Line("            </ICAO>");
        out.Line("        </ATCWaypoint>");
    }

    out.Line("    </FlightPlan.FlightPlan>");
    out.Line("</SimBase.Document>");
    return out.Take();
}

}  // namespace corvane
