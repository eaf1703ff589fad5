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
}

void GlMapPainter::ReleaseGlResources()
{
    fonts_.clear();
    fontHandles_.clear();
}

void GlMapPainter::FlushGeometry()
{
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

bool GlMapPainter::AnchorInsideViewVolume(float x, float y, float z)
{
    if (!mvpValid_) {
        double modelview[16];
        double projection[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        // Column-major: mvp = projection * modelview.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + row] * modelview[col * 4 + k];
                mvp_[static_cast<std::size_t>(col * 4 + row)] = sum;
            }
        }
        mvpValid_ = true;
    }
    const auto& m = mvp_;
    const double clip[4] = {
        m[0] * x + m[4] * y + m[8] * z + m[12],
        m[1] * x + m[5] * y + m[9] * z + m[13],
        m[2] * x + m[6] * y + m[10] * z + m[14],
        m[3] * x + m[7] * y + m[11] * z + m[15],
    };
    const double w = clip[3];
    if (!(w > 0.0))
        return true;  // leave the unusual cases to GL
    // GL decides in single precision; only anchors clearly outside are
    // dropped here, so both ways agree on every label.
    const double limit = w * (1.0 + 1e-4);
    return std::fabs(clip[0]) <= limit && std::fabs(clip[1]) <= limit && std::fabs(clip[2]) <= limit;
}

void GlMapPainter::DrawLabel(FontHandle font, float x, float y, float z, std::string_view text)
{
    const CBitmapFont* bitmapFont = FontFor(font);
    if (bitmapFont == nullptr || text.empty())
        return;
    if (!immediate_ && !AnchorInsideViewVolume(x, y, z))
        return;
    ++labelsThisFrame_;
    bitmapFont->DrawLabel(x, y, z, text);
}

void GlMapPainter::Flush()
{
    FlushGeometry();
    glFlush();
}

}  // namespace corvane
