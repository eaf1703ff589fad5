#include "mapview/OverlayFootprint.h"

#include <algorithm>
#include <cmath>

namespace corvane {

PixelRect PixelRect::United(const PixelRect& other) const
{
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return PixelRect{std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

PixelRect PixelRect::Clipped(int32_t width, int32_t height) const
{
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
    return r.Empty() ? PixelRect{} : r;
}

FootprintPainter::FootprintPainter(const Projection& projection, int32_t viewportWidth, int32_t viewportHeight,
                                   double pixelRatio)
    : projection_(ProjectionMatrix(projection)),
      viewportWidth_(viewportWidth),
      viewportHeight_(viewportHeight),
      pixelRatio_(pixelRatio > 0.0 ? pixelRatio : 1.0)
{
}

void FootprintPainter::Mix(const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash_ = (hash_ ^ p[i]) * 0x100000001B3ULL;
}

namespace {

// What cannot be placed covers the whole window.
constexpr WindowBox kEverything{-1.0e6, -1.0e6, 1.0e6, 1.0e6};

uint64_t DigestOf(const void* data, std::size_t size, uint64_t hash = 0xCBF29CE484222325ULL)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 0x100000001B3ULL;
    return hash;
}

bool Intersect(const PixelRect& a, const PixelRect& b)
{
    return !a.Empty() && !b.Empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

std::vector<bool> OverlayLayersToRedraw(const std::vector<OverlayFootprint>& footprints, const PixelRect& area)
{
    std::vector<bool> redraw(footprints.size(), false);
    if (footprints.empty())
        return redraw;
    for (std::size_t i = 0; i < footprints.size(); ++i)
        redraw[i] = Intersect(footprints[i].bounds, area);
    // The state as the layers drawn leave it, the others left out: a drawn
    // layer must find what it depends on as it was in the whole sequence.
    uint64_t colour = footprints.front().entryColour;
    uint64_t width = footprints.front().entryWidth;
    uint64_t matrix = footprints.front().entryMatrix;
    for (std::size_t i = 0; i < footprints.size(); ++i) {
        if (!redraw[i])
            continue;
        const OverlayFootprint& layer = footprints[i];
        if (layer.entryMatrix != matrix || (layer.drawsInEntryColour && layer.entryColour != colour) ||
            (layer.drawsInEntryWidth && layer.entryWidth != width))
            return std::vector<bool>(footprints.size(), true);
        if (layer.setsColour)
            colour = layer.exitColour;
        if (layer.setsWidth)
            width = layer.exitWidth;
        matrix = layer.exitMatrix;
    }
    return redraw;
}

uint64_t FootprintPainter::ColourDigest() const
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(colourKnown_ ? 1 : 0), colour_.r, colour_.g, colour_.b};
    return DigestOf(bytes, sizeof bytes);
}

uint64_t FootprintPainter::WidthDigest() const { return DigestOf(&width_, sizeof width_); }

uint64_t FootprintPainter::MatrixDigest() const
{
    uint64_t hash = DigestOf(nullptr, 0);
    const std::size_t depth = matrices_.size();
    hash = DigestOf(&depth, sizeof depth, hash);
    const Affine& m = matrices_.back();
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        hash = DigestOf(&v, sizeof v, hash);
    return hash;
}

void FootprintPainter::UseColour()
{
    if (!colourSetInLayer_)
        layer_.drawsInEntryColour = true;
}

void FootprintPainter::BeginLayer()
{
    hash_ = 0xCBF29CE484222325ULL;
    covered_.reset();
    layer_ = OverlayFootprint{};
    layer_.entryColour = ColourDigest();
    layer_.entryWidth = WidthDigest();
    layer_.entryMatrix = MatrixDigest();
    colourSetInLayer_ = false;
    widthSetInLayer_ = false;
}

OverlayFootprint FootprintPainter::EndLayer()
{
    OverlayFootprint footprint = layer_;
    // The calls, and of the state they start from what they draw with: a
    // layer that sets its own colour first draws the same whatever the
    // layer before it left.
    uint64_t digest = DigestOf(&layer_.entryMatrix, sizeof layer_.entryMatrix, hash_);
    if (layer_.drawsInEntryColour)
        digest = DigestOf(&layer_.entryColour, sizeof layer_.entryColour, digest);
    if (layer_.drawsInEntryWidth)
        digest = DigestOf(&layer_.entryWidth, sizeof layer_.entryWidth, digest);
    footprint.digest = digest;
    footprint.exitColour = ColourDigest();
    footprint.exitWidth = WidthDigest();
    footprint.exitMatrix = MatrixDigest();
    footprint.setsColour = colourSetInLayer_;
    footprint.setsWidth = widthSetInLayer_;
    if (covered_) {
        // Far-off points must not overflow the integer rectangle: the
        // viewport clips it anyway.
        const auto edge = [](double v) {
            return static_cast<int32_t>(std::clamp(v, -1.0e6, 1.0e6));
        };
        footprint.bounds = PixelRect{edge(std::floor(covered_->minX)), edge(std::floor(covered_->minY)),
                                     edge(std::ceil(covered_->maxX)) + 1, edge(std::ceil(covered_->maxY)) + 1};
    }
    return footprint;
}

void FootprintPainter::WindowOf(double x, double y, double& windowX, double& windowY) const
{
    const Affine& m = matrices_.back();
    const double ex = m.a * x + m.c * y + m.tx;
    const double ey = m.b * x + m.d * y + m.ty;
    // The map's projection is an orthographic one: no rotation, w stays 1.
    const double ndcX = projection_[0] * ex + projection_[4] * ey + projection_[12];
    const double ndcY = projection_[1] * ex + projection_[5] * ey + projection_[13];
    windowX = (ndcX + 1.0) * 0.5 * viewportWidth_;
    windowY = (ndcY + 1.0) * 0.5 * viewportHeight_;
}

void FootprintPainter::Cover(const WindowBox& box)
{
    covered_ = covered_ ? covered_->United(box) : box;
}

void FootprintPainter::Clear()
{
    MixInt(1);
    Cover(kEverything);
}

void FootprintPainter::SetBackFacesAsOutlines()
{
    MixInt(2);
}

void FootprintPainter::SetColor(Rgb color)
{
    MixInt(3);
    Mix(&color, sizeof color);
    colourKnown_ = true;
    colour_ = color;
    colourSetInLayer_ = true;
}

void FootprintPainter::SetLineWidth(float width)
{
    MixInt(4);
    Mix(&width, sizeof width);
    width_ = width;
    widthSetInLayer_ = true;
}

void FootprintPainter::Begin(Primitive primitive)
{
    MixInt(5);
    MixInt(static_cast<int64_t>(primitive));
}

void FootprintPainter::Vertex(double x, double y)
{
    MixDouble(x);
    MixDouble(y);
    UseColour();
    if (!widthSetInLayer_)
        layer_.drawsInEntryWidth = true;
    double wx = 0, wy = 0;
    WindowOf(x, y, wx, wy);
    Cover(std::isfinite(wx) && std::isfinite(wy) ? PointReach(wx, wy, static_cast<double>(width_) * pixelRatio_)
                                                 : kEverything);
}

void FootprintPainter::End()
{
    MixInt(6);
}

void FootprintPainter::PushMatrix()
{
    MixInt(7);
    matrices_.push_back(matrices_.back());
}

void FootprintPainter::PopMatrix()
{
    MixInt(8);
    if (matrices_.size() > 1)
        matrices_.pop_back();
}

void FootprintPainter::Translate(double x, double y, double z)
{
    MixInt(9);
    for (const double v : {x, y, z})
        MixDouble(v);
    Affine& m = matrices_.back();
    m.tx += m.a * x + m.c * y;
    m.ty += m.b * x + m.d * y;
}

void FootprintPainter::RotateZ(double degrees)
{
    MixInt(10);
    MixDouble(degrees);
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    Affine& m = matrices_.back();
    const Affine r = m;
    m.a = r.a * cs + r.c * sn;
    m.b = r.b * cs + r.d * sn;
    m.c = -r.a * sn + r.c * cs;
    m.d = -r.b * sn + r.d * cs;
}

MapPainter::FontHandle FootprintPainter::CreateFont(std::string_view face, int height)
{
    MixInt(11);
    MixInt(height);
    MixInt(static_cast<int64_t>(face.size()));
    Mix(face.data(), face.size());
    fontHeights_.push_back(height);
    return static_cast<FontHandle>(fontHeights_.size());
}

void FootprintPainter::DestroyFont(FontHandle) {}

void FootprintPainter::DrawLabel(FontHandle font, float x, float y, float z, std::string_view text)
{
    MixInt(12);
    MixInt(font);
    for (const float v : {x, y, z})
        Mix(&v, sizeof v);
    MixInt(static_cast<int64_t>(text.size()));
    Mix(text.data(), text.size());
    if (font <= 0 || static_cast<std::size_t>(font) > fontHeights_.size() || text.empty())
        return;
    UseColour();
    const double height = fontHeights_[static_cast<std::size_t>(font) - 1] * pixelRatio_;
    double wx = 0, wy = 0;
    WindowOf(x, y, wx, wy);
    Cover(std::isfinite(wx) && std::isfinite(wy) ? LabelReach(wx, wy, height, text.size()) : kEverything);
}

void FootprintPainter::Flush()
{
    MixInt(13);
}

}  // namespace corvane
