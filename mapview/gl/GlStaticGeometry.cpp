#include "mapview/gl/GlStaticGeometry.h"

#include "mapview/gl/GlMapPainter.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace corvane {
namespace {

// Tiles of five degrees: at the closest zoom the screen spans a few
// hundredths of a degree, at the farthest the whole world, so a frame
// visits a handful of tiles or draws them all in a few calls. A segment
// goes into the tile of the finest grid (5, 20, 80 degrees, the world)
// that holds both its ends, so that a long one does not stretch the
// bounds of a small tile.
constexpr double kTileSizes[] = {5'000'000, 20'000'000, 80'000'000, 1e12};

std::size_t Index(StaticLayer layer) { return static_cast<std::size_t>(layer); }

// A painter that keeps the segments of the strips and loops drawn into it,
// as the batched GL painter splits them: each vertex once, converted to
// single precision as GL converts it, and a pair of indices per segment.
class SegmentRecorder final : public MapPainter {
public:
    SegmentRecorder(std::vector<float>& vertices, std::vector<uint32_t>& segments)
        : vertices_(vertices), segments_(segments)
    {
    }

    void Clear() override {}
    void SetBackFacesAsOutlines() override {}
    void SetColor(Rgb) override {}
    void SetLineWidth(float) override {}
    void Begin(Primitive primitive) override
    {
        primitive_ = primitive;
        points_.clear();
    }
    void Vertex(double x, double y) override
    {
        points_.push_back(static_cast<float>(x));
        points_.push_back(static_cast<float>(y));
    }
    void End() override
    {
        // Quads never appear in the static layers; a strip or loop of
        // fewer than two points draws nothing.
        const auto n = static_cast<uint32_t>(points_.size() / 2);
        if (primitive_ == Primitive::Quads || n < 2)
            return;
        const auto first = static_cast<uint32_t>(vertices_.size() / 2);
        vertices_.insert(vertices_.end(), points_.begin(), points_.end());
        for (uint32_t i = 0; i + 1 < n; ++i)
            segments_.insert(segments_.end(), {first + i, first + i + 1});
        if (primitive_ == Primitive::LineLoop)
            segments_.insert(segments_.end(), {first + n - 1, first});
    }
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translate(double, double, double) override {}
    void RotateZ(double) override {}
    FontHandle CreateFont(std::string_view, int) override { return 0; }
    void DestroyFont(FontHandle) override {}
    void DrawLabel(FontHandle, float, float, float, std::string_view) override {}
    void Flush() override {}

private:
    std::vector<float>& vertices_;
    std::vector<uint32_t>& segments_;
    Primitive primitive_ = Primitive::LineStrip;
    std::vector<float> points_;
};

struct SegmentKey {
    std::array<uint32_t, 4> bits;
    friend bool operator==(const SegmentKey&, const SegmentKey&) = default;
};

struct SegmentKeyHash {
    std::size_t operator()(const SegmentKey& k) const
    {
        uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (const uint32_t word : k.bits)
            h = (h ^ word) * 0x100000001B3ULL;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Cell column or row of a coordinate in a grid (coordinates beyond the
// world fall into the border cells).
int64_t Cell(float coordinate, double origin, double size, double extent)
{
    const double last = std::ceil(extent / size) - 1;
    return static_cast<int64_t>(std::clamp(std::floor((static_cast<double>(coordinate) - origin) / size), 0.0, last));
}

// The tile of a segment: the level of the finest grid holding both ends,
// then row and column; tiles of one level are consecutive.
uint32_t TileOf(const float* a, const float* b)
{
    for (std::size_t level = 0;; ++level) {
        const double size = kTileSizes[level];
        const int64_t columns = static_cast<int64_t>(std::ceil(360'000'000 / size));
        const int64_t rowA = Cell(a[1], -90'000'000, size, 180'000'000);
        const int64_t colA = Cell(a[0], -180'000'000, size, 360'000'000);
        const int64_t rowB = Cell(b[1], -90'000'000, size, 180'000'000);
        const int64_t colB = Cell(b[0], -180'000'000, size, 360'000'000);
        if ((rowA == rowB && colA == colB) || level + 1 == std::size(kTileSizes))
            return static_cast<uint32_t>((static_cast<int64_t>(level) << 24) + rowA * columns + colA);
    }
}

}  // namespace

void GlStaticGeometry::Build(const NavigationDatabase& database)
{
    std::vector<float> points;  // x, y pairs, each point of a strip or loop once
    std::vector<uint32_t> segments;
    for (const StaticLayer which : kStaticLayers) {
        Layer& layer = layers_[Index(which)];
        points.clear();
        segments.clear();
        SegmentRecorder recorder(points, segments);
        DrawStaticGeometry(database, which, recorder);
        const auto at = [&](uint32_t vertex) { return &points[2 * static_cast<std::size_t>(vertex)]; };

        // Unique segments, each with its tile.
        const std::size_t count = segments.size() / 2;
        std::unordered_set<SegmentKey, SegmentKeyHash> seen;
        seen.reserve(count);
        std::vector<uint32_t> order;
        std::vector<uint32_t> cellOf(count, 0);
        order.reserve(count);
        for (std::size_t s = 0; s < count; ++s) {
            const float* a = at(segments[2 * s]);
            const float* b = at(segments[2 * s + 1]);
            SegmentKey key{};
            std::memcpy(&key.bits[0], a, 2 * sizeof(float));
            std::memcpy(&key.bits[2], b, 2 * sizeof(float));
            if (!seen.insert(key).second)
                continue;
            cellOf[s] = TileOf(a, b);
            order.push_back(static_cast<uint32_t>(s));
        }
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return cellOf[a] < cellOf[b]; });

        // The segments in tile order, those that continue the one before
        // joined into strips (GL draws a strip's segments exactly as it
        // draws them one by one, from fewer vertices), so that a run of
        // tiles is one contiguous range of strips and vertices.
        layer.lines.clear();
        layer.lines.reserve(order.size() * 4);
        layer.stripFirsts.clear();
        layer.stripCounts.clear();
        layer.tiles.clear();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const uint32_t s = order[k];
            const float* a = at(segments[2 * s]);
            const float* b = at(segments[2 * s + 1]);
            const bool newTile = k == 0 || cellOf[s] != cellOf[order[k - 1]];
            if (newTile) {
                Tile tile;
                tile.minX = tile.maxX = a[0];
                tile.minY = tile.maxY = a[1];
                tile.firstStrip = static_cast<uint32_t>(layer.stripFirsts.size());
                layer.tiles.push_back(tile);
            }
            Tile& tile = layer.tiles.back();
            tile.minX = std::min({tile.minX, a[0], b[0]});
            tile.maxX = std::max({tile.maxX, a[0], b[0]});
            tile.minY = std::min({tile.minY, a[1], b[1]});
            tile.maxY = std::max({tile.maxY, a[1], b[1]});
            const std::size_t n = layer.lines.size();
            const bool continues = !newTile && n >= 2 && std::memcmp(&layer.lines[n - 2], a, 2 * sizeof(float)) == 0;
            if (continues) {
                layer.lines.insert(layer.lines.end(), {b[0], b[1]});
                ++layer.stripCounts.back();
            } else {
                layer.stripFirsts.push_back(static_cast<int>(n / 2));
                layer.stripCounts.push_back(2);
                layer.lines.insert(layer.lines.end(), {a[0], a[1], b[0], b[1]});
                ++tile.stripCount;
            }
        }
        layer.uploaded = false;
    }
    labels_.Build(database);
    built_ = true;
}

