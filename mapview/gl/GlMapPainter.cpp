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

void AppendVertex(std::vector<float>& out, const std::vector<float>& from, std::size_t index)
{
    out.push_back(from[2 * index]);
    out.push_back(from[2 * index + 1]);
}

void DrawArray(GLenum mode, std::vector<float>& vertices)
{
    if (vertices.empty())
        return;
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / 2));
    vertices.clear();
}

}  // namespace

GlMapPainter::GlMapPainter() = default;

GlMapPainter::~GlMapPainter() = default;

void GlMapPainter::BeginFrame()
{
    labelsLastFrame_ = labelsThisFrame_;
    labelsThisFrame_ = 0;
    colorKnown_ = false;
    widthKnown_ = false;
    mvpValid_ = false;
    inPrimitive_ = false;
    open_.clear();
    lines_.clear();
    quads_.clear();
}

void GlMapPainter::ReleaseGlResources()
{
    fonts_.clear();
    fontHandles_.clear();
}

void GlMapPainter::FlushGeometry()
{
    if (lines_.empty() && quads_.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    DrawArray(GL_LINES, lines_);
    DrawArray(GL_QUADS, quads_);
    glDisableClientState(GL_VERTEX_ARRAY);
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
    if (immediate_) {
        glLineWidth(width);
        return;
    }
    if (widthKnown_ && width == width_)
        return;
    FlushGeometry();
    glLineWidth(width);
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
    open_.clear();
}

void GlMapPainter::Vertex(double x, double y)
{
    if (immediate_) {
        glVertex2d(x, y);
        return;
    }
    // GL keeps vertex positions in single precision; converting here is the
    // conversion glVertex2d makes.
    open_.push_back(static_cast<float>(x));
    open_.push_back(static_cast<float>(y));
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
    const std::size_t n = open_.size() / 2;
    switch (primitive_) {
    case Primitive::LineStrip:
        for (std::size_t i = 0; i + 1 < n; ++i) {
            AppendVertex(lines_, open_, i);
            AppendVertex(lines_, open_, i + 1);
        }
        break;
    case Primitive::LineLoop:
        if (n < 2)
            break;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            AppendVertex(lines_, open_, i);
            AppendVertex(lines_, open_, i + 1);
        }
        AppendVertex(lines_, open_, n - 1);
        AppendVertex(lines_, open_, 0);
        break;
    case Primitive::Quads:
        quads_.insert(quads_.end(), open_.begin(), open_.begin() + static_cast<std::ptrdiff_t>(n / 4 * 8));
        break;
    }
    open_.clear();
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

MapPainter::FontHandle GlMapPainter::CreateFont(std::string_view face, int height)
{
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
