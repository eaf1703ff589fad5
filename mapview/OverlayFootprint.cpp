/*
 * A painter that draws nothing: for each overlay layer it records a digest of the drawing calls
 * and the painter state they start from, plus a pixel rectangle holding everything those calls can
 * light. BeginLayer snapshots the entry state and resets the per-layer records. Each MapPainter
 * call then folds an opcode and its arguments into calls_, updates the tracked colour, width and
 * matrix stack, and widens covered_ through WindowOf and the reach functions. EndLayer adds the
 * inherited state the layer actually used and rounds the box out to integer pixels.
 * OverlayLayersToRedraw then uses these footprints to choose which layers a partial repaint must
 * draw.
 */
#include "mapview/OverlayFootprint.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// Empty acts as identity, so a default rectangle at 0/0 never stretches the other one toward the
// origin.
PixelRect PixelRect::United(const PixelRect& other) const
{
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return PixelRect{std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

// Clips to [0,width) x [0,height). For example, {-5,10,30,20} in a 20x15 viewport becomes
// {0,10,20,15}; a rectangle lying wholly outside collapses to the default empty one.
PixelRect PixelRect::Clipped(int32_t width, int32_t height) const
{
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
    return r.Empty() ? PixelRect{} : r;
}

// A non-positive pixel ratio falls back to 1, so line and label reaches never shrink or turn
// negative.
FootprintPainter::FootprintPainter(const Projection& projection, int32_t viewportWidth, int32_t viewportHeight,
                                   double pixelRatio)
    : projection_(ProjectionMatrix(projection)),
      viewportWidth_(viewportWidth),
      viewportHeight_(viewportHeight),
      pixelRatio_(pixelRatio > 0.0 ? pixelRatio : 1.0)
{
}

namespace {

// What cannot be placed covers the whole window.
constexpr WindowBox kEverything{-1.0e6, -1.0e6, 1.0e6, 1.0e6};

uint64_t DigestOf(const void* data, std::size_t size)
{
    Digest digest;
    digest.Bytes(data, size);
    return digest.Value();
}

// Half-open test: two rectangles that only share an edge (a.x1 == b.x0) do not intersect.
bool Intersect(const PixelRect& a, const PixelRect& b)
{
    return !a.Empty() && !b.Empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

std::vector<bool> OverlayLayersToRedraw(const std::vector<OverlayFootprint>& footprints, const PixelRect& area)
{
    std::vector<bool> redraw(footprints.size(), false);
    // Guards the front() reads below.
    if (footprints.empty())
        return redraw;
    for (std::size_t i = 0; i < footprints.size(); ++i)
        redraw[i] = Intersect(footprints[i].bounds, area);
    // The state as the layers drawn leave it, the others left out: a drawn
    // layer must find what it depends on as it was in the whole sequence.
    uint64_t colour = footprints.front().entryColour;
    uint64_t width = footprints.front().entryWidth;
    uint64_t matrix = footprints.front().entryMatrix;
    // Each drawn layer must find the matrix, and the colour or width it inherits, exactly as the
    // earlier drawn layers leave them. Example: layer 0 sets red and is drawn; layer 1 sets blue
    // and is skipped; layer 2 draws in its entry colour, blue. The tracked colour is red, not
    // blue, so every layer is redrawn.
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
        // Every layer carries exit matrix digests, so the matrix is always taken from the layer's
        // exit state.
        matrix = layer.exitMatrix;
    }
    return redraw;
}

uint64_t FootprintPainter::ColourDigest() const
{
    // The leading byte tells a colour never set apart from a black one set explicitly.
    const unsigned char bytes[4] = {static_cast<unsigned char>(colourKnown_ ? 1 : 0), colour_.r, colour_.g, colour_.b};
    return DigestOf(bytes, sizeof bytes);
}

uint64_t FootprintPainter::WidthDigest() const { return DigestOf(&width_, sizeof width_); }

uint64_t FootprintPainter::MatrixDigest() const
{
    // The stack depth is included, so the same top matrix at a different depth gives a different
    // digest.
    Digest digest;
    digest.Int(static_cast<int64_t>(matrices_.size()));
    const Affine& m = matrices_.back();
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        digest.Double(v);
    return digest.Value();
}

// Colour used before any SetColor in this layer means the layer depends on the colour it inherits.
void FootprintPainter::UseColour()
{
    if (!colourSetInLayer_)
        layer_.drawsInEntryColour = true;
}

void FootprintPainter::BeginLayer()
{
    // colour_, width_, matrices_ and fontHeights_ carry over between layers; only the per-layer
    // records are reset.
    calls_ = Digest{};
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
    Digest digest = calls_;
    // The entry matrix is always folded in, because every vertex and label position passes through
    // it.
    digest.Bytes(&layer_.entryMatrix, sizeof layer_.entryMatrix);
    if (layer_.drawsInEntryColour)
        digest.Bytes(&layer_.entryColour, sizeof layer_.entryColour);
    if (layer_.drawsInEntryWidth)
        digest.Bytes(&layer_.entryWidth, sizeof layer_.entryWidth);
    footprint.digest = digest.Value();
    footprint.exitColour = ColourDigest();
    footprint.exitWidth = WidthDigest();
    footprint.exitMatrix = MatrixDigest();
    footprint.setsColour = colourSetInLayer_;
    footprint.setsWidth = widthSetInLayer_;
    // A layer that cleared nothing and drew no vertex or label keeps its default empty bounds.
    if (covered_) {
        // Far-off points must not overflow the integer rectangle: the
        // viewport clips it anyway.
        const auto edge = [](double v) {
            return static_cast<int32_t>(std::clamp(v, -1.0e6, 1.0e6));
        };
        // The maximum edges get +1 after ceil: maxX 10.2 becomes 11, then x1 = 12, so pixel column
        // 11 lies inside the half-open rectangle.
        footprint.bounds = PixelRect{edge(std::floor(covered_->minX)), edge(std::floor(covered_->minY)),
                                     edge(std::ceil(covered_->maxX)) + 1, edge(std::ceil(covered_->maxY)) + 1};
    }
    return footprint;
}

// Applies the top model-view matrix, then the projection's x and y rows, then maps NDC -1..1 onto
// 0..viewport size. For example, ndcX 0 in a 800-pixel-wide viewport gives windowX 400.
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
    // The first box of a layer is taken as it is, not united with a zero box.
    covered_ = covered_ ? covered_->United(box) : box;
}

void FootprintPainter::Clear()
{
    calls_.Int(1);
    // Clear touches every pixel, so the layer covers the whole window.
    Cover(kEverything);
}

void FootprintPainter::SetBackFacesAsOutlines()
{
    calls_.Int(2);
}

void FootprintPainter::SetColor(Rgb color)
{
    calls_.Int(3);
    calls_.Bytes(&color, sizeof color);
    colourKnown_ = true;
    colour_ = color;
    colourSetInLayer_ = true;
}

void FootprintPainter::SetLineWidth(float width)
{
    calls_.Int(4);
    calls_.Bytes(&width, sizeof width);
    width_ = width;
    widthSetInLayer_ = true;
}

void FootprintPainter::Begin(Primitive primitive)
{
    calls_.Int(5);
    calls_.Int(static_cast<int64_t>(primitive));
}

// A vertex has no opcode of its own; its coordinates sit in the digest between the Begin and End
// opcodes. A non-finite window position covers everything.
void FootprintPainter::Vertex(double x, double y)
{
    calls_.Double(x);
    calls_.Double(y);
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
    calls_.Int(6);
}

void FootprintPainter::PushMatrix()
{
    calls_.Int(7);
    // Relies on the stack never being empty; PopMatrix guarantees this.
    matrices_.push_back(matrices_.back());
}

void FootprintPainter::PopMatrix()
{
    calls_.Int(8);
    // The bottom matrix is never popped, so back() stays valid.
    if (matrices_.size() > 1)
        matrices_.pop_back();
}

void FootprintPainter::Translate(double x, double y, double z)
{
    calls_.Int(9);
    for (const double v : {x, y, z})
        calls_.Double(v);
    Affine& m = matrices_.back();
    // Post-multiplies the translation, so the offset follows the current local axes. z is digested
    // but has no effect on the 2D affine.
    m.tx += m.a * x + m.c * y;
    m.ty += m.b * x + m.d * y;
}

void FootprintPainter::RotateZ(double degrees)
{
    calls_.Int(10);
    calls_.Double(degrees);
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    Affine& m = matrices_.back();
    const Affine r = m;
    // Post-multiplies the rotation. For example, 90 degrees on the identity gives a=0, b=1, c=-1,
    // d=0, which maps (1,0) to (0,1).
    m.a = r.a * cs + r.c * sn;
    m.b = r.b * cs + r.d * sn;
    m.c = -r.a * sn + r.c * cs;
    m.d = -r.b * sn + r.d * cs;
}

MapPainter::FontHandle FootprintPainter::CreateFont(std::string_view face, int height)
{
    calls_.Int(11);
    calls_.Int(height);
    calls_.Int(static_cast<int64_t>(face.size()));
    calls_.Bytes(face.data(), face.size());
    fontHeights_.push_back(height);
    // Handles are one past an index into fontHeights_, so 0 never names a created font. Handles
    // are not reused, and DestroyFont keeps the stored height.
    return static_cast<FontHandle>(fontHeights_.size());
}

void FootprintPainter::DestroyFont(FontHandle) {}

void FootprintPainter::DrawLabel(FontHandle font, float x, float y, float z, std::string_view text)
{
    calls_.Int(12);
    calls_.Int(font);
    for (const float v : {x, y, z})
        calls_.Bytes(&v, sizeof v);
    calls_.Int(static_cast<int64_t>(text.size()));
    calls_.Bytes(text.data(), text.size());
    // The call is digested even when it draws nothing, so a bad font or empty text changes the
    // digest but neither the bounds nor the colour dependence.
    if (font <= 0 || static_cast<std::size_t>(font) > fontHeights_.size() || text.empty())
        return;
    UseColour();
    const double height = fontHeights_[static_cast<std::size_t>(font) - 1] * pixelRatio_;
    double wx = 0, wy = 0;
    WindowOf(x, y, wx, wy);
    // The label's box grows to the right with its byte count.
    Cover(std::isfinite(wx) && std::isfinite(wy) ? LabelReach(wx, wy, height, text.size()) : kEverything);
}

void FootprintPainter::Flush()
{
    calls_.Int(13);
}

}  // namespace corvane
