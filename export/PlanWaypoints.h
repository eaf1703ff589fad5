#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// One waypoint of a PLN file. Both PLN formats list the same waypoints;
// they differ in which name of a procedure point they use.
struct PlanWaypoint {
    std::string fsxId;      // procedure points: LegName or ApproachLegName
    std::string fs9Name;    // procedure points: field 0 only
    std::string fsxType;    // "Airport", "Intersection", or the route point's kind
    std::string fs9Letter;  // "A", "I", or the first letter of the route point's kind
    std::optional<std::string> airway;  // none for airports
    GeoPoint position;
};

// Departure airport, SID, SID transition, en-route points, STAR transition,
// STAR, approach transition, approach up to the runway, arrival airport.
// No runway records and no missed-approach points; the airport positions
// are the document's.
std::vector<PlanWaypoint> CollectPlanWaypoints(const CCorvaneDoc& doc, const PlanPaths& plan);

}  // namespace corvane
