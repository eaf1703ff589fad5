/*
 * Chooses the map frame that shows a plan. PlanPoints collects the points the map draws for the
 * requested part of the plan, plus two corners that stand for the holding around the last approach
 * point. FitPoints takes their bounding box, centres the pan on it and tries zooms from kMaxZoom
 * downward, halving each time, until the box fits inside the window less its margins.
 */
#include "mapview/Framing.h"

#include <algorithm>
#include <cmath>

#include "mapview/Viewport.h"

namespace corvane {
namespace {

// The racetrack: straight legs of 45,000 and turns of radius 15,000
// micro-degrees, starting at the last approach point in any direction.
constexpr int32_t kHoldingReach = 45'000 + 2 * 15'000;
// DrawMap draws at most this many route points.
constexpr std::size_t kRoutePointsDrawn = 200;

// Only a flag of exactly 1 counts as shown, as in the drawing code. The path contributes
// PathLength(path) points in order.
void AddPath(std::vector<GeoPoint>& points, const PlanPaths::Path& path, int32_t shown)
{
    if (shown != 1)
        return;
    for (std::size_t i = 0; i < PathLength(path); ++i)
        points.push_back(path[i]);
}

}  // namespace

// For Arrival, the SID, the SID transition, the STAR transition and the route are skipped; the
// STAR, the approach transition and the approach follow their flags in both cases.
std::vector<GeoPoint> PlanPoints(const PlanPaths& plan, PlanPart part)
{
    std::vector<GeoPoint> points;
    if (part == PlanPart::Whole) {
        AddPath(points, plan.sidPath, plan.showSidPath);
        AddPath(points, plan.sidTransitionPath, plan.showSidTransitionPath);
        AddPath(points, plan.starTransitionPath, plan.showStarTransitionPath);
        if (plan.showRoute == 1)
            for (std::size_t i = 0; i < kRoutePointsDrawn && i < RouteLength(plan); ++i)
                points.push_back(plan.routePositions[i]);
    }
    AddPath(points, plan.starPath, plan.showStarPath);
    AddPath(points, plan.approachTransitionPath, plan.showApproachTransitionPath);
    // The approach's start is recorded so the holding square is added only when the approach
    // itself contributed a point, not around the last point of an earlier path.
    const std::size_t approachBegin = points.size();
    AddPath(points, plan.approachPath, plan.showApproachPath);
    if (points.size() > approachBegin) {
        const GeoPoint hold = points.back();
        // The two corners lie kHoldingReach = 75,000 micro-degrees each way, so a hold at
        // (127,000,000, 37,000,000) adds (126,925,000, 36,925,000) and (127,075,000, 37,075,000).
        points.push_back({hold.x - kHoldingReach, hold.y - kHoldingReach});
        points.push_back({hold.x + kHoldingReach, hold.y + kHoldingReach});
    }
    return points;
}

std::optional<MapFrame> FitPoints(const std::vector<GeoPoint>& points, int32_t width, int32_t height,
                                  int32_t marginPixels)
{
    // The margins must leave a usable area of at least one pixel in each direction.
    if (points.empty() || width <= 2 * marginPixels || height <= 2 * marginPixels)
        return std::nullopt;
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const GeoPoint& p : points) {
        minX = std::min<double>(minX, p.x);
        maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y);
        maxY = std::max<double>(maxY, p.y);
    }
    MapFrame frame;
    // The pan is the negated centre of the box, since the map translates by the pan before
    // drawing, which moves that centre to the origin.
    frame.panX = -static_cast<int32_t>(std::lround((minX + maxX) / 2));
    frame.panY = -static_cast<int32_t>(std::lround((minY + maxY) / 2));
    const double usableWidth = width - 2.0 * marginPixels;
    const double usableHeight = height - 2.0 * marginPixels;
    // The pixel size is queried from Viewport for each candidate zoom. If the box fails to fit
    // even at kMinZoom, that zoom is returned anyway.
    for (int32_t zoom = kMaxZoom; zoom >= kMinZoom; zoom /= 2) {
        const double perPixel = Viewport::Make(width, height, zoom, frame.panX, frame.panY).MicroDegreesPerPixel();
        if ((maxX - minX) / perPixel <= usableWidth && (maxY - minY) / perPixel <= usableHeight) {
            frame.zoom = zoom;
            return frame;
        }
    }
    frame.zoom = kMinZoom;
    return frame;
}

}  // namespace corvane
