#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"

namespace corvane {

inline constexpr std::size_t kRouteTokenCapacity = 100;
// Records one segment walks at most, from its entry fix on.
inline constexpr std::size_t kRouteWalkLimit = 230;

struct RouteExpansionResult {
    // The tokens, each followed by one blank ("" for no tokens).
    std::string normalisedText;
    // "FIX AIRWAY" of every segment whose entry fix is not on its airway;
    // such a segment adds no point (and the next segment still leaves out
    // its own entry fix, taken as added).
    std::vector<std::string> segmentsNotFound;
    std::size_t pointCount = 0;
    // Tokens past the 100 the list holds; they take no part in the route.
    std::size_t tokensIgnored = 0;
    // Points that did not fit into the 500 route slots.
    std::size_t pointsDropped = 0;
};

// Expands a route text "FIX AIRWAY FIX AIRWAY FIX ..." along the airway
// records into the route points of the store (position, fix, airway, kind,
// frequency) and counts them in the store. routeText is upper-cased in
// place (a-z only). Every position of the 500 route slots is cleared first.
RouteExpansionResult ExpandRoute(const NavigationDatabase& database, PlanPaths& plan, std::string& routeText);

// Sets kind ("VOR", "NDB" or "Intersection") and frequency text of route
// point i: a navaid matches by ident and by the same 0.01-degree band of
// longitude; the last matching VOR wins, NDBs are tried only without one.
void ClassifyRoutePoint(const NavigationDatabase& database, PlanPaths& plan, std::size_t i);

// Replaces the queried airway with the first run of records of that airway
// name, shows it and asks for a redraw.
void LookUpAirway(const NavigationDatabase& database, PlanPaths& plan, const std::string& airwayName,
                  FrameworkServices& services);

}  // namespace corvane
