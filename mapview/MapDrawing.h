#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "mapview/MapPainter.h"
#include "mapview/OverlayFootprint.h"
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

// The layers whose geometry depends on the navigation database alone, not
// on the view or the plan: a painter may keep it between frames.
enum class StaticLayer { Airways, Coastline, NdbSymbols, VorSymbols, RunwayOutlines, IlsTriangles };
inline constexpr StaticLayer kStaticLayers[] = {StaticLayer::Airways,    StaticLayer::Coastline,
                                                StaticLayer::NdbSymbols, StaticLayer::VorSymbols,
                                                StaticLayer::RunwayOutlines, StaticLayer::IlsTriangles};

// The primitives DrawMap draws for a static layer, in its order, without
// setting colour or width: what a keeper of the geometry records once.
void DrawStaticGeometry(const NavigationDatabase& database, StaticLayer layer, MapPainter& painter);

class LabelIndex;

// Geometry of the static layers kept between frames (the GL map keeps it
// in buffer objects). Draw writes a layer's geometry in the painter's
// current colour, width and matrix, after what the painter was given
// before, giving the pixels DrawStaticGeometry
// would give in that state; false when it has none, and the caller draws
// the primitives itself.
//
// VisibleArea: the map area outside which no geometry can show a pixel this
// frame (the view widened by a margin), if known; the grid's lines that lie
// wholly outside it are then not sent.
class StaticGeometryKeeper {
public:
    virtual ~StaticGeometryKeeper() = default;
    virtual bool Draw(StaticLayer layer, MapPainter& painter) = 0;
    virtual std::optional<MapRect> VisibleArea() const { return std::nullopt; }
    // The anchors of the navigation data's labels by place, if kept.
    virtual const LabelIndex* Labels() const { return nullptr; }
};

// The navigation data's label tables.
enum class LabelTable { AirportCodes, FixNames, Ndbs, Vors };

// Where each label of the navigation data is anchored, by cells of one
// degree, recorded once from the database: a frame with a label area
// visits only the entries of the cells that meet it, not whole tables of
// up to 99,000 entries. The labels of one table share colour and font, so
// the order they are visited in does not change the picture.
class LabelIndex {
public:
    void Build(const NavigationDatabase& database);
    // Calls visit(entry) for the entries of a table whose anchors may lie
    // in `area` (a superset: each entry once, some outside it). False when
    // nothing was built: walk the table.
    template <typename Visit>
    bool ForEachNear(LabelTable table, const MapRect& area, Visit&& visit) const;

    static constexpr int64_t kColumns = 360;  // cells of one degree
    static constexpr int64_t kRows = 180;

private:
    struct Grid {
        std::vector<uint32_t> cellStart;  // per cell, row by row, and one past the last
        std::vector<uint32_t> entries;
    };
    // The cell of an anchor; anchors beyond the world go to the border
    // cells, where a query reaching past the border finds them.
    static int64_t Column(double x);
    static int64_t Row(double y);
    std::array<Grid, 4> grids_;
    bool built_ = false;
};

template <typename Visit>
bool LabelIndex::ForEachNear(LabelTable table, const MapRect& area, Visit&& visit) const
{
    if (!built_)
        return false;
    const Grid& g = grids_[static_cast<std::size_t>(table)];
    const int64_t c0 = Column(area.minX), c1 = Column(area.maxX);
    for (int64_t r = Row(area.minY); r <= Row(area.maxY); ++r) {
        const auto first = static_cast<std::size_t>(r * kColumns + c0);
        const auto last = static_cast<std::size_t>(r * kColumns + c1);
        for (uint32_t k = g.cellStart[first]; k < g.cellStart[last + 1]; ++k)
            visit(g.entries[k]);
    }
    return true;
}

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
//
// keeper: when given, draws the geometry of the static layers in place of
// the primitives. Within a layer, labels and geometry share one colour, so
// drawing a layer's labels after its kept geometry gives the same pixels.
void DrawMap(const MapScene& scene, MapPainter& painter,
             const std::optional<MapRect>& labelAnchors = std::nullopt, StaticGeometryKeeper* keeper = nullptr);

// The two halves of DrawMap, for a painter that keeps the picture of the
// navigation data between frames: DrawMapBase clears and draws the
// navigation data, DrawMapOverlays the plan's overlays on top of it. Both
// start from the identity model-view, as DrawMap does, and leave it
// translated by the pan: reset it between them and the two paint what
// DrawMap paints.
void DrawMapBase(const MapScene& scene, MapPainter& painter, const std::optional<MapRect>& labelAnchors = std::nullopt,
                 StaticGeometryKeeper* keeper = nullptr);
// onlyLayers: when given, only the overlay layers it marks (in drawing
// order, as TraceMapOverlays lists them) are drawn.
void DrawMapOverlays(const MapScene& scene, MapPainter& painter,
                     const std::optional<MapRect>& labelAnchors = std::nullopt,
                     const std::vector<bool>* onlyLayers = nullptr);

// What DrawMapOverlays would draw, one footprint per overlay layer in
// drawing order (a hidden layer's has no pixels), from the identity
// model-view. A painter that keeps the frame between paints redraws only
// where a layer's footprint changed: it copies the navigation data's
// picture back inside the old and new rectangles of the changed layers and
// draws every overlay clipped to them.
std::vector<OverlayFootprint> TraceMapOverlays(const MapScene& scene, FootprintPainter& painter,
                                               const std::optional<MapRect>& labelAnchors = std::nullopt);

// A 64-bit digest of everything in the plan and the approach's leg texts
// that DrawMapOverlays reads: equal digests with an equal view mean the
// same overlays.
uint64_t OverlayDigest(const MapScene& scene);

}  // namespace corvane
