#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// What the map is asked to show: a zoom and the pan that centres it.
struct MapFrame {
    int32_t zoom = 1;
    int32_t panX = 0;
    int32_t panY = 0;
};

// Which parts of the plan a picture must hold.
enum class PlanPart {
    Whole,    // SID, its transition, route, STAR, its transition, approach, its transition, holding
    Arrival,  // STAR transition left out: STAR, approach, its transition and the holding
};

// The points the map draws for a part of the plan, as DrawMap walks them:
// each procedure path whose flag is on, by its count, the route up to its
// 200th point. The holding is represented by a square around the last
// approach point as large as any racetrack drawn there.
std::vector<GeoPoint> PlanPoints(const PlanPaths& plan, PlanPart part);

// The highest zoom (a power of two from 1 to 8,192) at which all points fit
// into a window of width x height pixels with the given margin of pixels on
// every side, and the pan that centres them. Nothing without points or
// without a window.
std::optional<MapFrame> FitPoints(const std::vector<GeoPoint>& points, int32_t width, int32_t height,
                                  int32_t marginPixels);

}  // namespace corvane
