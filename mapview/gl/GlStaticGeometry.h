#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "mapview/MapDrawing.h"
#include "mapview/Viewport.h"
#include "navdata/NavigationStore.h"

namespace corvane {

// The geometry of the map's static layers (airways, coastline, navaid
// symbols, runway outlines and ILS triangles), recorded once from the
// database and kept in GL buffer objects.
//
// Each layer is one colour and width, so its segments may be drawn in any
// order and any that cannot reach the screen left out: strips and loops
// are split into their segments (the rasteriser draws a strip's segments
// exactly as it draws them one by one), with the vertices the painter
// would send, and sorted into tiles of the map; within a tile, segments
// that continue one another are joined into strips again. A frame draws
// only the tiles whose bounds meet the visible area, consecutive tiles
// in one call. The recording walks the tables as DrawMap does, so its
// extent is what the tables hold, not their capacity; segments that
// repeat an earlier one of the same layer are left out (drawing a segment
// twice in one colour gives the same pixels).
//
// Build needs no GL; Draw needs the context current and uploads on first
// use. ReleaseGlResources forgets the buffers (context current), and a
// later Draw uploads again.
class GlStaticGeometry final : public StaticGeometryKeeper {
public:
    GlStaticGeometry() = default;
    ~GlStaticGeometry() override = default;
    GlStaticGeometry(const GlStaticGeometry&) = delete;
    GlStaticGeometry& operator=(const GlStaticGeometry&) = delete;

    // Records every static layer of the database, forgetting what was
    // kept before (the buffers are replaced on the next Draw).
    void Build(const NavigationDatabase& database);
    bool Built() const { return built_; }

    // The map area whose geometry can show pixels this frame (the view
    // widened by a margin); nothing: draw every tile.
    void SetVisibleArea(const std::optional<MapRect>& area);

    // With the map's GL painter, what it holds pending is drawn first.
    bool Draw(StaticLayer layer, MapPainter& painter) override;
    std::optional<MapRect> VisibleArea() const override { return visible_; }
    const LabelIndex* Labels() const override { return built_ ? &labels_ : nullptr; }

    void ReleaseGlResources();

    // Segments handed to GL since the last SetVisibleArea (benchmark and
    // tests of the culling).
    std::size_t SegmentsDrawn() const { return segmentsDrawn_; }
    std::size_t SegmentsKept(StaticLayer layer) const;

    struct Tile {
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
        uint32_t firstStrip = 0;
        uint32_t stripCount = 0;
    };

private:
    struct Layer {
        std::vector<float> lines;     // the strips' points, x, y, tile by tile
        std::vector<int> stripFirsts;  // first point and point count of each strip
        std::vector<int> stripCounts;
        std::vector<Tile> tiles;
        unsigned buffer = 0;          // lines
        bool uploaded = false;
    };

    std::array<Layer, std::size(kStaticLayers)> layers_;
    LabelIndex labels_;
    bool built_ = false;
    std::optional<MapRect> visible_;
    std::size_t segmentsDrawn_ = 0;
};

}  // namespace corvane