std::size_t GlStaticGeometry::SegmentsKept(StaticLayer layer) const
{
    // A strip of n points is n - 1 segments.
    const Layer& kept = layers_[Index(layer)];
    return kept.lines.size() / 2 - kept.stripCounts.size();
}

void GlStaticGeometry::SetVisibleArea(const std::optional<MapRect>& area)
{
    visible_ = area;
    segmentsDrawn_ = 0;
}

bool GlStaticGeometry::Draw(StaticLayer which, MapPainter& painter)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!built_ || context == nullptr)
        return false;
    Layer& layer = layers_[Index(which)];
    if (layer.lines.empty())
        return true;
    if (auto* glPainter = dynamic_cast<GlMapPainter*>(&painter))
        glPainter->SyncGlState();
    QOpenGLFunctions* gl = context->functions();
    if (!layer.uploaded) {
        if (layer.buffer == 0)
            gl->glGenBuffers(1, &layer.buffer);
        if (layer.buffer == 0)
            return false;
        gl->glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
        gl->glBufferData(GL_ARRAY_BUFFER, static_cast<qopengl_GLsizeiptr>(layer.lines.size() * sizeof(float)),
                         layer.lines.data(), GL_STATIC_DRAW);
        layer.uploaded = true;
    } else {
        gl->glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, nullptr);  // offset 0 into the bound buffer
    // Runs of consecutive visible tiles are consecutive strips.
    static const auto multiDraw = reinterpret_cast<void (*)(GLenum, const GLint*, const GLsizei*, GLsizei)>(
        context->getProcAddress("glMultiDrawArrays"));
    uint32_t runFirst = 0;
    uint32_t runCount = 0;
    const auto drawRun = [&] {
        if (runCount == 0)
            return;
        const GLint* firsts = layer.stripFirsts.data() + runFirst;
        const GLsizei* counts = layer.stripCounts.data() + runFirst;
        if (multiDraw != nullptr) {
            multiDraw(GL_LINE_STRIP, firsts, counts, static_cast<GLsizei>(runCount));
        } else {
            for (uint32_t i = 0; i < runCount; ++i)
                glDrawArrays(GL_LINE_STRIP, firsts[i], counts[i]);
        }
        for (uint32_t i = 0; i < runCount; ++i)
            segmentsDrawn_ += static_cast<std::size_t>(counts[i] - 1);
        runCount = 0;
    };
    for (const Tile& tile : layer.tiles) {
        const bool shown = !visible_ || (tile.maxX >= visible_->minX && tile.minX <= visible_->maxX &&
                                         tile.maxY >= visible_->minY && tile.minY <= visible_->maxY);
        if (!shown) {
            drawRun();
            continue;
        }
        if (runCount == 0)
            runFirst = tile.firstStrip;
        runCount += tile.stripCount;
    }
    drawRun();
    glDisableClientState(GL_VERTEX_ARRAY);
    // The painter's own arrays are client memory: no buffer may stay bound.
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GlStaticGeometry::ReleaseGlResources()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    for (Layer& layer : layers_) {
        if (layer.buffer != 0 && context != nullptr)
            context->functions()->glDeleteBuffers(1, &layer.buffer);
        layer.buffer = 0;
        layer.uploaded = false;
    }
}

}  // namespace corvane
