// The flight plan of FS9: an ini-style file listing the waypoints that
// CollectPlanWaypoints gives. Its texts keep the code page of the data.

#include <string>

#include "export/FileText.h"
#include "export/PlanWaypoints.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using fileText::LineBuilder;

// Gives latitude (p.y) first, then longitude (p.x), each through FormatDegrees, followed by a
// fixed zero altitude field. The departure, destination and every waypoint use this same form.
std::string Fs9Position(GeoPoint p)
{
    return FormatDegrees(p.y) + ", " + FormatDegrees(p.x) + ", +000000.00";
}

}  // namespace

std::string WriteFs9Plan(const CCorvaneDoc& doc, const NavigationDatabase& /*database*/, const PlanPaths& plan)
{
    LineBuilder out;
    out.Line("[flightplan]");
    out.Line("AppVersion=9.1.40901");
    out.Line({"title=", doc.departureId, " to ", doc.destinationId});
    out.Line({"description=", doc.departureId, ", ", doc.destinationId});
    out.Line({"type=", doc.flightPlanType});
    out.Line("routetype=3");
    out.Line({"cruising_altitude=", doc.cruiseAltitude});
    // The departure and destination lines pair the airport ident with the document's own point for
    // that airport, not with a waypoint from the collected list.
    out.Line({"departure_id=", doc.departureId, ", ", Fs9Position(doc.departurePoint)});
    out.Line({"departure_position=", doc.departurePosition});
    out.Line({"destination_id=", doc.destinationId, ", ", Fs9Position(doc.destinationPoint)});
    out.Line({"departure_name=", doc.departureName});
    out.Line({"destination_name=", doc.destinationName});

    // Waypoint keys count up from 0 in the order CollectPlanWaypoints returns the points, so they
    // run without gaps.
    int number = 0;
    for (const PlanWaypoint& point : CollectPlanWaypoints(doc, plan)) {
        // The line carries fs9Name twice and fs9Letter, with empty fields kept between the ", "
        // separators, and it ends in a trailing ", " after the position.
        out.Line({"waypoint.", std::to_string(number), "=, ", point.fs9Name, ", , ", point.fs9Name, ", ",
                  point.fs9Letter, ", ", Fs9Position(point.position), ", "});
        ++number;
    }
    return out.Take();
}

}  // namespace corvane
