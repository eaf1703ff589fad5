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

std::string FsxPosition(GeoPoint p)
{
    return FormatDegrees(p.y) + "," + FormatDegrees(p.x) + ",+00000.00";
}

}  // namespace

std::string WriteFsxPlan(const CCorvaneDoc& doc, const NavigationDatabase& /*database*/, const PlanPaths& plan)
{
    const std::string departure = XmlText(doc.departureId);
    const std::string destination = XmlText(doc.destinationId);

    LineBuilder out;
    out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.Line("");
    out.Line("<SimBase.Document Type=\"AceXML\" version=\"1,0\">");
    out.Line("    <Descr>AceXML Document</Descr>");
    out.Line("    <FlightPlan.FlightPlan>");
    out.Line({"        <Title>", departure, " to ", destination, "</Title>"});
    out.Line({"        <FPType>", XmlText(doc.flightPlanType), "</FPType>"});
    out.Line("        <RouteType>HighAlt</RouteType>");
    out.Line({"        <CruisingAlt>", XmlText(doc.cruiseAltitude), "</CruisingAlt>"});
    out.Line({"        <DepartureID>", departure, "</DepartureID>"});
    out.Line({"        <DepartureLLA>", FsxPosition(doc.departurePoint), "</DepartureLLA>"});
    out.Line({"        <DestinationID>", destination, "</DestinationID>"});
    out.Line({"        <DestinationLLA>", FsxPosition(doc.destinationPoint), "</DestinationLLA>"});
    out.Line({"        <Descr>", departure, ", ", destination, "</Descr>"});
    out.Line({"        <DeparturePosition>", XmlText(doc.departurePosition), "</DeparturePosition>"});
    out.Line({"        <DepartureName>", XmlText(doc.departureName), "</DepartureName>"});
    out.Line({"        <DestinationName>", XmlText(doc.destinationName), "</DestinationName>"});
    out.Line("        <AppVersion>");
    out.Line("            <AppVersionMajor>10</AppVersionMajor>");
    out.Line("            <AppVersionBuild>61472</AppVersionBuild>");
    out.Line("        </AppVersion>");

    for (const PlanWaypoint& point : CollectPlanWaypoints(doc, plan)) {
        out.Line({"        <ATCWaypoint id=\"", XmlAttribute(point.fsxId), "\">"});
        out.Line({"            <ATCWaypointType>", XmlText(point.fsxType), "</ATCWaypointType>"});
        out.Line({"            <WorldPosition>", FsxPosition(point.position), "</WorldPosition>"});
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
