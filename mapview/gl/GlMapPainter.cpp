#include "mapview/gl/GlMapPainter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

GLenum GlMode(MapPainter::Primitive primitive)
{
    switch (primitive) {
    case MapPainter::Primitive::LineStrip:
        return GL_LINE_STRIP;
    case MapPainter::Primitive::LineLoop:
        return GL_LINE_LOOP;
    case MapPainter::Primitive::Quads:
        return GL_QUADS;
    }
    return GL_LINE_STRIP;
}

void DrawIndexed(GLenum mode, std::vector<unsigned>& indices)
{
    if (indices.empty())
        return;
    glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    indices.clear();
}

// Units numbered from 1 after each clear of the depth buffer: unit u
// lies at object z -1 + u / 2^15, which the map's projections (near -1,
// far 1, z not scaled) make window depth 1 - u / 2^16, exactly, and far
// apart in a 24-bit buffer.
constexpr unsigned kMaxUnits = 65'000;
constexpr int kMinDepthBits = 24;

float UnitZ(unsigned unit) { return -1.0f + static_cast<float>(unit) / 32768.0f; }

}  // namespace

GlMapPainter::BatchKey::BatchKey(const Colour& colour, float width, std::size_t other)
{
    uint32_t widthBits = 0;
    std::memcpy(&widthBits, &width, sizeof widthBits);
    const uint64_t rgb = colour.known ? (uint64_t{1} << 24 | uint64_t{colour.rgb.r} << 16 | uint64_t{colour.rgb.g} << 8 | colour.rgb.b)
                                      : 0;
    state = rgb << 32 | widthBits;
    index = other;
}

