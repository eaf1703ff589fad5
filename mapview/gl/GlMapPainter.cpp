#include "mapview/gl/GlMapPainter.h"

#include <GL/gl.h>

#include <cmath>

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

}  // namespace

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
    colorKnown_ = false;
    widthKnown_ = false;
    mvpValid_ = false;
    inPrimitive_ = false;
    vertices_.clear();
    lineIndices_.clear();
    quadIndices_.clear();
    for (std::vector<float>& quads : pendingGlyphs_)
        quads.clear();
    glyphsPending_ = false;
}

void GlMapPainter::ReleaseGlResources()
{
    fonts_.clear();
    fontHandles_.clear();
    pendingGlyphs_.clear();
    glyphsPending_ = false;
}

void GlMapPainter::FlushLabels()
{
    if (!glyphsPending_)
        return;
    glyphsPending_ = false;
    // The quads are in window pixels: draw them through a projection that
    // maps window coordinates onto themselves, texels picked without
    // filtering and kept only where a glyph bit is set, in the current
    // colour, so each drawn pixel is a pixel glBitmap would draw.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport_[0], viewport_[0] + viewport_[2], viewport_[1], viewport_[1] + viewport_[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (std::size_t i = 0; i < pendingGlyphs_.size(); ++i) {
        std::vector<float>& quads = pendingGlyphs_[i];
        if (quads.empty())
            continue;
        glBindTexture(GL_TEXTURE_2D, fonts_[i]->AtlasTexture());
        glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), quads.data());
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), quads.data() + 2);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size() / 4));
        quads.clear();
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GlMapPainter::FlushGeometry()
{
    // Labels and geometry pending together share one colour: their writes
    // commute, so the order between them does not matter.
    FlushLabels();
    if (!lineIndices_.empty() || !quadIndices_.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vertices_.data());
        DrawIndexed(GL_LINES, lineIndices_);
        DrawIndexed(GL_QUADS, quadIndices_);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    vertices_.clear();
}

void GlMapPainter::Clear()
{
    FlushGeometry();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlMapPainter::SetBackFacesAsOutlines()
{
    FlushGeometry();
    glPolygonMode(GL_BACK, GL_LINE);
}

void GlMapPainter::SetColor(Rgb color)
{
    if (immediate_) {
        glColor3ub(color.r, color.g, color.b);
        return;
    }
    if (colorKnown_ && color == color_)
        return;
    FlushGeometry();
    glColor3ub(color.r, color.g, color.b);
    color_ = color;
    colorKnown_ = true;
}

void GlMapPainter::SetLineWidth(float width)
{
    const float deviceWidth = pixelRatio_ == 1.0 ? width : static_cast<float>(width * pixelRatio_);
    if (immediate_) {
        glLineWidth(deviceWidth);
        return;
    }
    if (widthKnown_ && width == width_)
        return;
    FlushGeometry();
    glLineWidth(deviceWidth);
    width_ = width;
    widthKnown_ = true;
}

void GlMapPainter::Begin(Primitive primitive)
{
    if (immediate_) {
        glBegin(GlMode(primitive));
        return;
    }
    primitive_ = primitive;
    inPrimitive_ = true;
    primitiveStart_ = vertices_.size() / 2;
}

void GlMapPainter::Vertex(double x, double y)
{
    if (immediate_) {
        glVertex2d(x, y);
        return;
    }
    // GL keeps vertex positions in single precision; converting here is the
    // conversion glVertex2d makes.
    vertices_.push_back(static_cast<float>(x));
    vertices_.push_back(static_cast<float>(y));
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
    const auto first = static_cast<unsigned>(primitiveStart_);
    const auto n = static_cast<unsigned>(vertices_.size() / 2 - primitiveStart_);
    switch (primitive_) {
    case Primitive::LineStrip:
        for (unsigned i = 0; i + 1 < n; ++i) {
            lineIndices_.push_back(first + i);
            lineIndices_.push_back(first + i + 1);
        }
        break;
    case Primitive::LineLoop:
        if (n < 2)
            break;
        for (unsigned i = 0; i + 1 < n; ++i) {
            lineIndices_.push_back(first + i);
            lineIndices_.push_back(first + i + 1);
        }
        lineIndices_.push_back(first + n - 1);
        lineIndices_.push_back(first);
        break;
    case Primitive::Quads:
        for (unsigned i = 0; i < n / 4 * 4; ++i)
            quadIndices_.push_back(first + i);
        break;
    }
}

void GlMapPainter::PushMatrix()
{
    FlushGeometry();
    glPushMatrix();
}

void GlMapPainter::PopMatrix()
{
    FlushGeometry();
    glPopMatrix();
    mvpValid_ = false;
}

void GlMapPainter::Translate(double x, double y, double z)
{
    FlushGeometry();
    glTranslated(x, y, z);
    mvpValid_ = false;
}

void GlMapPainter::RotateZ(double degrees)
{
    FlushGeometry();
    glRotated(degrees, 0.0, 0.0, 1.0);
    mvpValid_ = false;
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

bool GlMapPainter::RasterPosition(float x, float y, float z, float& windowX, float& windowY)
{
    if (!mvpValid_) {
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView_.data());
        glGetFloatv(GL_PROJECTION_MATRIX, projection_.data());
        glGetIntegerv(GL_VIEWPORT, viewport_.data());
        mvpValid_ = true;
    }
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
    ++labelsThisFrame_;
    if (bitmapFont->AtlasTexture() == 0 || !bitmapFont->AllGlyphsHavePixels(text)) {
        bitmapFont->DrawLabel(x, y, z, text);  // the bitmaps themselves
        return;
    }
    const auto index = static_cast<std::size_t>(font) - 1;
    if (pendingGlyphs_.size() <= index)
        pendingGlyphs_.resize(fonts_.size());
    bitmapFont->AppendGlyphQuads(windowX, windowY, text, pendingGlyphs_[index]);
    glyphsPending_ = true;
}

void GlMapPainter::Flush()
{
    FlushGeometry();
    glFlush();
}

}  // namespace corvane
