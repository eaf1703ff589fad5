#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The small drawing interface the map is drawn against: OpenGL 1.1 calls in
// spirit (immediate-mode primitives, model-view stack, raster-position
// labels). The desktop map widget implements it with real GL; core tests
// record the calls. The projection is set by the caller before DrawMap.
class MapPainter {
public:
    enum class Primitive { LineStrip, LineLoop, Quads };
    using FontHandle = int;  // 0: a font without glyphs, which draws nothing

    virtual ~MapPainter() = default;

    // Clears colour and depth buffers to the clear colour (black).
    virtual void Clear() = 0;
    // Back-facing polygons are drawn as outlines, front faces filled.
    virtual void SetBackFacesAsOutlines() = 0;

    virtual void SetColor(Rgb color) = 0;
    virtual void SetLineWidth(float width) = 0;

    virtual void Begin(Primitive primitive) = 0;
    virtual void Vertex(double x, double y) = 0;
    virtual void End() = 0;

    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translate(double x, double y, double z) = 0;
    // Rotation about the z axis, degrees counter-clockwise.
    virtual void RotateZ(double degrees) = 0;

    // A label font of a face ("Arial", "굴림" in UTF-8) and a pixel height,
    // living until DestroyFont.
    virtual FontHandle CreateFont(std::string_view face, int height) = 0;
    virtual void DestroyFont(FontHandle font) = 0;
    // Writes text (legacy code-page bytes, one glyph per byte) with its first
    // glyph's origin at the map position, in the current colour. Nothing is
    // drawn when the anchor lies outside the view volume.
    virtual void DrawLabel(FontHandle font, float x, float y, float z, std::string_view text) = 0;

    virtual void Flush() = 0;
};

}  // namespace corvane