std::size_t GlMapPainter::BatchKeyHash::operator()(const BatchKey& key) const
{
    const uint64_t h = (key.state ^ (key.index * 0x9E3779B97F4A7C15ULL)) * 0xFF51AFD7ED558CCDULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

GlMapPainter::GlMapPainter() = default;

GlMapPainter::~GlMapPainter() = default;

void GlMapPainter::BeginFrame()
{
    // What is drawn before the first SetLineWidth is as wide as GL's
    // default width, one logical pixel. At ratio 1 the state is left as it
    // always was, unless an earlier frame at another ratio widened it.
    const double previousRatio = pixelRatio_;
    pixelRatio_ = nextPixelRatio_;
    if (pixelRatio_ != 1.0 || previousRatio != 1.0)
        glLineWidth(static_cast<float>(pixelRatio_));
    labelsLastFrame_ = labelsThisFrame_;
    labelsThisFrame_ = 0;
    wholeLabelsThisFrame_ = 0;
    labelTextureRefills_ = 0;
    redrawArea_.reset();
    mvpValid_ = false;
    inPrimitive_ = false;
    geometry_.clear();
    glyphs_.clear();
    geometryIndex_.clear();
    glyphIndex_.clear();
    matrices_.clear();
    matrixRead_ = false;
    currentGeometryValid_ = false;
    currentGlyphs_.assign(2 * fonts_.size(), 0);
    pending_ = false;
    colour_ = {};
    glGetFloatv(GL_CURRENT_COLOR, initialColour_.data());
    glGetFloatv(GL_LINE_WIDTH, &width_);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    depthOrdering_ = !immediate_ && depthBits >= kMinDepthBits;
    // The depth buffer may hold an earlier frame's units.
    depthClean_ = false;
    unitOpen_ = false;
    unit_ = 0;
}

void GlMapPainter::ReleaseGlResources()
{
    fonts_.clear();
    fontHandles_.clear();
    glyphs_.clear();
    glyphIndex_.clear();
    currentGlyphs_.clear();
    geometry_.clear();
    geometryIndex_.clear();
    currentGeometryValid_ = false;
    pending_ = false;
}

void GlMapPainter::ApplyColour(const Colour& colour) const
{
    if (colour.known)
        glColor3ub(colour.rgb.r, colour.rgb.g, colour.rgb.b);
    else
        glColor4fv(initialColour_.data());
}

void GlMapPainter::StateChanged()
{
    currentGeometryValid_ = false;
    std::fill(currentGlyphs_.begin(), currentGlyphs_.end(), 0);
    unitOpen_ = false;
    if (!depthOrdering_)
        FlushAll();
}

void GlMapPainter::OpenUnit()
{
    if (unitOpen_)
        return;
    if (depthOrdering_) {
        if (unit_ >= kMaxUnits) {
            // Out of depths: draw what is pending and start afresh.
            FlushAll();
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            depthClean_ = true;
            unit_ = 0;
        }
        ++unit_;
        unitZ_ = UnitZ(unit_);
    } else {
        unitZ_ = 0.0f;
    }
    unitOpen_ = true;
}

GlMapPainter::GeometryBatch& GlMapPainter::CurrentGeometry()
{
    OpenUnit();
    if (currentGeometryValid_)
        return geometry_[currentGeometry_];
    if (!matrixRead_) {
        matrices_.emplace_back();
        glGetFloatv(GL_MODELVIEW_MATRIX, matrices_.back().data());
        matrixRead_ = true;
    }
    const std::size_t matrix = matrices_.size() - 1;
    const auto [found, added] = geometryIndex_.try_emplace(BatchKey(colour_, width_, matrix), geometry_.size());
    const std::size_t i = found->second;
    if (added) {
        geometry_.emplace_back();
        geometry_.back().colour = colour_;
        geometry_.back().width = width_;
        geometry_.back().matrix = matrix;
    }
    currentGeometry_ = i;
    currentGeometryValid_ = true;
    return geometry_[i];
}

GlMapPainter::GlyphBatch& GlMapPainter::CurrentGlyphs(std::size_t font, bool labelImages)
{
    OpenUnit();
    if (currentGlyphs_.size() < 2 * fonts_.size())
        currentGlyphs_.resize(2 * fonts_.size(), 0);
    const std::size_t slot = 2 * font + (labelImages ? 1 : 0);
    if (currentGlyphs_[slot] != 0)
        return glyphs_[currentGlyphs_[slot] - 1];
    const auto [found, added] = glyphIndex_.try_emplace(BatchKey(colour_, labelImages ? 1.0f : 0.0f, font), glyphs_.size());
    const std::size_t i = found->second;
    if (added) {
        glyphs_.emplace_back();
        glyphs_.back().colour = colour_;
        glyphs_.back().font = font;
        glyphs_.back().labelImages = labelImages;
    }
    currentGlyphs_[slot] = i + 1;
    return glyphs_[i];
}

void GlMapPainter::FlushAll()
{
    if (!pending_)
        return;
    pending_ = false;
    if (depthOrdering_) {
        if (!depthClean_) {
            // Every pending unit was numbered after BeginFrame or the last
            // clear: clear below them.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            depthClean_ = true;
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnableClientState(GL_VERTEX_ARRAY);
    std::size_t loadedMatrix = matrices_.size();  // none yet
    for (GeometryBatch& batch : geometry_) {
        if (batch.lines.empty() && batch.quads.empty()) {
            batch.vertices.clear();
            continue;
        }
        ApplyColour(batch.colour);
        glLineWidth(batch.width);
        if (batch.matrix != loadedMatrix) {
            glLoadMatrixf(matrices_[batch.matrix].data());
            loadedMatrix = batch.matrix;
        }
        glVertexPointer(3, GL_FLOAT, 0, batch.vertices.data());
        DrawIndexed(GL_LINES, batch.lines);
        DrawIndexed(GL_QUADS, batch.quads);
        batch.vertices.clear();
    }
    bool anyGlyphs = false;
    for (const GlyphBatch& batch : glyphs_)
        anyGlyphs = anyGlyphs || !batch.quads.empty();
    if (anyGlyphs) {
        // The quads are in window pixels: draw them through a projection
        // that maps window coordinates onto themselves (and z as the map's
        // projections map it), texels picked without filtering and kept
        // only where a glyph bit is set, in the batch's colour, so each
        // drawn pixel is a pixel glBitmap would draw.
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(viewport_[0], viewport_[0] + viewport_[2], viewport_[1], viewport_[1] + viewport_[3], -1.0, 1.0);
        // Glyph quads face the viewer. With back faces drawn as outlines
        // GL would send every triangle through its slow polygon stages to
        // find its facing; filling both faces for the glyphs gives the
        // same pixels without them. For the same reason each quad goes as
        // two triangles: a quad primitive takes the slow stages always.
        // Both triangles of an axis-aligned quad cover exactly its pixels.
        std::array<GLint, 2> polygonModes{GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, polygonModes.data());
        if (polygonModes[1] != GL_FILL)
            glPolygonMode(GL_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        for (GlyphBatch& batch : glyphs_) {
            if (batch.quads.empty())
                continue;
            ApplyColour(batch.colour);
            glBindTexture(GL_TEXTURE_2D, batch.labelImages ? fonts_[batch.font]->LabelTexture()
                                                           : fonts_[batch.font]->AtlasTexture());
            glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), batch.quads.data());
            glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), batch.quads.data() + 3);
            const std::size_t quads = batch.quads.size() / 20;
            for (auto q = static_cast<unsigned>(glyphTriangles_.size() / 6); q < quads; ++q)
                glyphTriangles_.insert(glyphTriangles_.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, glyphTriangles_.data());
            batch.quads.clear();
        }
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_TEXTURE_2D);
        if (polygonModes[1] != GL_FILL)
            glPolygonMode(GL_BACK, static_cast<GLenum>(polygonModes[1]));
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    if (depthOrdering_)
        glDisable(GL_DEPTH_TEST);
    // Later bitmaps and kept geometry draw in the current state.
    ApplyColour(colour_);
    glLineWidth(width_);
}

