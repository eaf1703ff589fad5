#pragma once

#include <cstdint>
#include <string>

#include "mapview/Viewport.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"
#include "navdata/SheetLink.h"

namespace corvane {

// What a click on the map hit.
struct PickResult {
    std::string icao;   // airport code under the click, empty without one
    int fixHits = 0;    // fix labels under the click (each appended its airway)
};

// Left button pressed at a client pixel: hit-tests the label boxes the map
// draws. An airport code (zoom 4 and up, codes shown) goes to the
// departure or arrival page of the selection sheet (null while there is
// none), whichever is active,
// and runs its airport search. Fix names (zoom 8 and up, names shown) fill
// the queried airway with the airway run of every fix label under the
// click, in table order, and show it. lastPaint gives ScreenToMap with the
// matrices of the last paint.
PickResult PickAtPoint(const NavigationDatabase& database, PlanPaths& plan, const MapViewState& view, SheetLink* sheet,
                       FrameworkServices& services, const ScreenMapper& lastPaint, int32_t clientX, int32_t clientY);

}  // namespace corvane
