#include "mapview/gl/GlStaticGeometry.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace corvane {
namespace {

// Tiles of five degrees: at the closest zoom the screen spans a few
// hundredths of a degree, at the farthest the whole world, so a frame
// visits a handful of tiles or draws them all in a few calls.
constexpr double kTileSize = 5'000'000;
constexpr int kTileColumns = 72;
constexpr int kTileRows = 36;

std::size_t Index(StaticLayer layer) { return static_cast<std::size_t>(layer); }

// A painter that keeps the segments of the strips and loops drawn into it,
// as the batched GL painter splits them, each vertex converted to single
// precision as GL converts it.
class SegmentRecorder final : public MapPainter {
public:
    explicit SegmentRecorder(std::vector<float>& segments) : segments_(segments) {}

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
        // Quads never appear in the static layers; a loop of fewer than
        // two points draws nothing.
        const std::size_t n = points_.size() / 2;
        if (primitive_ == Primitive::Quads)
            return;
        for (std::size_t i = 0; i + 1 < n; ++i)
            Add(i, i + 1);
        if (primitive_ == Primitive::LineLoop && n >= 2)
            Add(n - 1, 0);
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
    void Add(std::size_t a, std::size_t b)
    {
        segments_.insert(segments_.end(), {points_[2 * a], points_[2 * a + 1], points_[2 * b], points_[2 * b + 1]});
    }

    std::vector<float>& segments_;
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

int Cell(float coordinate, double origin, int cells)
{
    const double at = std::floor((static_cast<double>(coordinate) - origin) / kTileSize);
    return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(cells - 1)));
}

}  // namespace

void GlStaticGeometry::Build(const NavigationDatabase& database)
{
    std::vector<float> segments;
    for (const StaticLayer which : kStaticLayers) {
        Layer& layer = layers_[Index(which)];
        segments.clear();
        SegmentRecorder recorder(segments);
        DrawStaticGeometry(database, which, recorder);

        // Unique segments, each with its tile.
        const std::size_t count = segments.size() / 4;
        std::unordered_set<SegmentKey, SegmentKeyHash> seen;
        seen.reserve(count);
        std::vector<uint32_t> order;
        std::vector<uint32_t> cellOf(count, 0);
        order.reserve(count);
        for (std::size_t s = 0; s < count; ++s) {
            SegmentKey key{};
            std::memcpy(key.bits.data(), &segments[4 * s], sizeof key.bits);
            if (!seen.insert(key).second)
                continue;
            const float x = segments[4 * s];
            const float y = segments[4 * s + 1];
            cellOf[s] = static_cast<uint32_t>(Cell(y, -90'000'000, kTileRows) * kTileColumns +
                                              Cell(x, -180'000'000, kTileColumns));
            order.push_back(static_cast<uint32_t>(s));
        }
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return cellOf[a] < cellOf[b]; });

        layer.vertices.clear();
        layer.vertices.reserve(order.size() * 4);
        layer.tiles.clear();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const float* s = &segments[4 * static_cast<std::size_t>(order[k])];
            if (k == 0 || cellOf[order[k]] != cellOf[order[k - 1]]) {
                Tile tile;
                tile.minX = tile.maxX = s[0];
                tile.minY = tile.maxY = s[1];
                tile.firstVertex = static_cast<uint32_t>(layer.vertices.size() / 2);
                layer.tiles.push_back(tile);
            }
            Tile& tile = layer.tiles.back();
            tile.minX = std::min({tile.minX, s[0], s[2]});
            tile.maxX = std::max({tile.maxX, s[0], s[2]});
            tile.minY = std::min({tile.minY, s[1], s[3]});
            tile.maxY = std::max({tile.maxY, s[1], s[3]});
            tile.vertexCount += 2;
            layer.vertices.insert(layer.vertices.end(), s, s + 4);
        }
        layer.uploaded = false;
    }
    built_ = true;
}

std::size_t GlStaticGeometry::SegmentsKept(StaticLayer layer) const
{
    return layers_[Index(layer)].vertices.size() / 4;
}

void GlStaticGeometry::SetVisibleArea(const std::optional<MapRect>& area)
{
    visible_ = area;
    segmentsDrawn_ = 0;
}

bool GlStaticGeometry::Draw(StaticLayer which)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!built_ || context == nullptr)
        return false;
    Layer& layer = layers_[Index(which)];
    if (layer.vertices.empty())
        return true;
    QOpenGLFunctions* gl = context->functions();
    if (!layer.uploaded) {
        if (layer.buffer == 0)
            gl->glGenBuffers(1, &layer.buffer);
        if (layer.buffer == 0)
            return false;
        gl->glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
        gl->glBufferData(GL_ARRAY_BUFFER, static_cast<qopengl_GLsizeiptr>(layer.vertices.size() * sizeof(float)),
                         layer.vertices.data(), GL_STATIC_DRAW);
        layer.uploaded = true;
    } else {
        gl->glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, nullptr);  // offset 0 into the bound buffer
    // Runs of consecutive visible tiles are consecutive in the buffer.
    uint32_t runFirst = 0;
    uint32_t runCount = 0;
    const auto drawRun = [&] {
        if (runCount > 0)
            glDrawArrays(GL_LINES, static_cast<GLint>(runFirst), static_cast<GLsizei>(runCount));
        segmentsDrawn_ += runCount / 2;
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
            runFirst = tile.firstVertex;
        runCount += tile.vertexCount;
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