void GlMapPainter::SyncGlState()
{
    if (immediate_)
        return;
    FlushAll();
    ApplyColour(colour_);
    glLineWidth(width_);
}

void GlMapPainter::Clear()
{
    if (immediate_) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    FlushAll();
    // The map draws no stencil: clearing it with the depths lets the
    // driver write whole depth-stencil words instead of masking each one.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    depthClean_ = true;
    unit_ = 0;
    unitOpen_ = false;
    currentGeometryValid_ = false;
    std::fill(currentGlyphs_.begin(), currentGlyphs_.end(), 0);
}

void GlMapPainter::SetBackFacesAsOutlines()
{
    if (!immediate_)
        FlushAll();
    glPolygonMode(GL_BACK, GL_LINE);
}

void GlMapPainter::SetColor(Rgb color)
{
    if (immediate_) {
        glColor3ub(color.r, color.g, color.b);
        return;
    }
    const Colour colour{true, color};
    if (colour == colour_)
        return;
    colour_ = colour;
    StateChanged();
}

void GlMapPainter::SetLineWidth(float width)
{
    const float deviceWidth = pixelRatio_ == 1.0 ? width : static_cast<float>(width * pixelRatio_);
    if (immediate_) {
        glLineWidth(deviceWidth);
        return;
    }
    if (deviceWidth == width_)
        return;
    width_ = deviceWidth;
    StateChanged();
}

void GlMapPainter::Begin(Primitive primitive)
{
    if (immediate_) {
        glBegin(GlMode(primitive));
        return;
    }
    GeometryBatch& batch = CurrentGeometry();
    primitive_ = primitive;
    inPrimitive_ = true;
    primitiveBatch_ = currentGeometry_;
    primitiveStart_ = batch.vertices.size() / 3;
}

void GlMapPainter::Vertex(double x, double y)
{
    if (immediate_) {
        glVertex2d(x, y);
        return;
    }
    if (!inPrimitive_)
        return;
    // GL keeps vertex positions in single precision; converting here is the
    // conversion glVertex2d makes.
    std::vector<float>& vertices = geometry_[primitiveBatch_].vertices;
    vertices.insert(vertices.end(), {static_cast<float>(x), static_cast<float>(y), unitZ_});
}

void GlMapPainter::End()
{
    if (immediate_) {
        glEnd();
        return;
    }
    if (!inPrimitive_)
        return;
    inPrimitive_ = false;
    GeometryBatch& batch = geometry_[primitiveBatch_];
    if (redrawArea_ && OutsideRedrawArea(batch.vertices.data() + 3 * primitiveStart_,
                                         batch.vertices.size() / 3 - primitiveStart_)) {
        batch.vertices.resize(3 * primitiveStart_);
        return;
    }
    const auto first = static_cast<unsigned>(primitiveStart_);
    const auto n = static_cast<unsigned>(batch.vertices.size() / 3 - primitiveStart_);
    std::vector<unsigned>& lines = batch.lines;
    switch (primitive_) {
    case Primitive::LineStrip:
        for (unsigned i = 0; i + 1 < n; ++i)
            lines.insert(lines.end(), {first + i, first + i + 1});
        break;
    case Primitive::LineLoop:
        if (n < 2)
            break;
        for (unsigned i = 0; i + 1 < n; ++i)
            lines.insert(lines.end(), {first + i, first + i + 1});
        lines.insert(lines.end(), {first + n - 1, first});
        break;
    case Primitive::Quads:
        for (unsigned i = 0; i < n / 4 * 4; ++i)
            batch.quads.push_back(first + i);
        break;
    }
    pending_ = pending_ || !lines.empty() || !batch.quads.empty();
}

