// The map's GL painter and bitmap font, drawn into an off-screen
// framebuffer: the batched way must give the very pixels of the
// immediate way, and labels must stand where and how the map expects.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <random>
#include <set>
#include <string>

#include "GlCanvas.h"
#include "mapview/MapDrawing.h"
#include "mapview/gl/BitmapFont.h"
#include "mapview/gl/GlMapPainter.h"
#include "mapview/gl/GlStaticGeometry.h"

namespace corvane {
namespace {

using testing::GlCanvas;
using Primitive = MapPainter::Primitive;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

int CountNonBlack(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

int CountDifferences(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Bounding box of the pixels of one colour.
QRect PixelsOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A frame with everything the map draws: long strips broken at random,
// lines far outside the view, single-vertex and zero-length pieces, loops,
// quads of both windings, wide lines, a rotated racetrack, and labels of
// several fonts inside, outside and across the edges, between geometry of
// the same and of other colours.
void DrawScene(MapPainter& painter, int zoom)
{
    std::mt19937 random(1234);
    const double span = 50'000'000.0 / zoom;
    std::uniform_real_distribution<double> coordinate(-span, span);
    std::uniform_int_distribution<int> chance(0, 99);

    painter.Clear();
    painter.SetBackFacesAsOutlines();
    painter.Translate(1'234'567.0 / zoom, -2'345'678.0 / zoom, 0);

    painter.SetColor({45, 45, 45});
    painter.Begin(Primitive::LineStrip);
    for (int i = 0; i < 3000; ++i) {
        if (chance(random) < 5) {
            painter.End();
            painter.Begin(Primitive::LineStrip);
        }
        const int repeat = chance(random) < 3 ? 2 : 1;  // zero-length segments too
        const double x = static_cast<int>(coordinate(random)), y = static_cast<int>(coordinate(random) * 0.7);
        for (int r = 0; r < repeat; ++r)
            painter.Vertex(x, y);
    }
    painter.End();

    painter.SetColor({85, 85, 85});
    for (int m = -6; m <= 6; ++m) {
        painter.Begin(Primitive::LineStrip);
        painter.Vertex(m * 7'500'000.0 / zoom, -90'000'000);
        painter.Vertex(m * 7'500'000.0 / zoom, 90'000'000);
        painter.End();
        painter.Begin(Primitive::LineStrip);
        painter.Vertex(-180'000'000, m * 5'000'000.0 / zoom);
        painter.Vertex(180'000'000, m * 5'000'000.0 / zoom);
        painter.End();
    }

    painter.SetColor({255, 255, 0});
    painter.Begin(Primitive::LineStrip);
    double x = 0, y = 0;
    for (int i = 0; i < 4000; ++i) {
        if (chance(random) < 10) {
            painter.End();
            painter.Begin(Primitive::LineStrip);
        }
        x += coordinate(random) / 40;
        y += coordinate(random) / 40;
        painter.Vertex(static_cast<int>(x), static_cast<int>(y));
    }
    painter.End();

    const MapPainter::FontHandle arial14 = painter.CreateFont("Arial", 14);
    const MapPainter::FontHandle arial12 = painter.CreateFont("Arial", 12);
    const MapPainter::FontHandle gulim9 = painter.CreateFont("굴림", 9);

    // Labels and symbols interleaved in one colour, as the navaid layers do.
    painter.SetColor({255, 0, 0});
    for (int i = 0; i < 300; ++i) {
        const double cx = static_cast<int>(coordinate(random)), cy = static_cast<int>(coordinate(random) * 0.7);
        painter.DrawLabel(arial12, static_cast<float>(cx + 8000), static_cast<float>(cy + 8000), 0, "NDB(338.0 )");
        painter.Begin(Primitive::LineLoop);
        for (int a = 0; a < 360; a += 30) {
            const float rad = static_cast<float>(a * 3.141592 / 180);
            painter.Vertex(static_cast<float>(cx + 500'000.0 / zoom * std::cos(rad)),
                           static_cast<float>(cy + 500'000.0 / zoom * std::sin(rad)));
        }
        painter.End();
    }
    painter.SetColor({86, 206, 255});
    for (int i = 0; i < 400; ++i)
        painter.DrawLabel(arial14, static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)), 0,
                          "RKSS");
    painter.SetColor({255, 255, 0});
    for (int i = 0; i < 200; ++i)
        painter.DrawLabel(gulim9, static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)), 0,
                          "\xB0\xA1\xB3\xAA FIX");

    // A two-vertex loop and a one-vertex loop.
    painter.SetColor({160, 0, 255});
    painter.Begin(Primitive::LineLoop);
    painter.Vertex(-3'000'000.0 / zoom, 1'000'000.0 / zoom);
    painter.Vertex(4'000'000.0 / zoom, 6'000'000.0 / zoom);
    painter.End();
    painter.Begin(Primitive::LineLoop);
    painter.Vertex(0, 0);
    painter.End();

    // Runway outlines: clockwise quads seen from the back, as outlines.
    painter.SetColor(kWhite);
    for (int i = 0; i < 50; ++i) {
        const double qx = coordinate(random), qy = coordinate(random);
        const double w = 3'000'000.0 / zoom, h = 1'000'000.0 / zoom;
        painter.Begin(Primitive::LineLoop);
        painter.Vertex(qx, qy);
        painter.Vertex(qx + w, qy + h);
        painter.Vertex(qx + w + h, qy);
        painter.Vertex(qx + h, qy - h);
        painter.End();
        painter.Begin(Primitive::Quads);
        const bool clockwise = i % 2 == 0;
        painter.Vertex(qx, qy);
        painter.Vertex(clockwise ? qx : qx + w, clockwise ? qy + h : qy);
        painter.Vertex(qx + w, qy + h);
        painter.Vertex(clockwise ? qx + w : qx, clockwise ? qy : qy + h);
        painter.End();
    }

    // Wide paths.
    painter.SetColor({0, 0, 255});
    painter.SetLineWidth(3);
    painter.Begin(Primitive::LineStrip);
    for (int i = 0; i < 30; ++i)
        painter.Vertex(static_cast<int>(coordinate(random)), static_cast<int>(coordinate(random)));
    painter.End();
    painter.SetLineWidth(1);

    // The racetrack under a rotation.
    painter.PushMatrix();
    painter.Translate(2'000'000.0 / zoom, 3'000'000.0 / zoom, 0);
    painter.RotateZ(450 - 137);
    painter.Translate(-4'500'000.0 / zoom, 1'500'000.0 / zoom, 0);
    painter.SetColor({25, 200, 255});
    painter.Begin(Primitive::LineLoop);
    for (int a = 90; a <= 270; a += 20) {
        const float rad = static_cast<float>(a * 0.01745328888888889);
        painter.Vertex(1'500'000.0 / zoom * std::cos(rad), 1'500'000.0 / zoom * std::sin(rad));
    }
    painter.Vertex(0, -1'500'000.0 / zoom);
    painter.Vertex(4'500'000.0 / zoom, -1'500'000.0 / zoom);
    painter.End();
    painter.DrawLabel(arial12, 0, 0, 0, "HOLD");
    painter.PopMatrix();

    // The queried airway: boxes and labels in alternating colours.
    painter.SetLineWidth(2);
    painter.SetColor({128, 255, 128});
    painter.Begin(Primitive::LineStrip);
    for (int i = 0; i < 6; ++i)
        painter.Vertex(i * 5'000'000.0 / zoom - 15'000'000.0 / zoom, (i % 2) * 3'000'000.0 / zoom);
    painter.End();
    for (int i = 0; i < 6; ++i) {
        const double fx = i * 5'000'000.0 / zoom - 15'000'000.0 / zoom, fy = (i % 2) * 3'000'000.0 / zoom;
        const double k = 8192.0 / zoom;
        painter.SetColor(kBlack);
        painter.Begin(Primitive::Quads);
        painter.Vertex(fx - 50 * k, fy - 50 * k);
        painter.Vertex(fx + 600 * k, fy - 50 * k);
        painter.Vertex(fx + 600 * k, fy + 150 * k);
        painter.Vertex(fx - 50 * k, fy + 150 * k);
        painter.End();
        painter.SetColor(kWhite);
        painter.DrawLabel(arial12, static_cast<float>(fx), static_cast<float>(fy), 0, "FIXAB");
        painter.SetColor({180, 0, 0});
        painter.Begin(Primitive::Quads);
        painter.Vertex(fx - 50 * k, fy + 200 * k);
        painter.Vertex(fx + 800 * k, fy + 200 * k);
        painter.Vertex(fx + 800 * k, fy + 460 * k);
        painter.Vertex(fx - 50 * k, fy + 460 * k);
        painter.End();
        painter.SetColor(kWhite);
        painter.DrawLabel(gulim9, static_cast<float>(fx), static_cast<float>(fy + 210 * k), 0, "Y711");
    }
    painter.SetLineWidth(1);
    painter.Flush();
}

class GlPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas_ = std::make_unique<GlCanvas>(kWidth, kHeight);
        ASSERT_TRUE(canvas_->ok()) << "no OpenGL context";
    }
    void TearDown() override
    {
        if (canvas_ && canvas_->ok())
            canvas_->Draw(1, [this] { painter_.ReleaseGlResources(); });
    }

