#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AirwayGraph.h"
#include "navdata/GeoPoint.h"

namespace corvane {

// Where a found route starts or ends: the last point of the SID side or the
// first point of the arrival side, with the name the plan gives it (a fix
// name, or an airport's code).
struct RouteEnd {
    std::string name;
    GeoPoint position;
};

struct RouteFinderSettings {
    // Added once for every airway the route text names, so that of two
    // routes of about the same length the one with fewer changes of airway
    // wins and the route does not zig-zag between parallel airways. Ten
    // nautical miles: about two minutes of cruise, less than the detour of
    // any real dog-leg.
    double airwayPenaltyMetres = 10 * 1852.0;
    // An end that is not itself an airway fix (same name within
    // onNetworkMetres) is joined by a direct leg to the nearest few airway
    // fixes within joinRadiusMetres.
    std::size_t joinCandidates = 5;
    double joinRadiusMetres = 100 * 1852.0;
    double onNetworkMetres = 1852.0;
};

enum class RouteSearchOutcome {
    kFound,
    kNoFixNearStart,  // no airway fix within the join radius of the start
    kNoFixNearEnd,
    kNoConnection,    // the airways near the start do not lead to those near the end
    kTooLong,         // the best route needs more than 100 words or 500 points
};

struct RouteSearchResult {
    RouteSearchOutcome outcome = RouteSearchOutcome::kNoConnection;
    // "FIX AIRWAY FIX AIRWAY FIX", words separated by one blank.
    std::string text;
    // The record of every route point, in flight order: exactly the points
    // the route expansion makes of the text.
    std::vector<uint32_t> records;
    std::size_t segments = 0;  // airways named in the text
    // Length flown from the start over the route points to the end,
    // direct legs included, in metres; and that length plus the penalties,
    // which the search minimised.
    double distanceMetres = 0;
    double costMetres = 0;
};

// The most words and points a route text may need: the route page's token
// list and route capacity. One word for the first fix, two per airway.
inline constexpr std::size_t kFinderWordLimit = 100;
inline constexpr std::size_t kFinderPointLimit = 500;

// Finds the route of least cost (geodesic length plus the airway penalty)
// from `from` to `to` over the airway network, by A* with the auxiliary-
// sphere lower bound of the geodesic as its estimate. Only routes that the
// route expansion reproduces exactly are searched: segments begin at entry
// records and end at exits in the direction the expansion walks, and a walk
// spans at most the records the expansion walks from its entry (229 in the
// first segment, which also shows its entry fix, 230 after). The walk limit
// is tracked along the best path to each record, which is exact while no
// airway run holds more than 230 records. Of equal costs the state settled
// first wins, in a fixed order (lower cost estimate, then lower state
// number), so a search gives the same route every time.
//
// A route longer than the text can hold in words is searched again with the
// airway penalty four times as high, up to three times, which trades length
// for fewer airways; one of more than 500 points is not offered.
//
// A route may consist of one fix only, when the start and the end join the
// network at the same fix; its text names that fix twice around one of its
// airways ("FIX AIRWAY FIX"), which the expansion turns into that one point.
RouteSearchResult FindAirwayRoute(const AirwayGraph& graph, const RouteEnd& from, const RouteEnd& to,
                                  const RouteFinderSettings& settings = {});

}  // namespace corvane