void GlMapPainter::PushMatrix()
{
    // The matrix itself does not change.
    glPushMatrix();
}

void GlMapPainter::PopMatrix()
{
    glPopMatrix();
    mvpValid_ = false;
    if (!immediate_) {
        matrixRead_ = false;
        StateChanged();
    }
}

void GlMapPainter::Translate(double x, double y, double z)
{
    glTranslated(x, y, z);
    mvpValid_ = false;
    if (!immediate_) {
        matrixRead_ = false;
        StateChanged();
    }
}

void GlMapPainter::RotateZ(double degrees)
{
    glRotated(degrees, 0.0, 0.0, 1.0);
    mvpValid_ = false;
    if (!immediate_) {
        matrixRead_ = false;
        StateChanged();
    }
}

MapPainter::FontHandle GlMapPainter::CreateFont(std::string_view face, int logicalHeight)
{
    // The glyphs are bitmaps in device pixels: rasterised at the device
    // height they keep their logical size.
    const int height = pixelRatio_ == 1.0 ? logicalHeight : static_cast<int>(std::lround(logicalHeight * pixelRatio_));
    const auto key = std::make_pair(std::string(face), height);
    if (const auto found = fontHandles_.find(key); found != fontHandles_.end())
        return found->second;
    auto font = std::make_unique<CBitmapFont>(face, height);
    FontHandle handle = 0;
    if (font->ListBase() != 0) {
        fonts_.push_back(std::move(font));
        handle = static_cast<FontHandle>(fonts_.size());
    }
    fontHandles_.emplace(key, handle);
    return handle;
}

void GlMapPainter::DestroyFont(FontHandle)
{
    // Fonts are kept for the next frame; their glyphs do not change.
}

CBitmapFont* GlMapPainter::FontFor(FontHandle font)
{
    if (font <= 0 || static_cast<std::size_t>(font) > fonts_.size())
        return nullptr;
    return fonts_[static_cast<std::size_t>(font) - 1].get();
}

void GlMapPainter::ReadMatrices()
{
    if (mvpValid_)
        return;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView_.data());
    glGetFloatv(GL_PROJECTION_MATRIX, projection_.data());
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    mvpValid_ = true;
}

bool GlMapPainter::RasterPosition(float x, float y, float z, float& windowX, float& windowY)
{
    ReadMatrices();
    // The fixed-function raster position, step for step in single
    // precision (eye = modelview * object, clip = projection * eye, the
    // view volume test, the divide by w, the viewport mapping), so that
    // labels land on the very pixels glRasterPos gives them. Every step is
    // rounded to single precision on its own (volatile keeps the compiler
    // from fusing a multiply and an add).
    const float object[4] = {x, y, z, 1.0f};
    const auto transform = [](const std::array<float, 16>& m, const float* p, float* q) {
        for (int i = 0; i < 4; ++i) {
            volatile float sum = m[static_cast<std::size_t>(i)] * p[0];
            volatile float term = m[static_cast<std::size_t>(4 + i)] * p[1];
            sum = sum + term;
            term = m[static_cast<std::size_t>(8 + i)] * p[2];
            sum = sum + term;
            term = m[static_cast<std::size_t>(12 + i)] * p[3];
            sum = sum + term;
            q[i] = sum;
        }
    };
    float eye[4];
    float clip[4];
    transform(modelView_, object, eye);
    transform(projection_, eye, clip);
    if (clip[2] > clip[3] || clip[2] < -clip[3])
        return false;
    if (clip[0] > clip[3] || clip[0] < -clip[3] || clip[1] > clip[3] || clip[1] < -clip[3])
        return false;
    const float d = clip[3] == 0.0f ? 1.0f : 1.0f / clip[3];
    volatile float ndcX = clip[0] * d;
    volatile float ndcY = clip[1] * d;
    const float halfWidth = 0.5f * static_cast<float>(viewport_[2]);
    const float halfHeight = 0.5f * static_cast<float>(viewport_[3]);
    volatile float wx = ndcX * halfWidth;
    volatile float wy = ndcY * halfHeight;
    windowX = wx + (halfWidth + static_cast<float>(viewport_[0]));
    windowY = wy + (halfHeight + static_cast<float>(viewport_[1]));
    return true;
}