    QImage Frame(int zoom, bool immediate, const std::function<void(MapPainter&)>& scene)
    {
        return canvas_->Draw(zoom, [&] {
            painter_.SetImmediateMode(immediate);
            painter_.BeginFrame();
            scene(painter_);
        });
    }

    std::unique_ptr<GlCanvas> canvas_;
    GlMapPainter painter_;
};

TEST_F(GlPainterTest, BatchedFramesArePixelIdenticalToImmediateFrames)
{
    for (const int zoom : {1, 8, 64, 8192}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const auto scene = [zoom](MapPainter& p) { DrawScene(p, zoom); };
        const QImage immediate = Frame(zoom, true, scene);
        const QImage batched = Frame(zoom, false, scene);
        EXPECT_GT(CountNonBlack(immediate), kWidth * kHeight / 20) << "the scene must really draw";
        EXPECT_EQ(CountDifferences(immediate, batched), 0);
    }
}

// Pixels of distinct colours in a frame.
int CountColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return static_cast<int>(colours.size());
}

void Box(MapPainter& p, double left, double bottom, double right, double top)
{
    p.Begin(Primitive::Quads);
    p.Vertex(left, bottom);
    p.Vertex(right, bottom);
    p.Vertex(right, top);
    p.Vertex(left, top);
    p.End();
}

