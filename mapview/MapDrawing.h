#pragma once

#include <optional>

#include "mapview/MapPainter.h"
#include "mapview/Viewport.h"
#include "navdata/NavigationStore.h"
#include "procedures/LegLine.h"

namespace corvane {

// Everything one frame of the map is drawn from.
struct MapScene {
    const NavigationDatabase& database;
    const PlanPaths& plan;
    const MapViewState& view;
    // The approach's leg texts, slot k with point k of the approach path:
    // the last one says whether and how the approach ends in a holding.
    const std::array<LegLine, kProcedurePoints>& approachLegs;
};

MapScene SceneOf(const NavigationStore& store, const std::array<LegLine, kProcedurePoints>& approachLegs);

// Paints one frame of the map into a painter whose projection the caller
// has set (Viewport) and whose model-view is the identity: every layer of the
// scene in its fixed order, each behind its display flag and zoom gate,
// then the flight-plan overlays (procedure paths, the holding at the end of
// the approach, the route, the queried airway with its labels).
//
// labelAnchors: when given, labels whose anchor lies outside it are not
// sent to the painter at all. They would draw nothing anyway (a label with
// its anchor outside the view volume is not drawn), so with the view's
// Viewport::LabelCullRect() the picture is the same as without it, only
// without the cost of some hundred thousand invisible label calls.
void DrawMap(const MapScene& scene, MapPainter& painter,
             const std::optional<MapRect>& labelAnchors = std::nullopt);

}  // namespace corvane
