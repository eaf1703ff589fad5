#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

// A label font as 256 OpenGL display lists, one glyph bitmap per byte
// value. Bytes are drawn one glyph each, so a two-byte Korean name shows as
// two single-byte glyphs: bytes above 127 are the Windows-1252 characters
// of that code, as the map has always shown them.
//
// The glyphs are rasterised with Qt from the named face at the given cell
// height (ascent plus descent, in pixels), without anti-aliasing, and
// stored as glBitmap calls that advance the raster position by the glyph's
// width. "Arial" and "굴림" are taken from the metric-compatible fonts of
// the system (Liberation Sans, NanumGothic).
//
// Construction and destruction need the GL context current. A font that
// cannot be built (no face name, no display lists) has list base 0 and
// draws nothing.
class CBitmapFont {
public:
    CBitmapFont(std::string_view face, int height);
    virtual ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // Writes text with its first glyph's origin at the model position: the
    // colour current now becomes the text's colour. An empty text, or an
    // anchor outside the view volume, draws nothing.
    void DrawLabel(float x, float y, float z, std::string_view text) const;

    unsigned ListBase() const { return listBase_; }
    // The cell height the font was made for, in pixels.
    int CellHeight() const { return height_; }

    // The same glyphs as one texture (alpha 1 where a glyph bit is set),
    // made on first use; 0 when it could not be made. Context current.
    unsigned AtlasTexture();

    // Appends the textured quads of text written from the window position
    // (rasterX, rasterY), as glBitmap would place each glyph from that
    // raster position: four vertices per drawn glyph, each x, y (window
    // pixels, glyph corners on whole pixels), the given z, and s, t (atlas
    // texels scaled to 0..1). The raster position arithmetic is single
    // precision, as GL keeps it.
    void AppendGlyphQuads(float rasterX, float rasterY, float z, std::string_view text, std::vector<float>& out);

    // Whole labels kept as images in a second texture (made on first use),
    // so that a label is one quad: the union of its glyph quads' pixels,
    // from the same bitmaps. AppendLabelQuad appends that quad (x, y, z,
    // s, t four times, as AppendGlyphQuads does) when text's glyphs land
    // where they landed when its image was made; a text met for the first
    // time gets its image. NotKept: the caller draws glyph quads instead.
    // TextureFull: there is no room; the caller draws what uses the texture
    // so far, calls ClearLabelImages and tries again. Only for texts whose
    // glyphs all have pixels. Context current.
    enum class LabelQuad { Added, NotKept, TextureFull };
    LabelQuad AppendLabelQuad(float rasterX, float rasterY, float z, std::string_view text, std::vector<float>& out);
    unsigned LabelTexture() const { return labelTexture_; }
    void ClearLabelImages();

    // Whether every glyph of text has pixels. The driver's own path for
    // lists of bitmaps does not move the raster position over an empty
    // glyph (a space) the way the glyph quads would, so texts with one are
    // left to the bitmaps.
    bool AllGlyphsHavePixels(std::string_view text) const
    {
        for (const char c : text)
            if (glyphs_[static_cast<unsigned char>(c)].width <= 0)
                return false;
        return true;
    }

    struct Glyph {
        int width = 0;
        int height = 0;
        float xorig = 0;
        float yorig = 0;
        float advance = 0;
        int atlasX = 0;  // lower-left texel of the glyph in the atlas
        int atlasY = 0;
        std::vector<unsigned char> bits;  // rows bottom-up, MSB first, byte-aligned rows
    };

    // The installed family used for a face name the map asks for.
    static std::string InstalledFamily(std::string_view face);

private:
    unsigned listBase_ = 0;
    int height_ = 0;
    std::array<Glyph, 256> glyphs_{};
    unsigned atlas_ = 0;
    bool atlasTried_ = false;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;

    // A glyph of a text with pixels, and where its lower-left corner lands.
    struct PlacedGlyph {
        int x = 0;
        int y = 0;
        const Glyph* glyph = nullptr;
        friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
    };
    // A kept label image: where its glyphs sit relative to the first
    // one's corner, and its place in the label texture.
    struct LabelImage {
        std::vector<PlacedGlyph> glyphs;  // corners less the first one's
        int left = 0;                     // the image's corner less the first glyph's
        int bottom = 0;
        int width = 0;
        int height = 0;
        int textureX = 0;
        int textureY = 0;
    };
    // Where each glyph of text with pixels lands from the raster position,
    // as glBitmap puts it.
    void PlaceGlyphs(float rasterX, float rasterY, std::string_view text, std::vector<PlacedGlyph>& placed) const;
    bool MakeLabelTexture();
    // Sets the texels of the glyph's set bits (255) in an image of
    // rowLength texels a row, its lower-left corner at (x, y).
    static void SetGlyphTexels(const Glyph& glyph, unsigned char* texels, int rowLength, int x, int y);
    unsigned labelTexture_ = 0;
    bool labelTextureTried_ = false;
    std::unordered_map<std::string, LabelImage> labelImages_;
    int shelfX_ = 1;       // the next free texel of the current shelf
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    std::vector<PlacedGlyph> placed_;  // scratch
};

}  // namespace corvane
