#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapview/MapPainter.h"
#include "mapview/gl/BitmapFont.h"

namespace corvane {

// The map's drawing interface on a current OpenGL 1.1 context.
//
// Two ways to draw the same picture. The immediate way turns every call
// into its GL call (glBegin/glVertex2d/glEnd, a glRasterPos per label).
// The batched way, the default, is what makes a full frame affordable on a
// software renderer, where the cost is per GL call: vertices of one colour,
// width and matrix are collected into one client-side vertex array and drawn
// with a few glDrawElements calls, strips and loops as separate segments
// (which the rasteriser treats exactly like the strip's own segments), and
// labels
// whose anchor lies outside the view volume are dropped before any GL call
// (GL would mark their raster position invalid and draw nothing).
// Labels are drawn from a texture holding all glyphs of their font: each
// glyph a quad on whole pixels where glBitmap would put it (the raster
// position worked out in GL's own single-precision steps), all quads of a
// font and colour in one call. Texts with an empty glyph, such as a
// space, are still written as bitmaps.
// Same-coloured writes commute, so deferring geometry until the colour,
// width or matrix changes keeps every pixel as the immediate way draws it.
//
// All calls need the context current. Fonts are kept between frames, one
// per face and height; ReleaseGlResources deletes them while the context
// is current.
class GlMapPainter final : public MapPainter {
public:
    GlMapPainter();
    ~GlMapPainter() override;
    GlMapPainter(const GlMapPainter&) = delete;
    GlMapPainter& operator=(const GlMapPainter&) = delete;

    void SetImmediateMode(bool immediate) { immediate_ = immediate; }
    bool ImmediateMode() const { return immediate_; }

    // Device pixels per logical pixel of the surface drawn on (2 on a
    // high-density screen). Line widths and label fonts are given in
    // logical pixels and drawn at this many times their size, so the map
    // looks the same on any screen; at 1 every call is the plain GL call.
    // Takes effect from the next BeginFrame.
    void SetPixelRatio(double ratio) { nextPixelRatio_ = ratio > 0.0 ? ratio : 1.0; }
    double PixelRatio() const { return pixelRatio_; }

    // Called at the start of each frame, after the caller has set the
    // projection and reset the model-view matrix: forgets what it assumed
    // about the GL state.
    void BeginFrame();
    // Deletes the cached fonts' display lists (context current).
    void ReleaseGlResources();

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

    // Labels handed to GL in the last frame (for the benchmark and tests of
    // the culling).
    int LabelsDrawnLastFrame() const { return labelsLastFrame_; }
    int LabelsDrawnThisFrame() const { return labelsThisFrame_; }

private:
    void FlushGeometry();
    void FlushLabels();
    // Where GL puts the raster position of a model point, in window pixels,
    // with GL's own single-precision steps; false where GL would mark the
    // raster position invalid (outside the view volume).
    bool RasterPosition(float x, float y, float z, float& windowX, float& windowY);
    CBitmapFont* FontFor(FontHandle font);

    bool immediate_ = false;
    double pixelRatio_ = 1.0;
    double nextPixelRatio_ = 1.0;

    // Batched way: the primitive being collected and the pending segments.
    Primitive primitive_ = Primitive::LineStrip;
    bool inPrimitive_ = false;
    std::size_t primitiveStart_ = 0;  // first vertex of the current primitive in vertices_
    std::vector<float> vertices_;          // pending vertices (x, y pairs), each stored once
    std::vector<unsigned> lineIndices_;    // pending segments: pairs of indices into vertices_
    std::vector<unsigned> quadIndices_;    // pending quads: fours of indices into vertices_

    // What the GL state is known to be; reset each frame.
    bool colorKnown_ = false;
    Rgb color_{};
    bool widthKnown_ = false;
    float width_ = 1.0f;

    // GL's matrices and viewport for placing labels, read back after a
    // matrix change.
    bool mvpValid_ = false;
    std::array<float, 16> modelView_{};
    std::array<float, 16> projection_{};
    std::array<int, 4> viewport_{};

    // Batched labels not yet drawn: glyph quads per font (index handle - 1),
    // all in the current colour.
    std::vector<std::vector<float>> pendingGlyphs_;
    bool glyphsPending_ = false;

    // Fonts by handle; a handle is kept per face and height for the
    // painter's life.
    std::vector<std::unique_ptr<CBitmapFont>> fonts_;
    std::map<std::pair<std::string, int>, FontHandle> fontHandles_;

    int labelsThisFrame_ = 0;
    int labelsLastFrame_ = 0;
};

}  // namespace corvane
