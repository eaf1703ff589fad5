#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapview/Digest.h"
#include "mapview/MapPainter.h"
#include "mapview/Viewport.h"

namespace corvane {

// Window pixels, x right and y up from the bottom-left corner as GL counts
// them; each edge is a pixel boundary.
struct PixelRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;  // past the last column
    int32_t y1 = 0;  // past the last row

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    PixelRect United(const PixelRect& other) const;
    PixelRect Clipped(int32_t width, int32_t height) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle of the window in fractional pixels.
struct WindowBox {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    WindowBox United(const WindowBox& other) const
    {
        return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
                std::max(maxY, other.maxY)};
    }
    // Whether it can light a pixel of the area.
    bool Meets(const PixelRect& area) const
    {
        return maxX >= area.x0 && minX < area.x1 && maxY >= area.y0 && minY < area.y1;
    }
};

// How far the rasteriser can light pixels from what is drawn, with room for
// the driver's single precision: a line its device width and two pixels
// round its vertices; a label written from window (x, y) twice its font's
// device cell height round the anchor and twice the height more for each
// byte. The overlays' footprints and a repaint of an area use the same
// reach.
inline WindowBox PointReach(double x, double y, double lineWidth)
{
    const double reach = lineWidth + 2.0;
    return {x - reach, y - reach, x + reach, y + reach};
}

inline WindowBox LabelReach(double x, double y, double cellHeight, std::size_t bytes)
{
    const double reach = 2.0 * cellHeight + 2.0;
    return {x - reach, y - reach, x + 2.0 * cellHeight * static_cast<double>(bytes) + reach, y + reach};
}

// What one overlay layer draws: a digest of its painter calls together with
// the colour, width and matrix they start from, and a rectangle holding
// every pixel they can touch. Two frames whose layer has the same digest
// give that layer the same pixels; where the digests differ, the old and
// the new rectangle hold every pixel that changed.
struct OverlayFootprint {
    uint64_t digest = 0;
    PixelRect bounds;  // empty when the layer drew nothing

    // The painter state (colour, line width, matrix) the layer starts from
    // and leaves, as digests, and whether it draws in the colour or width it
    // starts from: a layer may be left out of a repaint only where the
    // layers after it that draw do not depend on what it leaves.
    uint64_t entryColour = 0;
    uint64_t entryWidth = 0;
    uint64_t entryMatrix = 0;
    uint64_t exitColour = 0;
    uint64_t exitWidth = 0;
    uint64_t exitMatrix = 0;
    bool drawsInEntryColour = false;
    bool drawsInEntryWidth = false;
    bool setsColour = false;
    bool setsWidth = false;

    // Same pixels: the digest (which holds the entry state) and the bounds.
    friend bool operator==(const OverlayFootprint& a, const OverlayFootprint& b)
    {
        return a.digest == b.digest && a.bounds == b.bounds;
    }
};

// The overlay layers a repaint of `area` must draw: those with pixels in it,
// and, where a layer left out would change the state a drawn later layer
// depends on, all of them.
std::vector<bool> OverlayLayersToRedraw(const std::vector<OverlayFootprint>& footprints, const PixelRect& area);

// A painter that draws nothing and keeps the footprint of what it was
// given, layer by layer. Its matrix arithmetic is GL's in double
// precision, and the rectangles are widened so that the driver's single
// precision and line and label rasterisation stay inside them: a line by
// its width and two pixels, a label by twice its font height around its
// anchor and twice the height for each byte of its text.
class FootprintPainter final : public MapPainter {
public:
    // The projection and device viewport of the frame, and the device
    // pixels per logical pixel (line widths and font heights are logical).
    FootprintPainter(const Projection& projection, int32_t viewportWidth, int32_t viewportHeight, double pixelRatio);

    // Starts a layer: its digest begins with the state it inherits.
    void BeginLayer();
    OverlayFootprint EndLayer();

    void Clear() override;
    void SetBackFacesAsOutlines() override;
    void SetColor(Rgb color) override;
    void SetLineWidth(float width) override;
    void Begin(Primitive primitive) override;
    void Vertex(double x, double y) override;
    void End() override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(double x, double y, double z) override;
    void RotateZ(double degrees) override;
    FontHandle CreateFont(std::string_view face, int height) override;
    void DestroyFont(FontHandle font) override;
    void DrawLabel(FontHandle font, float x, float y, float z, std::string_view text) override;
    void Flush() override;

private:
    // x' = a x + c y + tx, y' = b x + d y + ty
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };

    uint64_t ColourDigest() const;
    uint64_t WidthDigest() const;
    uint64_t MatrixDigest() const;
    void UseColour();
    // Widens the layer's rectangle to hold the box.
    void Cover(const WindowBox& box);
    void WindowOf(double x, double y, double& windowX, double& windowY) const;

    Matrix4 projection_{};
    int32_t viewportWidth_ = 0;
    int32_t viewportHeight_ = 0;
    double pixelRatio_ = 1.0;

    bool colourKnown_ = false;
    Rgb colour_{};
    float width_ = 1.0f;
    std::vector<Affine> matrices_{Affine{}};
    std::vector<int> fontHeights_;  // by handle - 1, logical pixels

    Digest calls_;  // of the layer's calls so far
    OverlayFootprint layer_;
    bool colourSetInLayer_ = false;
    bool widthSetInLayer_ = false;
    std::optional<WindowBox> covered_;
};

}  // namespace corvane