void Segment(MapPainter& p, double x0, double y0, double x1, double y1)
{
    p.Begin(Primitive::LineStrip);
    p.Vertex(x0, y0);
    p.Vertex(x1, y1);
    p.End();
}

// Scenes whose later calls paint over earlier ones of other colours, where
// the batched way draws a colour's calls together and only the order of the
// calls says which colour a pixel ends up with.
struct OverlapCase {
    const char* name;
    void (*draw)(MapPainter& p, double s);  // s: map units per pixel
};

const OverlapCase kOverlapCases[] = {
    {"box over label over box, the colours coming back",
     [](MapPainter& p, double s) {
         const auto font = p.CreateFont("Arial", 12);
         const auto korean = p.CreateFont("굴림", 11);
         const Rgb colours[] = {{0, 0, 0}, {255, 255, 255}, {180, 0, 0}, {255, 255, 255}};
         for (int i = 0; i < 40; ++i) {
             // Each fix a few pixels from the last: boxes and labels overlap.
             const double x = (-150 + (i % 10) * 17) * s, y = (-100 + (i / 10) * 9 + (i % 3) * 3) * s;
             p.SetColor(colours[0]);
             Box(p, x - 3 * s, y - 3 * s, x + 40 * s, y + 10 * s);
             p.SetColor(colours[1]);
             p.DrawLabel(font, static_cast<float>(x), static_cast<float>(y), 0, "KAKSO");
             p.SetColor(colours[2]);
             Box(p, x + 10 * s, y + 4 * s, x + 55 * s, y + 16 * s);
             p.SetColor(colours[3]);
             p.DrawLabel(korean, static_cast<float>(x + 12 * s), static_cast<float>(y + 5 * s), 0, "Y711");
         }
     }},
    {"racetrack under its own matrix between paths of other colours",
     [](MapPainter& p, double s) {
         const auto font = p.CreateFont("Arial", 12);
         for (int k = 0; k < 3; ++k) {
             p.SetColor({0, 0, 255});
             p.SetLineWidth(3);
             Segment(p, -180 * s, (k * 30 - 40) * s, 180 * s, (40 - k * 30) * s);
             p.PushMatrix();
             p.Translate((k * 40 - 40) * s, 0, 0);
             p.RotateZ(450 - 137 + k * 50);
             p.Translate(-45 * s, 15 * s, 0);
             p.SetColor({25, 200, 255});
             p.Begin(Primitive::LineLoop);
             for (int a = 90; a <= 270; a += 20)
                 p.Vertex(15 * s * std::cos(a * 0.0174533), 15 * s * std::sin(a * 0.0174533));
             p.Vertex(45 * s, -15 * s);
             p.End();
             p.DrawLabel(font, 0, 0, 0, "HOLD");
             p.PopMatrix();
             p.SetColor({255, 0, 255});
             Segment(p, (k * 40 - 60) * s, -100 * s, (k * 40 - 20) * s, 100 * s);
             p.SetLineWidth(1);
         }
     }},
    {"wide lines over thin lines over wide lines",
     [](MapPainter& p, double s) {
         for (int i = 0; i < 30; ++i) {
             const double a = i * 0.21;
             p.SetColor(i % 2 ? Rgb{255, 255, 0} : Rgb{0, 255, 0});
             p.SetLineWidth(i % 3 == 0 ? 1 : static_cast<float>(i % 3 + 1));
             Segment(p, -150 * s * std::cos(a), -120 * s * std::sin(a), 150 * s * std::cos(a), 120 * s * std::sin(a));
         }
         p.SetLineWidth(1);
     }},
    {"labels on boxes on labels of the same colours",
     [](MapPainter& p, double s) {
         const auto font = p.CreateFont("Arial", 14);
         for (int i = 0; i < 60; ++i) {
             const double x = (-170 + (i % 12) * 27) * s, y = (-120 + (i / 12) * 45) * s;
             p.SetColor(i % 2 ? Rgb{86, 206, 255} : Rgb{150, 150, 150});
             p.DrawLabel(font, static_cast<float>(x), static_cast<float>(y), 0, "RKSS");
             p.SetColor(i % 3 ? Rgb{0, 0, 0} : Rgb{180, 0, 0});
             Box(p, x + 6 * s, y - 2 * s, x + 20 * s, y + 6 * s);
             p.SetColor(i % 2 ? Rgb{150, 150, 150} : Rgb{86, 206, 255});
             p.DrawLabel(font, static_cast<float>(x + 4 * s), static_cast<float>(y + 3 * s), 0, "RJAA");
         }
     }},
    {"more changes of colour than the depth buffer has room for",
     [](MapPainter& p, double s) {
         // Small quads, each covering part of the ones before.
         for (int i = 0; i < 70'000; ++i) {
             p.SetColor(i % 3 == 0 ? Rgb{0, 200, 0} : i % 3 == 1 ? Rgb{200, 0, 200} : Rgb{0, 0, 200});
             Box(p, (-6 + i % 7) * s, (-4 + i % 5) * s, (1 + i % 11) * s, (3 + i % 4) * s);
         }
         p.SetColor({255, 0, 0});
         Box(p, -2 * s, -2 * s, 2 * s, 2 * s);
     }},
};

