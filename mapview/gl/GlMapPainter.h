#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mapview/MapPainter.h"
#include "mapview/OverlayFootprint.h"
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
// labels whose anchor lies outside the view volume are dropped before any
// GL call (GL would mark their raster position invalid and draw nothing).
// Labels are drawn from a texture holding all glyphs of their font: each
// glyph a quad on whole pixels where glBitmap would put it (the raster
// position worked out in GL's own single-precision steps), all quads of a
// font and colour in one call. Better still, a text is one quad from its
// image, made on first use and kept in a second texture of the font (the
// union of its glyph quads, used as long as the glyphs land where they did
// when the image was made). Texts with an empty glyph, such as a space,
// are still written as bitmaps.
//
// What is drawn between two changes of colour, width or matrix is one
// unit: its writes are all of one colour, so they commute. With a depth
// buffer, each unit gets a depth below the one before and everything is
// drawn with the depth test GL_LESS, so at every pixel the last unit
// written wins, as in the order of the calls, while all units of one
// colour, width and matrix (or font and colour) go to GL in one call. The
// depth only moves z: the map's projections give x and y no share of z,
// and labels are still culled by their anchor's own z. Glyph quads write
// depth only where the alpha test keeps a glyph pixel. Without a depth
// buffer each unit is drawn when the next one starts. Anything drawn past
// the painter (bitmaps, kept static geometry) first draws what is pending,
// without the depth test: it writes no depth, and every later unit lies
// below whatever depth its pixels hold.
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

    // Draws everything pending and puts the current colour and width into
    // GL: for geometry drawn with GL calls of its own.
    void SyncGlState();

    // Labels handed to GL in the last frame (for the benchmark and tests of
    // the culling).
    int LabelsDrawnLastFrame() const { return labelsLastFrame_; }
    // Whether this frame's units are ordered by depth (batched way with a
    // depth buffer of at least 24 bits).
    bool DepthOrderedThisFrame() const { return depthOrdering_; }
    int LabelsDrawnThisFrame() const { return labelsThisFrame_; }
    // Of them, those drawn as one quad from a kept label image, and the
    // times a font's label texture was full and refilled since BeginFrame.
    int WholeLabelsThisFrame() const { return wholeLabelsThisFrame_; }
    int LabelTextureRefillsThisFrame() const { return labelTextureRefills_; }

    // While set, the frame is drawn clipped to this area of the window
    // (device pixels, GL's y up): labels that cannot reach it are not sent.
    // Batched way only; BeginFrame clears it.
    void SetRedrawArea(const std::optional<PixelRect>& area) { redrawArea_ = area; }

private:
    // The colour of a unit; before the frame's first SetColor, the colour
    // GL had at BeginFrame.
    struct Colour {
        bool known = false;
        Rgb rgb{};
        friend bool operator==(const Colour&, const Colour&) = default;
    };
    // Pending geometry of one colour, device line width and model-view.
    struct GeometryBatch {
        Colour colour;
        float width = 1.0f;
        std::size_t matrix = 0;  // index into matrices_
        std::vector<float> vertices;    // x, y, z each vertex, each stored once
        std::vector<unsigned> lines;    // pairs of indices into vertices
        std::vector<unsigned> quads;    // fours of indices into vertices
    };
    // Pending glyph quads of one font and colour: x, y, z, s, t a vertex.
    struct GlyphBatch {
        Colour colour;
        std::size_t font = 0;      // handle - 1
        bool labelImages = false;  // quads into the font's label texture, not its glyph atlas
        std::vector<float> quads;
    };

    // A batch's state (colour and width) and its matrix or font.
    struct BatchKey {
        BatchKey(const Colour& colour, float width, std::size_t other);
        uint64_t state = 0;
        std::size_t index = 0;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };

    void FlushAll();
    void ApplyColour(const Colour& colour) const;
    // A change of colour, width or matrix: what follows is a new unit.
    void StateChanged();
    // Opens the unit that follows a change (its depth) if not open yet.
    void OpenUnit();
    GeometryBatch& CurrentGeometry();
    GlyphBatch& CurrentGlyphs(std::size_t font, bool labelImages);
    // Where GL puts the raster position of a model point, in window pixels,
    // with GL's own single-precision steps; false where GL would mark the
    // raster position invalid (outside the view volume).
    bool RasterPosition(float x, float y, float z, float& windowX, float& windowY);
    // Reads GL's matrices and viewport unless what was read still holds.
    void ReadMatrices();
    // Whether a primitive of these vertices (x, y, z each) cannot reach the
    // redraw area.
    bool OutsideRedrawArea(const float* vertices, std::size_t count);
    CBitmapFont* FontFor(FontHandle font);

    bool immediate_ = false;
    double pixelRatio_ = 1.0;
    double nextPixelRatio_ = 1.0;

    // Batched way: the primitive being collected.
    Primitive primitive_ = Primitive::LineStrip;
    bool inPrimitive_ = false;
    std::size_t primitiveBatch_ = 0;
    std::size_t primitiveStart_ = 0;  // first vertex of the current primitive in its batch

    // The current state; the colour and width GL had at BeginFrame stand
    // until the first change.
    Colour colour_;
    std::array<float, 4> initialColour_{};
    float width_ = 1.0f;  // device pixels

    // Units: whether the depth buffer orders them this frame, the open
    // unit's number and depth, and whether the depth buffer holds only the
    // cleared value above every unit numbered since.
    bool depthOrdering_ = false;
    bool unitOpen_ = false;
    unsigned unit_ = 0;
    float unitZ_ = 0.0f;
    bool depthClean_ = false;

    // Model-view matrices of the pending batches; matrixRead_ says whether
    // the last entry is the current one.
    std::vector<std::array<float, 16>> matrices_;
    bool matrixRead_ = false;

    std::vector<GeometryBatch> geometry_;
    std::vector<GlyphBatch> glyphs_;
    // 0 1 2 0 2 3, 4 5 6 4 6 7, ...: the glyph quads as triangle pairs.
    std::vector<unsigned> glyphTriangles_;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> geometryIndex_;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> glyphIndex_;
    std::size_t currentGeometry_ = 0;
    bool currentGeometryValid_ = false;
    std::vector<std::size_t> currentGlyphs_;  // per font and texture, index into glyphs_ + 1 (0: none)
    bool pending_ = false;

    // GL's matrices and viewport for placing labels, read back after a
    // matrix change.
    bool mvpValid_ = false;
    std::array<float, 16> modelView_{};
    std::array<float, 16> projection_{};
    std::array<int, 4> viewport_{};

    // Fonts by handle; a handle is kept per face and height for the
    // painter's life.
    std::vector<std::unique_ptr<CBitmapFont>> fonts_;
    std::map<std::pair<std::string, int>, FontHandle> fontHandles_;

    int labelsThisFrame_ = 0;
    int wholeLabelsThisFrame_ = 0;
    int labelTextureRefills_ = 0;
    std::optional<PixelRect> redrawArea_;
    int labelsLastFrame_ = 0;
};

}  // namespace corvane
