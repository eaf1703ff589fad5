#pragma once

#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "export/PlanWaypoints.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane {

class MagneticVariation;

// What the pilot sets for the table: ground speed for the times, and the
// date whose magnetic variation turns true courses into magnetic ones.
struct LegOptions {
    static constexpr double kDefaultGroundSpeed = 420.0;  // knots
    double groundSpeedKnots = kDefaultGroundSpeed;
    double decimalYear = 2026.0;
};

// One row: the leg that ends at this waypoint. The first row is where the
// flight starts and has no leg (distance 0, no course).
struct Leg {
    std::string ident;       // bytes as held (CP949)
    std::string via;         // SID/STAR/approach/transition name, airway, or "DCT"
    PlanSection section = PlanSection::DepartureAirport;
    GeoPoint position;
    std::string navaidKind;  // "VOR", "NDB" or empty
    std::string frequency;   // as the navaid table holds it, or empty
    bool hasCourse = false;
    double distanceNm = 0;       // on the WGS84 ellipsoid from the previous waypoint
    double trueCourse = 0;       // initial course of the geodesic, [0, 360)
    double variation = 0;        // degrees east at the leg's start
    double magneticCourse = 0;   // [0, 360)
    double cumulativeNm = 0;
    double legMinutes = 0;
    double elapsedMinutes = 0;
};

struct LegTotals {
    double distanceNm = 0;
    double minutes = 0;
    // Geodesic from the first waypoint to the last; the route's length is
    // compared with it. Ratio 0 when there is no such distance.
    double directNm = 0;
    double routeRatio = 0;
};

struct LegTable {
    std::vector<Leg> legs;
    LegTotals totals;
    LegOptions options;
};

// The table of the waypoints in flight order. Airports without a code are
// no waypoints (a plan with nothing chosen gives an empty table). The
// database gives the frequencies of navaids at procedure points; the plan
// the route's airways, kinds and frequencies.
LegTable BuildLegTable(const std::vector<PlanWaypoint>& waypoints, const CCorvaneDoc& doc,
                       const NavigationDatabase& database, const PlanPaths& plan, const LegOptions& options,
                       const MagneticVariation& model);

// The walk the PLN writers take, then the table of it.
LegTable BuildLegTable(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan,
                       const LegOptions& options);

// The geodesic between two places: metres and initial azimuth (degrees,
// clockwise from true north, (-180, 180]).
struct Geodesic {
    double metres;
    double initialAzimuth;
};
Geodesic InverseGeodesic(GeoPoint from, GeoPoint to);

inline constexpr double kMetresPerNauticalMile = 1852.0;

// Today's date as a decimal year, for the magnetic variation.
double TodayDecimalYear();

}  // namespace corvane