bool GlMapPainter::OutsideRedrawArea(const float* vertices, std::size_t count)
{
    if (count == 0)
        return true;
    ReadMatrices();
    // The primitive's window rectangle, widened as the overlays' footprints
    // widen it (the map's projections are orthographic: w stays 1).
    std::optional<WindowBox> box;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = vertices[3 * i];
        const double y = vertices[3 * i + 1];
        const double z = vertices[3 * i + 2];
        double eye[4];
        for (std::size_t r = 0; r < 4; ++r)
            eye[r] = modelView_[r] * x + modelView_[4 + r] * y + modelView_[8 + r] * z + modelView_[12 + r];
        const double clipX = projection_[0] * eye[0] + projection_[4] * eye[1] + projection_[8] * eye[2] + projection_[12] * eye[3];
        const double clipY = projection_[1] * eye[0] + projection_[5] * eye[1] + projection_[9] * eye[2] + projection_[13] * eye[3];
        const double wx = (clipX + 1.0) * 0.5 * viewport_[2] + viewport_[0];
        const double wy = (clipY + 1.0) * 0.5 * viewport_[3] + viewport_[1];
        if (!std::isfinite(wx) || !std::isfinite(wy))
            return false;
        const WindowBox reach = PointReach(wx, wy, width_);
        box = box ? box->United(reach) : reach;
    }
    return !box->Meets(*redrawArea_);
}

void GlMapPainter::DrawLabel(FontHandle font, float x, float y, float z, std::string_view text)
{
    CBitmapFont* bitmapFont = FontFor(font);
    if (bitmapFont == nullptr || text.empty())
        return;
    if (immediate_) {
        ++labelsThisFrame_;
        bitmapFont->DrawLabel(x, y, z, text);
        return;
    }
    float windowX = 0, windowY = 0;
    if (!RasterPosition(x, y, z, windowX, windowY))
        return;  // GL would draw nothing from an invalid raster position
    if (redrawArea_ && !LabelReach(windowX, windowY, bitmapFont->CellHeight(), text.size()).Meets(*redrawArea_))
        return;
    ++labelsThisFrame_;
    if (bitmapFont->AtlasTexture() == 0 || !bitmapFont->AllGlyphsHavePixels(text)) {
        SyncGlState();
        bitmapFont->DrawLabel(x, y, z, text);  // the bitmaps themselves
        return;
    }
    // One quad for the whole label where its image is kept, else one a glyph.
    const auto fontIndex = static_cast<std::size_t>(font) - 1;
    CBitmapFont::LabelQuad kept =
        bitmapFont->AppendLabelQuad(windowX, windowY, unitZ_, text, CurrentGlyphs(fontIndex, true).quads);
    if (kept == CBitmapFont::LabelQuad::TextureFull) {
        // Draw what the label texture holds now before it is refilled.
        SyncGlState();
        bitmapFont->ClearLabelImages();
        ++labelTextureRefills_;
        kept = bitmapFont->AppendLabelQuad(windowX, windowY, unitZ_, text, CurrentGlyphs(fontIndex, true).quads);
    }
    if (kept == CBitmapFont::LabelQuad::Added)
        ++wholeLabelsThisFrame_;
    else
        bitmapFont->AppendGlyphQuads(windowX, windowY, unitZ_, text, CurrentGlyphs(fontIndex, false).quads);
    pending_ = true;
}

void GlMapPainter::Flush()
{
    // The state GL is left in is what the calls set last, as in the
    // immediate way: the next frame may start from it.
    SyncGlState();
    glFlush();
}

}  // namespace corvane
