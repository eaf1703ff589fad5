#include "mapview/gl/BitmapFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

constexpr int kGlyphCount = 256;

// Windows-1252 for 0x80-0x9F; the five codes it leaves undefined keep their
// own value (C1 controls, which no font draws).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Cp1252ToUnicode(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return kCp1252High[code - 0x80];
    return static_cast<char16_t>(code);
}

// The pixel size whose ascent plus descent is the requested cell height, as
// the Windows font mapper reads a positive height.
int PixelSizeForCellHeight(const QString& family, int cellHeight)
{
    QFont probe(family);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cellPerPixel = (metrics.ascent() + metrics.descent()) / 1000.0;
    if (!(cellPerPixel > 0.0))
        return std::max(1, cellHeight);
    return std::max(1, static_cast<int>(std::lround(cellHeight / cellPerPixel)));
}

using GlyphBitmap = CBitmapFont::Glyph;

GlyphBitmap RasteriseGlyph(const QFont& font, const QFontMetricsF& metrics, char16_t ch)
{
    GlyphBitmap glyph;
    const QString text(QChar(static_cast<ushort>(ch)));
    glyph.advance = static_cast<float>(std::lround(metrics.horizontalAdvance(text)));

    // Room around the pen position for overhangs on every side.
    const int margin = static_cast<int>(std::ceil(metrics.height())) + 2;
    const int ascent = static_cast<int>(std::ceil(metrics.ascent()));
    const int imageWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin;
    const int imageHeight = static_cast<int>(std::ceil(metrics.height())) + 2 * margin;
    const int originX = margin;
    const int baselineY = margin + ascent;

    QImage image(imageWidth, imageHeight, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(originX, baselineY, text);
    }

    int left = imageWidth, right = -1, top = imageHeight, bottom = -1;
    for (int r = 0; r < imageHeight; ++r) {
        const uchar* row = image.constScanLine(r);
        for (int c = 0; c < imageWidth; ++c) {
            if (row[c] >= 128) {
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
        }
    }
    if (right < 0)
        return glyph;  // nothing to draw: only the advance

    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    // Pixel column originX is the raster position's column; the row just
    // above the baseline is the raster position's row.
    glyph.xorig = static_cast<float>(originX - left);
    glyph.yorig = static_cast<float>(bottom - baselineY + 1);
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits.assign(static_cast<std::size_t>(rowBytes * glyph.height), 0);
    for (int j = 0; j < glyph.height; ++j) {
        const uchar* row = image.constScanLine(bottom - j);  // GL rows go bottom-up
        unsigned char* out = glyph.bits.data() + static_cast<std::ptrdiff_t>(j) * rowBytes;
        for (int i = 0; i < glyph.width; ++i) {
            if (row[left + i] >= 128)
                out[i / 8] |= static_cast<unsigned char>(0x80u >> (i % 8));
        }
    }
    return glyph;
}

}  // namespace

std::string CBitmapFont::InstalledFamily(std::string_view face)
{
    if (face == "Arial")
        return "Liberation Sans";
    if (face == "굴림" || face == "MS 셸 대화 상자")
        return "NanumGothic";
    return std::string(face);
}

CBitmapFont::CBitmapFont(std::string_view face, int height) : height_(height)
{
    if (face.empty() || height <= 0)
        return;
    const GLuint base = glGenLists(kGlyphCount);
    if (base == 0)
        return;

    const QString family = QString::fromStdString(InstalledFamily(face));
    QFont font(family);
    font.setPixelSize(PixelSizeForCellHeight(family, height));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetricsF metrics(font);

    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < kGlyphCount; ++code) {
        GlyphBitmap& glyph = glyphs_[static_cast<std::size_t>(code)];
        glyph = RasteriseGlyph(font, metrics, Cp1252ToUnicode(code));
        glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.advance, 0.0f,
                 glyph.bits.empty() ? nullptr : glyph.bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    listBase_ = base;
}

CBitmapFont::~CBitmapFont()
{
    if (listBase_ != 0)
        glDeleteLists(listBase_, kGlyphCount);
    listBase_ = 0;
    if (atlas_ != 0) {
        const GLuint texture = atlas_;
        glDeleteTextures(1, &texture);
    }
    atlas_ = 0;
    if (labelTexture_ != 0) {
        const GLuint texture = labelTexture_;
        glDeleteTextures(1, &texture);
    }
    labelTexture_ = 0;
}

