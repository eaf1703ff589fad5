#pragma once

// Reading a saved plan back. A reader turns one file's text into the
// choices a pilot makes on the three pages (airports, runway, procedures
// and their transitions, route text); applying them is the pages' business,
// so that a plan opens exactly as if it had been chosen by hand. A reader
// knows no navigation data and changes nothing: it returns the choices or
// the first line it could not understand.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navdata/GeoPoint.h"

namespace corvane {

// A point as a plan file lists it, with the airway (or procedure name) it
// was reached by; empty for a direct leg.
struct PlanFilePoint {
    std::string ident;
    std::string airway;
    GeoPoint position;
};

struct PlanChoices {
    std::string departureId;
    std::string destinationId;
    std::string departureRunway;
    std::string sid;
    std::string sidTransition;
    std::string star;
    std::string starTransition;
    std::string approach;
    std::string approachTransition;
    // "FIX AIRWAY FIX ..." with DCT for direct legs; empty without a route.
    std::string routeText;
    std::string flightPlanType;   // empty when the file does not say
    std::string cruiseAltitude;   // empty when the file does not say
    // The en-route points as listed, for the names the route text keeps.
    std::vector<PlanFilePoint> routePoints;
    // True when the file names its procedures (an empty name then means
    // none was chosen); otherwise they are to be found from the points.
    bool namesProcedures = false;
    // Transitions a file does not name but its points suggest (the point
    // where a SID transition ends, where a STAR or approach transition
    // begins): selected where the airport offers them, else left unnamed
    // without a word, since most such points are no transition at all.
    struct {
        std::string sid;
        std::string star;
        std::string approach;
    } guessedTransitions;
};

struct PlanReadError {
    std::size_t line = 0;  // counted from 1
    std::string reason;    // English, for the message naming the file
};

using PlanReadResult = std::variant<PlanChoices, PlanReadError>;

PlanReadResult ReadRouteFile(std::string_view text);  // both FMC route files
// The same, for the row of one aircraft: the 737NG's records end one "0"
// line shorter than the 747's, which tells the two apart; a file that
// shows neither length (another planner's) is taken as the 747's.
PlanReadResult ReadRouteFile747(std::string_view text);
PlanReadResult ReadRouteFile737NG(std::string_view text);
PlanReadResult ReadFsxPlan(std::string_view text);
PlanReadResult ReadFs9Plan(std::string_view text);
PlanReadResult ReadXPlaneFms(std::string_view text);
PlanReadResult ReadMsfsPlan(std::string_view text);
PlanReadResult ReadFlightGearRoute(std::string_view text);

// The route text of en-route points: the first ident, then at every change
// of airway the airway and the last point reached by it; a point reached
// without an airway (or by "DCT" or "DIRECT", as files name a direct leg)
// is joined by DCT.
std::string RouteTextOf(const std::vector<PlanFilePoint>& points);

}  // namespace corvane
