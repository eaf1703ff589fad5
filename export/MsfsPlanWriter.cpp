// The flight plan of Microsoft Flight Simulator 2020 and 2024 (.pln): the
// FSX AceXML layout in the dialect MSFS writes and reads, whose waypoints
// say which procedure they belong to, so that the simulator loads the SID,
// STAR and approach themselves and not just a row of points.
//
// Fields the layout leaves to the writer, as chosen here:
// - Positions in MSFS's own form, degrees, minutes and seconds to the
//   hundredth ("N37° 28' 8.67\",E126° 27' 1.86\",+000000.00"); altitude 0.
// - AppVersion 11 / 282174, a version MSFS 2020 writes; 2024 reads it too.
// - SID and SID-transition points carry DepartureFP and the departure
//   runway (RunwayNumberFP, RunwayDesignatorFP), STAR-transition and STAR
//   points ArrivalFP and the approach's runway, approach-transition and
//   approach points ApproachTypeFP, the runway and, for a second approach
//   of one kind to one runway, SuffixFP. An approach whose name tells no
//   kind and runway gets no approach elements.
// - ICAO holds the ident only: the navigation data holds no regions, and
//   a fix is not marked as an airport's own. Points that are no fix (an
//   altitude or a course) are "User" points without ICAO.
// - ATCAirway on the points the route reaches by an airway, and on the
//   first arrival point when the route's last airway leads there; a
//   procedure point otherwise has none (its procedure element says it).
// - DeparturePosition: the runway chosen, else the airport's first runway.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "export/ApproachName.h"
#include "export/FileText.h"
#include "export/PlanWaypoints.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using fileText::LineBuilder;
using fileText::XmlAttribute;
using fileText::XmlText;

// "N37° 28' 8.67\"" from micro-degrees, the seconds rounded to hundredths.
std::string Dms(int32_t microDegrees, char positive, char negative)
{
    const int64_t value = microDegrees;
    const int64_t magnitude = value < 0 ? -value : value;
    // Hundredths of a second: micro-degrees * 3600 * 100 / 1e6.
    const int64_t hundredths = (magnitude * 36 + 50) / 100;
    const int64_t degrees = hundredths / 360'000;
    const int64_t minutes = hundredths / 6'000 % 60;
    const int64_t seconds = hundredths % 6'000;
    char text[48];
    std::snprintf(text, sizeof text, "%c%lld\xC2\xB0 %lld' %lld.%02lld\"", value < 0 ? negative : positive,
                  static_cast<long long>(degrees), static_cast<long long>(minutes),
                  static_cast<long long>(seconds / 100), static_cast<long long>(seconds % 100));
    return text;
}

std::string MsfsPosition(GeoPoint p) { return Dms(p.y, 'N', 'S') + "," + Dms(p.x, 'E', 'W') + ",+000000.00"; }

bool IsFixName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void RunwayLines(LineBuilder& out, const std::string& runway)
{
    if (const auto msfs = MsfsRunwayOf(runway)) {
        out.Line({"            <RunwayNumberFP>", msfs->number, "</RunwayNumberFP>"});
        out.Line({"            <RunwayDesignatorFP>", msfs->designator, "</RunwayDesignatorFP>"});
    }
}

std::string ApproachRunwayOf(const CCorvaneDoc& doc)
{
    for (std::size_t i = 0; i + 1 < doc.approachLegs.size(); ++i)
        if (doc.approachLegs[i] == "RNW")
            return doc.approachLegs[i + 1];
    return {};
}

const std::string* RouteAirway(const std::string& airway)
{
    return airway.empty() || airway == "DCT" ? nullptr : &airway;
}

}  // namespace

std::string WriteMsfsPlan(const CCorvaneDoc& doc, const NavigationDatabase& /*database*/, const PlanPaths& plan)
{
    const std::string& runway = doc.departureRunway.empty() ? doc.departurePosition : doc.departureRunway;
    const std::string arrivalRunway = ApproachRunwayOf(doc);
    const auto approach = SplitApproachName(doc.approachName);

    LineBuilder out;
    WriteAceXmlHead(out, doc, {MsfsPosition, runway, "11", "282174"});

    // The route's last point is left out where it is the first arrival
    // point; the airway to it then goes on that point.
    const fileText::RouteSpan span = fileText::EnRouteSpan(plan);
    const bool routeEndsOnArrival = span.end < RouteLength(plan);
    bool arrivalStarted = false;

    for (const PlanWaypoint& point : CollectPlanWaypoints(doc, plan)) {
        const bool airport = point.section == PlanSection::DepartureAirport || point.section == PlanSection::ArrivalAirport;
        const std::string& ident = airport || point.section == PlanSection::Route ? point.fsxId : point.fs9Name;
        const bool user = !airport && !IsFixName(ident);
        out.Line({"        <ATCWaypoint id=\"", XmlAttribute(ident), "\">"});
        out.Line({"            <ATCWaypointType>", user ? std::string("User") : XmlText(point.fsxType),
                  "</ATCWaypointType>"});
        out.Line({"            <WorldPosition>", MsfsPosition(point.position), "</WorldPosition>"});
        out.Line("            <SpeedMaxFP>-1</SpeedMaxFP>");

        const std::string* airway = nullptr;
        const bool arrivalSection = point.section == PlanSection::StarTransition || point.section == PlanSection::Star ||
                                    point.section == PlanSection::ApproachTransition ||
                                    point.section == PlanSection::Approach;
        if (point.section == PlanSection::Route && point.routeIndex > 0)
            airway = RouteAirway(plan.routeAirways[point.routeIndex]);
        if (arrivalSection && !arrivalStarted && routeEndsOnArrival)
            airway = RouteAirway(plan.routeAirways[span.end]);
        if (arrivalSection)
            arrivalStarted = true;
        if (airway)
            out.Line({"            <ATCAirway>", XmlText(*airway), "</ATCAirway>"});

        switch (point.section) {
        case PlanSection::Sid:
        case PlanSection::SidTransition:
            out.Line({"            <DepartureFP>", XmlText(doc.sidName), "</DepartureFP>"});
            RunwayLines(out, doc.departureRunway);
            break;
        case PlanSection::StarTransition:
        case PlanSection::Star:
            out.Line({"            <ArrivalFP>", XmlText(doc.starName), "</ArrivalFP>"});
            RunwayLines(out, arrivalRunway);
            break;
        case PlanSection::ApproachTransition:
        case PlanSection::Approach:
            if (approach) {
                out.Line({"            <ApproachTypeFP>", approach->kind->msfsType, "</ApproachTypeFP>"});
                RunwayLines(out, ApproachRunway(*approach));
                if (approach->suffix != 0)
                    out.Line({"            <SuffixFP>", std::string(1, approach->suffix), "</SuffixFP>"});
            }
            break;
        default:
            break;
        }
        if (!user) {
            out.Line("            <ICAO>");
            out.Line({"                <ICAOIdent>", XmlText(ident), "</ICAOIdent>"});
            out.Line("            </ICAO>");
        }
        out.Line("        </ATCWaypoint>");
    }

    out.Line("    </FlightPlan.FlightPlan>");
    out.Line("</SimBase.Document>");
    return out.Take();
}

}  // namespace corvane
