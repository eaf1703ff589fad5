#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// Which part of the plan a waypoint belongs to, in flight order.
enum class PlanSection {
    DepartureAirport,
    Sid,
    SidTransition,
    Route,
    StarTransition,
    Star,
    ApproachTransition,
    Approach,
    ArrivalAirport,
};

// One waypoint of the plan in flight order. The PLN files, the leg table
// and the kneeboard all list these, so they cannot disagree. Both PLN
// formats list the same waypoints; they differ in which name of a
// procedure point they use.
struct PlanWaypoint {
    std::string fsxId;      // procedure points: LegName or ApproachLegName
    std::string fs9Name;    // procedure points: field 0 only
    std::string fsxType;    // "Airport", "Intersection", or the route point's kind
    std::string fs9Letter;  // "A", "I", or the first letter of the route point's kind
    std::optional<std::string> airway;  // none for airports
    GeoPoint position;
    PlanSection section = PlanSection::DepartureAirport;
    std::size_t routeIndex = 0;  // route points: the index into the expanded route
    bool reachedByApproach = false;  // arrival airport: stands for the approach's runway

    friend bool operator==(const PlanWaypoint&, const PlanWaypoint&) = default;
};

// Departure airport, SID, SID transition, en-route points, STAR transition,
// STAR, approach transition, approach up to the runway, arrival airport.
// No runway records and no missed-approach points; the airport positions
// are the document's.
std::vector<PlanWaypoint> CollectPlanWaypoints(const CCorvaneDoc& doc, const PlanPaths& plan);

}  // namespace corvane