TEST_F(GlPainterTest, LaterCallsOfOtherColoursWinAsInTheOrderOfTheCalls)
{
    for (const OverlapCase& overlap : kOverlapCases) {
        SCOPED_TRACE(overlap.name);
        for (const int zoom : {8, 8192}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom));
            const auto scene = [&](MapPainter& p) {
                p.Clear();
                p.SetBackFacesAsOutlines();
                p.Translate(127'000'000.0, 37'000'000.0, 0);
                p.PushMatrix();
                p.Translate(-127'000'000.0, -37'000'000.0, 0);
                overlap.draw(p, GlCanvas::Scale(zoom));
                p.PopMatrix();
                p.Flush();
            };
            const QImage immediate = Frame(zoom, true, scene);
            const QImage batched = Frame(zoom, false, scene);
            EXPECT_TRUE(painter_.DepthOrderedThisFrame()) << "the canvas has a depth buffer";
            EXPECT_GE(CountColours(immediate), 3) << "the scene must really overlap colours";
            EXPECT_EQ(CountDifferences(immediate, batched), 0);
        }
    }
}

// The overlays drawn on a kept picture whose depth buffer still holds the
// units of the frame before.
TEST_F(GlPainterTest, UnitsOfAFrameWithoutClearDrawOverWhatIsThere)
{
    const double s = GlCanvas::Scale(1);
    const auto scene = [&](MapPainter& p, bool clear) {
        if (clear)
            p.Clear();
        p.SetBackFacesAsOutlines();
        for (int i = 0; i < 20; ++i) {
            p.SetColor(clear ? Rgb{0, 0, 255} : Rgb{255, 255, 0});
            Box(p, (i * 9 - 100) * s, -50 * s, (i * 9 - 60) * s, 50 * s);
        }
        p.Flush();
    };
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "batched");
        canvas_->Draw(1, [&] {
            painter_.SetImmediateMode(immediate);
            painter_.BeginFrame();
            scene(painter_, true);
        });
        const QImage image = Frame(1, immediate, [&](MapPainter& p) { scene(p, false); });
        // The yellow boxes of the second frame cover the blue ones.
        EXPECT_EQ(image.pixel(200 + 0, 150), qRgb(255, 255, 0));
        EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 255)), QRect());
    }
}

// A frame leaves GL's colour and line width as its last calls set them,
// also when nothing is drawn after them: the next frame of the immediate
// way starts from that state.
TEST_F(GlPainterTest, FrameLeavesTheColourAndWidthOfItsLastCalls)
{
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "batched");
        std::array<float, 4> colour{};
        float width = 0;
        Frame(1, immediate, [&](MapPainter& p) {
            p.Clear();
            p.SetColor({0, 255, 0});
            p.SetLineWidth(2);
            Segment(p, 0, 0, 1'000'000, 1'000'000);
            p.SetColor({255, 0, 255});
            p.SetLineWidth(3);
            p.Flush();
            glGetFloatv(GL_CURRENT_COLOR, colour.data());
            glGetFloatv(GL_LINE_WIDTH, &width);
        });
        EXPECT_EQ(colour[0], 1.0f);
        EXPECT_EQ(colour[1], 0.0f);
        EXPECT_EQ(colour[2], 1.0f);
        EXPECT_EQ(width, 3.0f);
        canvas_->Draw(1, [] { glLineWidth(1); });
    }
}