namespace {

// A texture of alpha texels, sampled without filtering or wrapping, the
// binding and unpack alignment left as they were; 0 when GL could not make
// it. Only the upload's own errors count: any an earlier call left pending
// are dropped first.
// Runs upload with texture bound and texel rows read byte by byte, then
// leaves the binding and the unpack alignment as they were.
template <typename Upload>
void UploadToTexture(GLuint texture, Upload&& upload)
{
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    upload();
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
}

GLuint NewAlphaTexture(int width, int height, const unsigned char* texels)
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
        return 0;
    UploadToTexture(texture, [&] {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    });
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

}  // namespace

void CBitmapFont::SetGlyphTexels(const Glyph& glyph, unsigned char* texels, int rowLength, int x, int y)
{
    const int rowBytes = (glyph.width + 7) / 8;
    for (int j = 0; j < glyph.height; ++j) {
        const unsigned char* in = glyph.bits.data() + static_cast<std::ptrdiff_t>(j) * rowBytes;
        unsigned char* out = texels + static_cast<std::ptrdiff_t>(y + j) * rowLength + x;
        for (int i = 0; i < glyph.width; ++i)
            if ((in[i / 8] & (0x80u >> (i % 8))) != 0)
                out[i] = 255;
    }
}

unsigned CBitmapFont::AtlasTexture()
{
    if (atlasTried_ || listBase_ == 0)
        return atlas_;
    atlasTried_ = true;

    // Glyphs side by side in rows of a 256-texel-wide texture, one texel of
    // space between them so that no glyph can sample its neighbour.
    constexpr int kAtlasWidth = 256;
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph& glyph : glyphs_) {
        if (glyph.width <= 0)
            continue;
        if (glyph.width + 2 > kAtlasWidth)
            return atlas_;  // a glyph wider than the texture: keep to the bitmaps
        if (x + glyph.width + 1 > kAtlasWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        glyph.atlasX = x;
        glyph.atlasY = y;
        x += glyph.width + 1;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    int height = 1;
    while (height < y + rowHeight + 1)
        height *= 2;
    std::vector<unsigned char> texels(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
    for (const Glyph& glyph : glyphs_)
        SetGlyphTexels(glyph, texels.data(), kAtlasWidth, glyph.atlasX, glyph.atlasY);
    const GLuint texture = NewAlphaTexture(kAtlasWidth, height, texels.data());
    if (texture == 0)
        return atlas_;
    atlas_ = texture;
    atlasWidth_ = kAtlasWidth;
    atlasHeight_ = height;
    return atlas_;
}

namespace {

// A quad of width x height pixels from (x0, y0) showing as many texels
// from (texelX, texelY): x, y, z, s, t for each corner.
void AppendTexturedQuad(float x0, float y0, float z, int width, int height, int texelX, int texelY, float sScale,
                        float tScale, std::vector<float>& out)
{
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    const float s0 = static_cast<float>(texelX) * sScale;
    const float t0 = static_cast<float>(texelY) * tScale;
    const float s1 = static_cast<float>(texelX + width) * sScale;
    const float t1 = static_cast<float>(texelY + height) * tScale;
    out.insert(out.end(), {x0, y0, z, s0, t0, x1, y0, z, s1, t0, x1, y1, z, s1, t1, x0, y1, z, s0, t1});
}

}  // namespace

void CBitmapFont::AppendGlyphQuads(float rasterX, float rasterY, float z, std::string_view text,
                                   std::vector<float>& out)
{
    if (atlas_ == 0)
        return;
    const float sScale = 1.0f / static_cast<float>(atlasWidth_);
    const float tScale = 1.0f / static_cast<float>(atlasHeight_);
    PlaceGlyphs(rasterX, rasterY, text, placed_);
    for (const PlacedGlyph& g : placed_)
        AppendTexturedQuad(static_cast<float>(g.x), static_cast<float>(g.y), z, g.glyph->width, g.glyph->height,
                           g.glyph->atlasX, g.glyph->atlasY, sScale, tScale, out);
}

namespace {

// The label texture: room for some thousands of map labels.
constexpr int kLabelTextureSize = 1024;

}  // namespace

void CBitmapFont::PlaceGlyphs(float rasterX, float rasterY, std::string_view text,
                              std::vector<PlacedGlyph>& placed) const
{
    // glBitmap puts a bitmap's lower-left pixel at the floor of the raster
    // position less the glyph origin, with a ten-thousandth added so that a
    // position a rounding error below a whole pixel still counts as on it;
    // then moves the raster position on by the advance.
    constexpr float kEpsilon = 0.0001f;
    placed.clear();
    float rx = rasterX;
    const float ry = rasterY + kEpsilon;
    for (const char c : text) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
        if (glyph.width > 0)
            placed.push_back({static_cast<int>(std::floor((rx + kEpsilon) - glyph.xorig)),
                              static_cast<int>(std::floor(ry - glyph.yorig)), &glyph});
        rx += glyph.advance;
    }
}

bool CBitmapFont::MakeLabelTexture()
{
    if (labelTextureTried_)
        return labelTexture_ != 0;
    labelTextureTried_ = true;
    const std::vector<unsigned char> empty(static_cast<std::size_t>(kLabelTextureSize) * kLabelTextureSize, 0);
    const GLuint texture = NewAlphaTexture(kLabelTextureSize, kLabelTextureSize, empty.data());
    if (texture == 0)
        return false;
    labelTexture_ = texture;
    return true;
}

void CBitmapFont::ClearLabelImages()
{
    labelImages_.clear();
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
}

CBitmapFont::LabelQuad CBitmapFont::AppendLabelQuad(float rasterX, float rasterY, float z, std::string_view text,
                                                    std::vector<float>& out)
{
    if (atlas_ == 0 || text.empty() || !MakeLabelTexture())
        return LabelQuad::NotKept;
    PlaceGlyphs(rasterX, rasterY, text, placed_);
    if (placed_.empty())
        return LabelQuad::NotKept;
    const int baseX = placed_.front().x;
    const int baseY = placed_.front().y;
    for (PlacedGlyph& g : placed_) {
        g.x -= baseX;
        g.y -= baseY;
    }
    auto found = labelImages_.find(std::string(text));
    if (found == labelImages_.end()) {
        // The image: every glyph's bits where its quad would put them, one
        // texel of space around it so that no image samples another.
        LabelImage image;
        image.glyphs = placed_;
        int right = placed_.front().x + placed_.front().glyph->width;
        int top = placed_.front().y + placed_.front().glyph->height;
        for (const PlacedGlyph& g : placed_) {
            image.left = std::min(image.left, g.x);
            image.bottom = std::min(image.bottom, g.y);
            right = std::max(right, g.x + g.glyph->width);
            top = std::max(top, g.y + g.glyph->height);
        }
        image.width = right - image.left;
        image.height = top - image.bottom;
        if (image.width + 2 > kLabelTextureSize || image.height + 2 > kLabelTextureSize)
            return LabelQuad::NotKept;
        if (shelfX_ + image.width + 1 > kLabelTextureSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + image.height + 1 > kLabelTextureSize)
            return labelImages_.empty() ? LabelQuad::NotKept : LabelQuad::TextureFull;
        image.textureX = shelfX_;
        image.textureY = shelfY_;
        shelfX_ += image.width + 1;
        shelfHeight_ = std::max(shelfHeight_, image.height);

        std::vector<unsigned char> texels(static_cast<std::size_t>(image.width) * image.height, 0);
        for (const PlacedGlyph& g : placed_)
            SetGlyphTexels(*g.glyph, texels.data(), image.width, g.x - image.left, g.y - image.bottom);
        UploadToTexture(labelTexture_, [&] {
            glTexSubImage2D(GL_TEXTURE_2D, 0, image.textureX, image.textureY, image.width, image.height, GL_ALPHA,
                            GL_UNSIGNED_BYTE, texels.data());
        });
        found = labelImages_.emplace(std::string(text), std::move(image)).first;
    } else if (found->second.glyphs != placed_) {
        // The raster position's fraction put a glyph a pixel off from where
        // it sat in the image.
        return LabelQuad::NotKept;
    }
    const LabelImage& image = found->second;
    constexpr float kScale = 1.0f / static_cast<float>(kLabelTextureSize);
    AppendTexturedQuad(static_cast<float>(baseX + image.left), static_cast<float>(baseY + image.bottom), z, image.width,
                       image.height, image.textureX, image.textureY, kScale, kScale, out);
    return LabelQuad::Added;
}

void CBitmapFont::DrawLabel(float x, float y, float z, std::string_view text) const
{
    if (text.empty() || listBase_ == 0)
        return;
    glRasterPos3f(x, y, z);
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase_);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

}  // namespace corvane
