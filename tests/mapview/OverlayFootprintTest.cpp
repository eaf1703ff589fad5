// The footprints a repaint after a plan change is cut from: rectangles
// that hold what a layer can draw, digests that change exactly when its
// pixels can, and the choice of layers to draw again.
#include "mapview/OverlayFootprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

// Two colours that differ, so a layer's footprint can be compared when only the colour it draws in
// changes.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Map units are window pixels: a 200 x 100 window showing x 0..200, y 0..100.
FootprintPainter Painter(double pixelRatio = 1.0)
{
    // The map spans 200 / pixelRatio by 100 / pixelRatio units across a 200 x 100 window, so each
    // map unit covers pixelRatio device pixels. At ratio 2, map x 25 lands on device x 50.
    Projection projection;
    projection.left = 0;
    projection.right = 200 / pixelRatio;
    projection.bottom = 0;
    projection.top = 100 / pixelRatio;
    return FootprintPainter(projection, 200, 100, pixelRatio);
}

// Draws one segment from (x0, y0) to (x1, y1) as a two-vertex line strip, with Begin, both Vertex
// calls and End in that order.
void Line(MapPainter& painter, double x0, double y0, double x1, double y1)
{
    painter.Begin(MapPainter::Primitive::LineStrip);
    painter.Vertex(x0, y0);
    painter.Vertex(x1, y1);
    painter.End();
}

TEST(OverlayFootprint, BoundsHoldLinesWithTheirWidthAndLabelsWithTheirText)
{
    FootprintPainter painter = Painter();
    painter.BeginLayer();
    painter.SetLineWidth(3);
    Line(painter, 50, 40, 60, 45);
    // The low edges are 50 - 3 - 2 = 45 and 40 - 3 - 2 = 35. The high edges, 66 and 51, sit one
    // past 60 + 5 and 45 + 5.
    const PixelRect line = painter.EndLayer().bounds;
    // Ends at 50..60 and 40..45, widened by the width and two pixels.
    EXPECT_EQ(line, (PixelRect{45, 35, 66, 51}));

    painter.BeginLayer();
    painter.Translate(10, 0, 0);  // labels follow the matrix
    const MapPainter::FontHandle font = painter.CreateFont("Arial", 8);
    painter.DrawLabel(font, 100, 50, 0, "ABC");
    const PixelRect label = painter.EndLayer().bounds;
    // These checks only bound the rectangle from outside. The anchor, translated to x 110, is
    // padded by 16, twice the font height of 8.
    EXPECT_LE(label.x0, 110 - 16);
    EXPECT_GE(label.x1, 110 + 3 * 16 + 16);  // each byte up to twice the height
    EXPECT_LE(label.y0, 50 - 16);
    EXPECT_GE(label.y1, 50 + 16);

    painter.BeginLayer();
    // A layer with no drawing calls must give empty bounds.
    const PixelRect nothing = painter.EndLayer().bounds;
    EXPECT_TRUE(nothing.Empty());
}

TEST(OverlayFootprint, HighDensityScreensWidenByDevicePixels)
{
    FootprintPainter painter = Painter(2.0);
    painter.BeginLayer();
    painter.SetLineWidth(3);
    Line(painter, 25, 20, 30, 22.5);  // device pixels 50..60, 40..45
    // Each side widens by 8 device pixels here, against 5 at ratio 1. So 50 - 8 = 42 and 40 - 8 =
    // 32, while the high edges 69 and 54 sit one past 60 + 8 and 45 + 8.
    EXPECT_EQ(painter.EndLayer().bounds, (PixelRect{42, 32, 69, 54}));
}

TEST(OverlayFootprint, DigestFollowsTheCallsAndOnlyTheInheritedStateALayerUses)
{
    // Two frames: the first layer in red or in blue, the second setting its
    // own colour or drawing in the one it inherits.
    const auto footprints = [](Rgb first, bool secondSetsColour) {
        FootprintPainter painter = Painter();
        std::vector<OverlayFootprint> layers;
        painter.BeginLayer();
        painter.SetColor(first);
        Line(painter, 10, 10, 20, 20);
        layers.push_back(painter.EndLayer());
        painter.BeginLayer();
        if (secondSetsColour)
            painter.SetColor(kBlue);
        Line(painter, 150, 50, 160, 60);
        layers.push_back(painter.EndLayer());
        return layers;
    };
    const auto redOwn = footprints(kRed, true);
    const auto blueOwn = footprints(kBlue, true);
    const auto redInherited = footprints(kRed, false);
    const auto blueInherited = footprints(kBlue, false);
    EXPECT_EQ(redOwn, footprints(kRed, true)) << "the same calls, the same footprint";
    // The first layer's digest sees the colour it sets itself.
    EXPECT_NE(redOwn[0], blueOwn[0]);
    EXPECT_EQ(redOwn[1], blueOwn[1]) << "a layer with its own colour does not change with the one before";
    EXPECT_NE(redInherited[1], blueInherited[1]) << "a layer drawing in the inherited colour does";
    EXPECT_NE(redOwn[1], redInherited[1]);
}