// An error some earlier GL call left pending is not the glyph texture's:
// the font still gets its texture (else every label of it is a bitmap).
TEST_F(GlPainterTest, GlyphTextureIsMadeAlsoAfterAnEarlierGlError)
{
    canvas_->Draw(1, [] {
        CBitmapFont font("굴림", 9);
        ASSERT_NE(font.ListBase(), 0u);
        glEnable(0x7FFF);  // not a capability: GL_INVALID_ENUM stays pending
        EXPECT_NE(font.AtlasTexture(), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    });
}

// Labels drawn from the glyph texture must cover the very pixels the
// bitmaps cover: every byte value of every font, anchors stepping by
// fractions of a pixel (where rounding the raster position decides the
// pixel), under the map's large pan translation and under a rotation, at
// every zoom the map has.
TEST_F(GlPainterTest, TexturedLabelsCoverThePixelsOfTheBitmaps)
{
    std::string everyByte;
    for (int code = 1; code < 256; ++code)
        everyByte.push_back(static_cast<char>(code));
    for (const int zoom : {1, 8, 64, 8192}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const auto scene = [&](MapPainter& p) {
            p.Clear();
            const MapPainter::FontHandle fonts[] = {p.CreateFont("Arial", 14), p.CreateFont("Arial", 12),
                                                    p.CreateFont("굴림", 9)};
            // A model unit in pixels at this zoom, from the projection.
            const double unit = 2.0 / (ProjectionMatrix(*ComputeProjection(kWidth, kHeight, zoom))[0] * kWidth);
            p.PushMatrix();
            p.Translate(-127'000'000.0, -37'000'000.0, 0);
            const Rgb colours[] = {{255, 255, 255}, {255, 0, 0}, {86, 206, 255}};
            for (int row = 0; row < 40; ++row) {
                for (int column = 0; column < 3; ++column) {
                    const int step = row * 3 + column;
                    p.SetColor(colours[step % 3]);
                    // Sevenths of a pixel plus a hair, on both axes.
                    const double dx = (step % 7) / 7.0 + (step % 2 ? 1e-5 : -1e-5);
                    const double dy = (step % 5) / 5.0 + (step % 3 ? 2e-5 : 0.0);
                    const double x = 127'000'000.0 + (-190 + column * 130 + dx) * unit;
                    const double y = 37'000'000.0 + (-140 + row * 7 + dy) * unit;
                    const std::string text = everyByte.substr(static_cast<std::size_t>(step * 7) % 240, 16);
                    p.DrawLabel(fonts[step % 3], static_cast<float>(x), static_cast<float>(y), 0, text);
                }
            }
            p.PopMatrix();
            p.PushMatrix();
            p.Translate(30 * unit, 20 * unit, 0);
            p.RotateZ(450 - 137);
            p.SetColor({25, 200, 255});
            for (int i = 0; i < 20; ++i)
                p.DrawLabel(fonts[i % 3], static_cast<float>(i * 3.3 * unit), static_cast<float>(i * 1.7 * unit), 0,
                            everyByte.substr(static_cast<std::size_t>(i * 11), 12));
            p.PopMatrix();
            p.Flush();
        };
        const QImage immediate = Frame(zoom, true, scene);
        const QImage batched = Frame(zoom, false, scene);
        EXPECT_GT(CountNonBlack(immediate), kWidth * kHeight / 20) << "the labels must really draw";
        EXPECT_EQ(CountDifferences(immediate, batched), 0);
    }
}

// Labels drawn whole from kept images: thousands of distinct names (more
// than one label texture holds, so it is refilled within the frame), then
// the same names again, and again fractions of a pixel further (the
// images made for one sub-pixel position serve the others): every frame
// has the pixels of the bitmaps.
TEST_F(GlPainterTest, WholeLabelImagesGiveThePixelsOfTheBitmapsAlsoWhenRefilledOrReused)
{
    const int zoom = 64;
    const double unit = 2.0 / (ProjectionMatrix(*ComputeProjection(kWidth, kHeight, zoom))[0] * kWidth);
    const auto scene = [&](double shift) {
        return [&, shift](MapPainter& p) {
            p.Clear();
            const MapPainter::FontHandle fonts[] = {p.CreateFont("Arial", 14), p.CreateFont("굴림", 9)};
            p.PushMatrix();
            p.Translate(-127'000'000.0, -37'000'000.0, 0);
            const Rgb colours[] = {{255, 255, 255}, {255, 0, 0}};
            for (int i = 0; i < 12'000; ++i) {
                p.SetColor(colours[i % 2]);
                std::string name = "KM";
                for (int k = i; k > 0 || name.size() < 8; k /= 26)
                    name.push_back(static_cast<char>('A' + k % 26));
                const double x = 127'000'000.0 + (-250 + (i * 37) % 500 + (i % 9) / 9.0 + shift) * unit;
                const double y = 37'000'000.0 + (-190 + (i * 13) % 380 + (i % 4) / 4.0 + shift / 3) * unit;
                p.DrawLabel(fonts[i % 2], static_cast<float>(x), static_cast<float>(y), 0, name);
            }
            p.PopMatrix();
            p.Flush();
        };
    };
    for (const double shift : {0.0, 0.0, 0.37, 0.71}) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        const QImage immediate = Frame(zoom, true, scene(shift));
        const QImage batched = Frame(zoom, false, scene(shift));
        EXPECT_GT(CountNonBlack(immediate), kWidth * kHeight / 20) << "the labels must really draw";
        EXPECT_EQ(CountDifferences(immediate, batched), 0);
        EXPECT_GT(painter_.WholeLabelsThisFrame(), 2'000);
        EXPECT_GT(painter_.LabelTextureRefillsThisFrame(), 0);
    }
}

TEST_F(GlPainterTest, BatchedWayDropsLabelsOutsideTheViewBeforeGl)
{
    const auto scene = [](MapPainter& p) {
        p.Clear();
        const auto font = p.CreateFont("Arial", 12);
        p.SetColor(kWhite);
        p.DrawLabel(font, 0, 0, 0, "IN");                // centre
        p.DrawLabel(font, -40'000'000, 0, 0, "LEFT");    // 222 px left of centre: outside
        p.DrawLabel(font, 0, 30'000'000, 0, "TOP");      // outside
        p.DrawLabel(font, 35'000'000, -26'000'000, 0, "CORNER");  // inside, near the corner
        p.Flush();
    };
    Frame(1, false, scene);
    EXPECT_EQ(painter_.LabelsDrawnThisFrame(), 2);
    Frame(1, true, scene);
    EXPECT_EQ(painter_.LabelsDrawnThisFrame(), 4);
}

TEST_F(GlPainterTest, LabelStandsOnTheBaselineRightOfItsAnchorInTheCurrentColour)
{
    const Rgb cyan{86, 206, 255};
    for (const bool immediate : {true, false}) {
        const QImage image = Frame(1, immediate, [&](MapPainter& p) {
            p.Clear();
            const auto font = p.CreateFont("Arial", 14);
            p.SetColor(cyan);
            p.DrawLabel(font, 0, 0, 0, "HHHH");
            p.Flush();
        });
        const QRect box = PixelsOf(image, qRgb(cyan.r, cyan.g, cyan.b));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(CountNonBlack(image), [&] {
            int n = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    n += image.pixel(x, y) == qRgb(cyan.r, cyan.g, cyan.b);
            return n;
        }()) << "every drawn pixel has the label's colour";
        // Anchor at pixel (200, 150): the text runs right of it and stands
        // on the row of the anchor.
        EXPECT_GE(box.left(), 200);
        EXPECT_LE(box.left(), 202);
        EXPECT_GT(box.right(), 200 + 25);
        EXPECT_EQ(box.bottom(), 149);
        EXPECT_GE(box.height(), 8);  // cap height of a 14-pixel cell
        EXPECT_LE(box.height(), 11);
    }
}

// Rows of one column that have the colour.
int RowsOfColour(const QImage& image, int column, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += (image.pixel(column, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// On a high-density screen (two device pixels a logical one) the map's
// labels and lines came out at half their logical size: the painter drew
// them in device pixels. Lines, the width before any is set, and label
// glyphs now scale with the ratio; at ratio 1 nothing changes.
TEST_F(GlPainterTest, PixelRatioScalesLineWidthsAndLabelsToTheirLogicalSize)
{
    const Rgb cyan{86, 206, 255};
    const Rgb blue{0, 0, 255};
    const Rgb grey{85, 85, 85};
    const auto scene = [&](MapPainter& p) {
        p.Clear();
        // A line before any width is set, then lines of width 1 and 3.
        p.SetColor(grey);
        p.Begin(Primitive::LineStrip);
        p.Vertex(-30'000'000, -20'000'000);
        p.Vertex(-10'000'000, -20'000'000);
        p.End();
        p.SetColor(blue);
        p.SetLineWidth(3);
        p.Begin(Primitive::LineStrip);
        p.Vertex(-30'000'000, -15'000'000);
        p.Vertex(-10'000'000, -15'000'000);
        p.End();
        p.SetLineWidth(1);
        p.SetColor({255, 255, 0});
        p.Begin(Primitive::LineStrip);
        p.Vertex(-30'000'000, -10'000'000);
        p.Vertex(-10'000'000, -10'000'000);
        p.End();
        const auto font = p.CreateFont("Arial", 14);
        p.SetColor(cyan);
        p.DrawLabel(font, 0, 0, 0, "HHHH");
        p.Flush();
    };
    struct Case {
        double ratio;
        int greyRows, blueRows, yellowRows;
    };
    const Case cases[] = {{1.0, 1, 3, 1}, {2.0, 2, 6, 2}, {1.0, 1, 3, 1}};
    QRect labelAtOne;
    QImage firstAtOne;
    for (const Case& c : cases) {
        for (const bool immediate : {true, false}) {
            SCOPED_TRACE(std::to_string(c.ratio) + (immediate ? " immediate" : " batched"));
            painter_.SetPixelRatio(c.ratio);
            const QImage image = Frame(1, immediate, scene);
            const int column = static_cast<int>(canvas_->PixelOf(-20'000'000, 0, 1).x());
            EXPECT_EQ(RowsOfColour(image, column, qRgb(grey.r, grey.g, grey.b)), c.greyRows);
            EXPECT_EQ(RowsOfColour(image, column, qRgb(blue.r, blue.g, blue.b)), c.blueRows);
            EXPECT_EQ(RowsOfColour(image, column, qRgb(255, 255, 0)), c.yellowRows);
            const QRect label = PixelsOf(image, qRgb(cyan.r, cyan.g, cyan.b));
            ASSERT_FALSE(label.isEmpty());
            if (c.ratio == 1.0) {
                if (labelAtOne.isNull()) {
                    labelAtOne = label;
                    firstAtOne = image;
                }
                // Back at ratio 1 the very same pixels as before.
                EXPECT_EQ(CountDifferences(image, firstAtOne), 0);
                continue;
            }
            // Twice the logical size, from the same anchor and baseline.
            EXPECT_NEAR(label.height(), 2 * labelAtOne.height(), 2);
            EXPECT_NEAR(label.width(), 2 * labelAtOne.width(), 4);
            EXPECT_EQ(label.bottom(), labelAtOne.bottom());
            EXPECT_NEAR(label.left(), labelAtOne.left(), 2);
        }
    }
}

TEST_F(GlPainterTest, LabelAnchoredJustOutsideTheLeftEdgeIsNotDrawn)
{
    const double s = GlCanvas::Scale(1);
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "batched");
        // Half a pixel beyond the left edge: the text would reach far into
        // the window, but a label lives by its anchor.
        const QImage outside = Frame(1, immediate, [&](MapPainter& p) {
            p.Clear();
            const auto font = p.CreateFont("Arial", 14);
            p.SetColor(kWhite);
            p.DrawLabel(font, static_cast<float>(-(kWidth / 2 + 0.5) * s), 0, 0, "WWWWWWWW");
            p.Flush();
        });
        EXPECT_EQ(CountNonBlack(outside), 0);
        const QImage inside = Frame(1, immediate, [&](MapPainter& p) {
            p.Clear();
            const auto font = p.CreateFont("Arial", 14);
            p.SetColor(kWhite);
            p.DrawLabel(font, static_cast<float>(-(kWidth / 2 - 0.5) * s), 0, 0, "WWWWWWWW");
            p.Flush();
        });
        EXPECT_GT(CountNonBlack(inside), 50);
        EXPECT_LE(PixelsOf(inside, qRgb(255, 255, 255)).left(), 2);
    }
}

TEST_F(GlPainterTest, BytesAboveAsciiDrawTheirWindows1252Glyphs)
{
    const auto draw = [&](const std::string& text, const char* face) {
        return Frame(1, false, [&](MapPainter& p) {
            p.Clear();
            const auto font = p.CreateFont(face, 14);
            p.SetColor(kWhite);
            p.DrawLabel(font, 0, 0, 0, text);
            p.Flush();
        });
    };
    const QImage e = draw("E", "Arial");
    const QImage eAcute = draw("\xC9", "Arial");  // É
    const QImage euro = draw("\x80", "Arial");    // €
    EXPECT_GT(CountNonBlack(eAcute), CountNonBlack(e)) << "the accent adds pixels above the E";
    EXPECT_EQ(PixelsOf(eAcute, qRgb(255, 255, 255)).bottom(), PixelsOf(e, qRgb(255, 255, 255)).bottom());
    EXPECT_LT(PixelsOf(eAcute, qRgb(255, 255, 255)).top(), PixelsOf(e, qRgb(255, 255, 255)).top());
    EXPECT_GT(CountNonBlack(euro), 10);
    // A two-byte Korean name is two single-byte glyphs, also in the Korean face.
    const QImage two = draw("\xB0\xA1", "굴림");
    const QImage first = draw("\xB0", "굴림");
    EXPECT_GT(CountNonBlack(first), 0);
    EXPECT_GT(PixelsOf(two, qRgb(255, 255, 255)).right(), PixelsOf(first, qRgb(255, 255, 255)).right());
}

TEST_F(GlPainterTest, FontWithoutFaceDrawsNothingAndFontsAreKeptPerFaceAndHeight)
{
    QImage image = Frame(1, false, [&](MapPainter& p) {
        p.Clear();
        const auto none = p.CreateFont("", 12);
        EXPECT_EQ(none, 0);
        p.SetColor(kWhite);
        p.DrawLabel(none, 0, 0, 0, "TEXT");
        EXPECT_EQ(p.CreateFont("Arial", 12), p.CreateFont("Arial", 12));
        EXPECT_NE(p.CreateFont("Arial", 12), p.CreateFont("Arial", 13));
        EXPECT_NE(p.CreateFont("Arial", 12), p.CreateFont("굴림", 12));
        p.Flush();
    });
    EXPECT_EQ(CountNonBlack(image), 0);
    // An empty text draws nothing either.
    image = Frame(1, true, [&](MapPainter& p) {
        p.Clear();
        p.SetColor(kWhite);
        p.DrawLabel(p.CreateFont("Arial", 12), 0, 0, 0, "");
        p.Flush();
    });
    EXPECT_EQ(CountNonBlack(image), 0);
}

TEST_F(GlPainterTest, FrontFacingQuadsAreFilledBackFacingOnesOutlined)
{
    const double s = GlCanvas::Scale(1);
    for (const bool immediate : {true, false}) {
        const QImage image = Frame(1, immediate, [&](MapPainter& p) {
            p.Clear();
            p.SetBackFacesAsOutlines();
            p.SetColor(kWhite);
            // Counter-clockwise, left of centre: filled.
            p.Begin(Primitive::Quads);
            p.Vertex(-100 * s, -20 * s);
            p.Vertex(-60 * s, -20 * s);
            p.Vertex(-60 * s, 20 * s);
            p.Vertex(-100 * s, 20 * s);
            p.End();
            // Clockwise, right of centre: outline only.
            p.Begin(Primitive::Quads);
            p.Vertex(60 * s, -20 * s);
            p.Vertex(60 * s, 20 * s);
            p.Vertex(100 * s, 20 * s);
            p.Vertex(100 * s, -20 * s);
            p.End();
            p.Flush();
        });
        EXPECT_EQ(image.pixel(200 - 80, 150), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(200 + 80, 150), qRgb(0, 0, 0));
        // The outline's left edge lies on the boundary of columns 259 and 260.
        EXPECT_TRUE(image.pixel(200 + 59, 150) == qRgb(255, 255, 255) ||
                    image.pixel(200 + 60, 150) == qRgb(255, 255, 255));
    }
}

// A world for the kept static geometry: every static layer, strips that run
// across tiles and far off the view, repeated and zero-length segments,
// never-filled table entries, and navaids, airports and fixes with labels.
std::unique_ptr<NavigationStore> StaticWorld(GeoPoint centre)
{
    auto store = std::make_unique<NavigationStore>();
    NavigationDatabase& db = store->database;
    std::mt19937 random(99);
    std::uniform_int_distribution<int32_t> near(-20'000'000, 20'000'000);
    std::uniform_int_distribution<int32_t> far(-170'000'000, 170'000'000);
    std::uniform_int_distribution<int> chance(0, 99);
    const auto around = [&](int32_t spread) {
        return GeoPoint{centre.x + near(random) / spread, centre.y + near(random) / spread};
    };
    // Strips walk in small steps, as coastlines and airways do, some of
    // them far from the view and across the whole map.
    std::uniform_int_distribution<int32_t> step(-300'000, 300'000);
    GeoPoint walk = centre;
    for (std::size_t i = 0; i < 6'000; ++i) {
        const bool start = i % 300 == 0;
        db.coastlinePens[i] = start ? 0 : 1;
        if (start)
            walk = i % 900 == 0 ? GeoPoint{far(random), far(random) / 2} : around(1);
        else if (chance(random) >= 3)  // else a zero-length segment
            walk = {walk.x + step(random), walk.y + step(random)};
        db.coastlinePoints[i] = walk;
    }
    for (std::size_t i = 0; i < 4'000; ++i) {
        db.airwaySequence[i] = static_cast<int32_t>(i % 20 + 1);
        walk = i % 20 == 0 ? around(1) : GeoPoint{walk.x + 5 * step(random), walk.y + 5 * step(random)};
        db.airwayFixPositions[i] = i % 400 == 7 ? GeoPoint{far(random), far(random) / 2} : walk;
        db.airwayFixNames[i] = "FX" + std::to_string(i % 97);
    }
    // The same airway twice: its segments repeat.
    for (std::size_t i = 4'000; i < 4'040; ++i) {
        db.airwaySequence[i] = db.airwaySequence[i - 40];
        db.airwayFixPositions[i] = db.airwayFixPositions[i - 40];
    }
    for (std::size_t i = 0; i < 500; ++i) {
        db.airportIcaos[i] = "K" + std::to_string(i);
        db.airportPositions[i] = around(1);
    }
    for (std::size_t i = 0; i < 300; ++i) {
        db.ndbIdents[i] = "N" + std::to_string(i);
        db.ndbFrequencies[i] = "350.00";
        db.ndbPositions[i] = around(3);
        db.vorIdents[i] = "V" + std::to_string(i);
        db.vorFrequencies[i] = "116.80";
        db.vorPositions[i] = around(3);
    }
    for (std::size_t i = 0; i < 400; ++i) {
        const GeoPoint c = around(4);
        db.cachedOutlines[i] = {{c, {c.x + 30'000, c.y + 10'000}, {c.x + 30'400, c.y + 9'000}, {c.x + 400, c.y - 1'000}}};
    }
    for (std::size_t i = 0; i < 200; ++i) {
        const GeoPoint c = around(4);
        db.cachedIlsTriangles[i] = {c, {c.x + 100'000, c.y - 8'000}, {c.x + 100'000, c.y + 8'000}};
    }
    MapViewState& view = store->view;
    view.showFixNames = view.showAirways = view.showIcaoCodes = view.showGrid = view.showRunways = 1;
    view.showVorFrequencies = view.showNdbFrequencies = 1;
    view.clientWidth = kWidth;
    view.clientHeight = kHeight;
    view.panX = -centre.x;
    view.panY = -centre.y;
    return store;
}

// Geometry kept in buffer objects, tiled and culled to the view, must give
// the pixels of every primitive sent one by one, at every zoom of the map,
// and a frame close in must leave most of it out.
TEST_F(GlPainterTest, KeptStaticGeometryGivesThePixelsOfTheImmediateWay)
{
    const GeoPoint centre{127'000'000, 37'000'000};
    const auto store = StaticWorld(centre);
    const std::array<LegLine, kProcedurePoints> noLegs{};
    GlStaticGeometry kept;
    kept.Build(store->database);
    // The never-filled entries of the navaid tables all draw one symbol
    // round 0,0: kept once.
    EXPECT_EQ(kept.SegmentsKept(StaticLayer::NdbSymbols), 301u * 12);
    EXPECT_EQ(kept.SegmentsKept(StaticLayer::VorSymbols), 301u * 6);
    EXPECT_EQ(kept.SegmentsKept(StaticLayer::RunwayOutlines), 400u * 4);
    std::size_t total = 0;
    for (const StaticLayer layer : kStaticLayers)
        total += kept.SegmentsKept(layer);
    for (const int zoom : {1, 8, 64, 8192}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        store->view.zoom = zoom;
        // Zoom 1 on the map's middle, where the symbols round 0,0 show.
        store->view.panX = zoom == 1 ? 0 : -centre.x;
        store->view.panY = zoom == 1 ? 0 : -centre.y;
        const MapScene scene = SceneOf(*store, noLegs);
        const QImage immediate = Frame(zoom, true, [&](MapPainter& p) { DrawMap(scene, p); });
        const std::optional<MapRect> visible = Viewport::FromState(store->view).LabelCullRect();
        const QImage batched = Frame(zoom, false, [&](MapPainter& p) {
            kept.SetVisibleArea(visible);
            DrawMap(scene, p, visible, &kept);
        });
        EXPECT_GT(CountNonBlack(immediate), 500) << "the world must really draw";
        EXPECT_EQ(CountDifferences(immediate, batched), 0);
        if (zoom >= 64) {
            EXPECT_LT(kept.SegmentsDrawn(), total / 4) << "tiles outside the view are left out";
        }
    }
    canvas_->Draw(1, [&] { kept.ReleaseGlResources(); });
}

}  // namespace
}  // namespace corvane