TEST(OverlayFootprint, LayersToRedrawAreThoseInTheAreaUnlessOneDependsOnALeftOutOne)
{
    struct Case {
        const char* name;
        bool secondSetsColour;
        bool secondSetsWidth;
        PixelRect area;
        std::vector<bool> expected;
    };
    // nearFirst touches only the first line (10..20 on both axes). nearSecond touches only the
    // second line (150..160, 50..60). The strip at x 90..100, y 0..5 touches neither.
    const PixelRect nearFirst{0, 0, 40, 40};
    const PixelRect nearSecond{140, 40, 200, 100};
    const std::vector<Case> cases = {
        {"own colour and width, near the second", true, true, nearSecond, {false, true}},
        {"own colour and width, near the first", true, true, nearFirst, {true, false}},
        {"inherited colour, near the second", false, true, nearSecond, {true, true}},
        {"inherited width, near the second", true, false, nearSecond, {true, true}},
        {"inherited colour, near the first only", false, true, nearFirst, {true, false}},
        {"nowhere near either", true, true, PixelRect{90, 0, 100, 5}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FootprintPainter painter = Painter();
        std::vector<OverlayFootprint> layers;
        painter.BeginLayer();
        painter.SetColor(kRed);
        painter.SetLineWidth(3);
        Line(painter, 10, 10, 20, 20);
        layers.push_back(painter.EndLayer());
        painter.BeginLayer();
        if (c.secondSetsColour)
            painter.SetColor(kBlue);
        if (c.secondSetsWidth)
            painter.SetLineWidth(1);
        Line(painter, 150, 50, 160, 60);
        layers.push_back(painter.EndLayer());
        // A layer the area touches is redrawn. The first layer is redrawn as well when the second
        // layer, being redrawn, draws in the colour or width the first one left behind. A redrawn
        // first layer never pulls in the second.
        EXPECT_EQ(OverlayLayersToRedraw(layers, c.area), c.expected);
    }
}

TEST(OverlayFootprint, ALayerLeftOutMustNotLeaveAMatrixTheNextOneDrawsIn)
{
    FootprintPainter painter = Painter();
    std::vector<OverlayFootprint> layers;
    painter.BeginLayer();
    painter.SetColor(kRed);
    // This translation is never undone, so the second layer draws under the matrix the first one
    // set. That makes the second layer depend on the first, even though it sets its own colour.
    painter.Translate(5, 0, 0);  // left in place
    Line(painter, 10, 10, 20, 20);
    layers.push_back(painter.EndLayer());
    painter.BeginLayer();
    painter.SetColor(kBlue);
    Line(painter, 150, 50, 160, 60);
    layers.push_back(painter.EndLayer());
    EXPECT_EQ(OverlayLayersToRedraw(layers, PixelRect{140, 40, 200, 100}), (std::vector<bool>{true, true}));
}

TEST(OverlayFootprint, RectanglesUniteAndClipToTheWindow)
{
    const PixelRect a{-5, 10, 20, 30};
    const PixelRect b{15, -3, 250, 12};
    // Uniting takes the outer edge on every side.
    EXPECT_EQ(a.United(b), (PixelRect{-5, -3, 250, 30}));
    // PixelRect{} is the empty rectangle: uniting with it, from either side, returns the other
    // rectangle unchanged.
    EXPECT_EQ(a.United(PixelRect{}), a);
    EXPECT_EQ(PixelRect{}.United(b), b);
    // Clipping to 200 x 100 moves -5 and -3 up to 0 and 250 down to 200. A rectangle starting at x
    // 300 leaves nothing.
    EXPECT_EQ(a.United(b).Clipped(200, 100), (PixelRect{0, 0, 200, 30}));
    EXPECT_TRUE((PixelRect{300, 0, 310, 10}).Clipped(200, 100).Empty());
}

}  // namespace
}  // namespace corvane
