/*
 * Tests the map view's geometry and input handling. This covers the orthographic projection built
 * from window size and zoom, the inverse mapping from a pixel to micro-degrees, and the label cull
 * rectangle. It also covers zoom steps and the mouse handlers that pan, zoom and write the three
 * status panes. The handlers take the viewport of the last paint, so the point under the mouse and
 * a drag's pan follow the matrices that were on screen. A drag adds the difference of two
 * inverse-mapped points to the pan and saturates at the int32 range.
 */
#include "mapview/Viewport.h"
#include "navdata/MicroDegrees.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "navdata/Cp949.h"
#include "tests/support/FakeServices.h"

namespace corvane {
namespace {

using testing::FakeServices;

std::unique_ptr<NavigationStore> MakeStore(int32_t width, int32_t height, int32_t zoom = 1)
{
    auto store = std::make_unique<NavigationStore>();
    store->view.clientWidth = width;
    store->view.clientHeight = height;
    store->view.zoom = zoom;
    return store;
}

TEST(ProjectionTest, LandscapeWindowSpansTwiceTheHeightAndScalesByTheAspect)
{
    // For 1,000 x 500 at zoom 1 the half-extents are 180 and 90 degrees. The aspect 1,000 / 500 =
    // 2 becomes the scale that the matrix multiplies in.
    const auto p = ComputeProjection(1000, 500, 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->left, -180'000'000);
    EXPECT_DOUBLE_EQ(p->right, 180'000'000);
    EXPECT_DOUBLE_EQ(p->bottom, -90'000'000);
    EXPECT_DOUBLE_EQ(p->top, 90'000'000);
    EXPECT_DOUBLE_EQ(p->zNear, -1);
    EXPECT_DOUBLE_EQ(p->zFar, 1);
    EXPECT_DOUBLE_EQ(p->scale, 2);
}

TEST(ProjectionTest, PortraitWindowSpansTheWidthInXAndScalesByTheAspect)
{
    // d = 500 * 90,000 / 2 = 22,500,000.
    const auto p = ComputeProjection(500, 1000, 2);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->left, -22'500'000);
    EXPECT_DOUBLE_EQ(p->right, 22'500'000);
    EXPECT_DOUBLE_EQ(p->bottom, -45'000'000);
    EXPECT_DOUBLE_EQ(p->top, 45'000'000);
    EXPECT_DOUBLE_EQ(p->scale, 2);
}

TEST(ProjectionTest, SquareWindowTakesThePortraitBranchWithScaleOne)
{
    // With width equal to height, 800 * 90,000 / 4 = 18,000,000 on both axes, as in the portrait
    // formula. The aspect of 1 leaves the scale at 1.
    const auto p = ComputeProjection(800, 800, 4);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->left, -18'000'000);
    EXPECT_DOUBLE_EQ(p->right, 18'000'000);
    EXPECT_DOUBLE_EQ(p->bottom, -18'000'000);
    EXPECT_DOUBLE_EQ(p->top, 18'000'000);
    EXPECT_DOUBLE_EQ(p->scale, 1);
}

TEST(ProjectionTest, WindowWithoutAreaHasNoProjection)
{
    EXPECT_FALSE(ComputeProjection(0, 500, 1).has_value());
    EXPECT_FALSE(ComputeProjection(500, 0, 1).has_value());
    // The last two arguments are the pan, so the fallback centre of a 0 x 0 viewport is minus the
    // pan.
    const Viewport v = Viewport::Make(0, 0, 1, 1'000, -2'000);
    EXPECT_FALSE(v.HasArea());
    EXPECT_FALSE(v.LabelCullRect().has_value());
    // No pixel to speak of: the centre of the map answers.
    EXPECT_EQ(v.ScreenToMap(10, 10), (GeoPoint{-1'000, 2'000}));
}

TEST(ProjectionTest, MatrixIsOrthoTimesScale)
{
    const Matrix4 m = ProjectionMatrix(*ComputeProjection(1000, 500, 1));
    // The diagonal holds 2 / (right - left) and 2 / (top - bottom), each times the scale of 2.
    // m[10] is -2 / (zFar - zNear) = -1 for the -1..1 depth range.
    EXPECT_DOUBLE_EQ(m[0], 2.0 / 360'000'000 * 2);
    EXPECT_DOUBLE_EQ(m[5], 2.0 / 180'000'000 * 2);
    EXPECT_DOUBLE_EQ(m[10], -1);
    EXPECT_DOUBLE_EQ(m[15], 1);
    for (std::size_t i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14})
        EXPECT_EQ(m[i], 0) << i;
}

// The worked example: a 1,000 by 500 window at zoom 1 shows 360 degrees
// across 2,000 pixels.
TEST(ScreenToMapTest, WorkedExampleOfTheLandscapeWindow)
{
    const Viewport v = Viewport::Make(1000, 500, 1, 0, 0);
    EXPECT_DOUBLE_EQ(v.MicroDegreesPerPixel(), 180'000);
    EXPECT_EQ(v.ScreenToMap(500, 250), (GeoPoint{0, 0}));
    // Pixel (0, 0) is 500 pixels left of the centre and 250 up. That gives -500 * 180,000 =
    // -90,000,000 and 250 * 180,000 = 45,000,000.
    EXPECT_EQ(v.ScreenToMap(0, 0), (GeoPoint{-90'000'000, 45'000'000}));
    EXPECT_EQ(v.ScreenToMap(1000, 500), (GeoPoint{90'000'000, -45'000'000}));
}

TEST(ScreenToMapTest, PanMovesTheCentreToMinusPan)
{
    const Viewport v = Viewport::Make(1000, 500, 64, -126'000'000, -37'000'000);
    EXPECT_EQ(v.ScreenToMap(500, 250), (GeoPoint{126'000'000, 37'000'000}));
    // 180,000 / 64 = 2,812.5 micro-degrees a pixel.
    EXPECT_EQ(v.ScreenToMap(502, 248), (GeoPoint{126'005'625, 37'005'625}));
}

TEST(ScreenToMapTest, PortraitScaleFollowsTheWidth)
{
    // s = 180,000 * 500 / (2 * 1,000) = 45,000.
    const Viewport v = Viewport::Make(500, 1000, 2, 0, 0);
    EXPECT_DOUBLE_EQ(v.MicroDegreesPerPixel(), 45'000);
    // Pixel (0, 0) is 250 pixels left and 500 up: -250 * 45,000 = -11,250,000 and 500 * 45,000 =
    // 22,500,000.
    EXPECT_EQ(v.ScreenToMap(0, 0), (GeoPoint{-11'250'000, 22'500'000}));
}

// The window row is height - py, not height - py - 1: the bottom row of
// pixels maps half a window down exactly.
TEST(ScreenToMapTest, WindowRowIsHeightMinusY)
{
    const Viewport v = Viewport::Make(1000, 500, 1, 0, 0);
    // Row 500 is 250 below the centre, so -250 * 180,000 = -45,000,000. Row 499 is one pixel
    // higher, at -44,820,000.
    EXPECT_EQ(v.ScreenToMap(500, 500).y, -45'000'000);
    EXPECT_EQ(v.ScreenToMap(500, 499).y, -44'820'000);
}

// Agreement with the closed-form mapping ((px - W/2) s - panX,
// (H/2 - py) s - panY) across sizes, zooms and pans, up to the truncation
// of the last bit.
TEST(ScreenToMapTest, AgreesWithThePixelMapping)
{
    struct Case {
        int32_t w, h, zoom, panX, panY;
    };
    const Case cases[] = {
        {1000, 500, 1, 0, 0},           {1280, 1024, 8, -126'000'000, -37'000'000},
        {640, 480, 8192, 179'000'000, 89'000'000}, {480, 640, 64, -2'000'000, 3'000'000},
        {777, 777, 256, 123'456'789, -45'678'901}, {1920, 1080, 4096, -179'999'999, -1},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::Make(c.w, c.h, c.zoom, c.panX, c.panY);
        const double s = v.MicroDegreesPerPixel();
        // px runs up to c.w, one past the last column, which is the window's right edge.
        for (int32_t px : {0, 1, c.w / 3, c.w / 2, c.w - 1, c.w}) {
            for (int32_t py : {0, 7, c.h / 2, c.h - 1}) {
                const double x = (px - c.w / 2.0) * s - c.panX;
                const double y = (c.h / 2.0 - py) * s - c.panY;
                const GeoPoint p = v.ScreenToMap(px, py);
                EXPECT_LE(std::abs(p.x - std::trunc(x)), 1) << c.w << "x" << c.h << " z" << c.zoom << " " << px;
                EXPECT_LE(std::abs(p.y - std::trunc(y)), 1) << c.w << "x" << c.h << " z" << c.zoom << " " << py;
            }
        }
    }
}

TEST(ScreenToMapTest, TruncatesTowardZero)
{
    // 2,812.5 micro-degrees a pixel: half a micro-degree is cut off on
    // both sides of zero.
    const Viewport v = Viewport::Make(1000, 500, 64, 0, 0);
    // One pixel right gives 2,812.5, kept as 2,812. One pixel left gives -2,812.5, kept as -2,812
    // rather than -2,813.
    EXPECT_EQ(v.ScreenToMap(501, 249), (GeoPoint{2'812, 2'812}));
    EXPECT_EQ(v.ScreenToMap(499, 251), (GeoPoint{-2'812, -2'812}));
}

TEST(ViewportTest, LabelCullRectCoversTheWindowWithAMargin)
{
    const Viewport v = Viewport::Make(1000, 500, 64, -126'000'000, -37'000'000);
    const auto rect = v.LabelCullRect();
    ASSERT_TRUE(rect.has_value());
    const GeoPoint topLeft = v.ScreenToMap(0, 0);
    const GeoPoint bottomRight = v.ScreenToMap(1000, 500);
    EXPECT_LT(rect->minX, topLeft.x);
    EXPECT_GT(rect->maxY, topLeft.y);
    EXPECT_GT(rect->maxX, bottomRight.x);
    EXPECT_LT(rect->minY, bottomRight.y);
    // ... but not much more: a label 100 pixels outside is culled.
    const double s = v.MicroDegreesPerPixel();
    // A point 100 pixels of 2,812.5 micro-degrees past the corner lies outside, so the margin is
    // under 100 pixels on those sides.
    EXPECT_FALSE(rect->Contains(bottomRight.x + 100 * s, 37'000'000));
    EXPECT_FALSE(rect->Contains(126'000'000, topLeft.y + 100 * s));
}

TEST(SaturateToInt32Test, GuardsNanAndRange)
{
    // Fractions are cut toward zero, NaN gives 0, and values past either end clamp to that end.
    EXPECT_EQ(SaturateToInt32(-2.9), -2);
    EXPECT_EQ(SaturateToInt32(2.9), 2);
    EXPECT_EQ(SaturateToInt32(std::nan("")), 0);
    EXPECT_EQ(SaturateToInt32(3e9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaturateToInt32(-3e9), std::numeric_limits<int32_t>::min());
}

TEST(LabelBoxUnitTest, IsEightThousandOneHundredNinetyTwoOverZoom)
{
    // The unit is 8,192 / zoom: zoom 8 gives 1,024 and the highest zoom gives 1.
    EXPECT_EQ(LabelBoxUnit(1), 8'192);
    EXPECT_EQ(LabelBoxUnit(8), 1'024);
    EXPECT_EQ(LabelBoxUnit(8'192), 1);
}

TEST(ZoomTest, DoublesAndHalvesWithinOneTo8192)
{
    struct Case {
        int32_t from;
        bool in;
        int32_t to;
    };
    const Case cases[] = {
        {1, true, 2}, {4'096, true, 8'192}, {8'192, true, 8'192}, {64, false, 32}, {2, false, 1}, {1, false, 1},
    };
    for (const Case& c : cases) {
        auto owned = std::make_unique<NavigationStore>();
        NavigationStore& store = *owned;
        store.view.zoom = c.from;
        // Zoom doubles up to 8,192 and halves down to 1, and stays put at either end.
        c.in ? ZoomIn(store.view) : ZoomOut(store.view);
        EXPECT_EQ(store.view.zoom, c.to) << c.from << (c.in ? " in" : " out");
    }
}

TEST(ZoomTest, WheelZoomsByTheSignOfItsDeltaAndRedraws)
{
    auto store = MakeStore(1000, 500, 8);
    FakeServices services;
    // Only the delta's sign counts. +120 doubles once, while -240 and -1 each halve once, so the
    // zoom goes 16, 8, 4 with three redraws. A zero delta neither zooms nor redraws.
    OnMouseWheel(store->view, services, 120);
    EXPECT_EQ(store->view.zoom, 16);
    OnMouseWheel(store->view, services, -240);
    OnMouseWheel(store->view, services, -1);
    EXPECT_EQ(store->view.zoom, 4);
    EXPECT_EQ(services.redrawRequests, 3);
    OnMouseWheel(store->view, services, 0);
    EXPECT_EQ(store->view.zoom, 4);
    EXPECT_EQ(services.redrawRequests, 3);
}

// The scale pane followed only the next mouse move, so it showed the old
// zoom after a wheel step.
TEST(ZoomTest, WheelShowsTheNewZoomInTheScalePaneAtOnce)
{
    auto store = MakeStore(1000, 500, 8);
    FakeServices services;
    OnMouseWheel(store->view, services, 120);
    OnMouseWheel(store->view, services, -120);
    OnMouseWheel(store->view, services, -120);
    const std::vector<std::pair<int, std::string>> expected{
        {3, Utf8ToCp949("비율 : x16")}, {3, Utf8ToCp949("비율 : x8")}, {3, Utf8ToCp949("비율 : x4")}};
    EXPECT_EQ(services.statusTexts, expected);
    OnMouseWheel(store->view, services, 0);
    EXPECT_EQ(services.statusTexts.size(), 3u);
}

TEST(ZoomTest, ReachesEveryPowerOfTwo)
{
    auto owned = std::make_unique<NavigationStore>();
    NavigationStore& store = *owned;
    std::vector<int32_t> seen{store.view.zoom};
    for (int i = 0; i < 15; ++i) {
        ZoomIn(store.view);
        seen.push_back(store.view.zoom);
    }
    const std::vector<int32_t> expected{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1'024, 2'048, 4'096, 8'192, 8'192, 8'192};
    EXPECT_EQ(seen, expected);
}

TEST(SizeTest, StoresTheClientSize)
{
    auto owned = std::make_unique<NavigationStore>();
    NavigationStore& store = *owned;
    OnSize(store.view, 1280, 1024);
    EXPECT_EQ(store.view.clientWidth, 1280);
    EXPECT_EQ(store.view.clientHeight, 1024);
}

// Converts pane text back from CP949, so expectations can be written in UTF-8.
std::string Utf8(const std::string& cp949) { return Cp949ToUtf8(cp949); }

TEST(StatusTextTest, WorkedExampleShowsLatitudeLongitudeAndZoom)
{
    auto store = MakeStore(1000, 500);
    FakeServices services;
    const Viewport paint = Viewport::FromState(store->view);
    // Pixel (0, 0) is latitude 45 and longitude -90 degrees. Panes 1, 2 and 3 get latitude,
    // longitude and zoom, in that order.
    OnMouseMove(store->view, services, paint, 0, 0, false);
    ASSERT_EQ(services.statusTexts.size(), 3u);
    EXPECT_EQ(services.statusTexts[0].first, 1);
    EXPECT_EQ(services.statusTexts[1].first, 2);
    EXPECT_EQ(services.statusTexts[2].first, 3);
    EXPECT_EQ(Utf8(services.statusTexts[0].second), "위도 : 45.000000");
    EXPECT_EQ(Utf8(services.statusTexts[1].second), "경도 : -90.000000");
    EXPECT_EQ(Utf8(services.statusTexts[2].second), "비율 : x1");
    // The panes get the legacy code page, not UTF-8.
    EXPECT_EQ(services.statusTexts[0].second, Utf8ToCp949("위도 : 45.000000"));
}

TEST(StatusTextTest, DegreesGoThroughSinglePrecision)
{
    // The degrees pass through a float, so 126.123456 prints as 126.123459.
    const StatusTexts texts = FormatStatusTexts({126'123'456, -37'500'000}, 8'192);
    EXPECT_EQ(Utf8(texts.longitude), "경도 : 126.123459");
    EXPECT_EQ(Utf8(texts.latitude), "위도 : -37.500000");
    EXPECT_EQ(Utf8(texts.zoom), "비율 : x8192");
}

TEST(StatusTextTest, UserLocaleDoesNotChangeTheDecimalPoint)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const StatusTexts texts = FormatStatusTexts({126'123'456, 1'500'000}, 2);
    // The locale is restored before any assertion can return early. The probe then confirms that
    // the comma locale really was active while formatting.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";
    EXPECT_EQ(Utf8(texts.longitude), "경도 : 126.123459");
    EXPECT_EQ(Utf8(texts.latitude), "위도 : 1.500000");
}

TEST(DragTest, RightDragPansByTheDifferenceOfTwoScreenToMap)
{
    auto store = MakeStore(1000, 500, 1);
    FakeServices services;
    const Viewport paint = Viewport::FromState(store->view);
    OnRightButtonDown(store->view, 100, 100);
    // The move adds to the pan the map point under (150, 120) minus the one under the anchor (100,
    // 100). Both points come through the last paint's viewport.
    OnMouseMove(store->view, services, paint, 150, 120, true);
    // The difference of the truncated positions, as the inverse
    // projection gives them (GLU's arithmetic can land a hair below an
    // integer: -71,999,999.99... truncates to -71,999,999).
    const GeoPoint a = paint.ScreenToMap(100, 100);
    const GeoPoint b = paint.ScreenToMap(150, 120);
    EXPECT_EQ(store->view.panX, b.x - a.x);
    EXPECT_EQ(store->view.panY, b.y - a.y);
    // 180,000 micro-degrees a pixel: right 50 pixels, down 20.
    EXPECT_NEAR(store->view.panX, 9'000'000, 1);
    EXPECT_NEAR(store->view.panY, -3'600'000, 1);
    // The anchor moves to the new position, so the next move pans only by the step from here.
    EXPECT_EQ(store->view.dragAnchorX, 150);
    EXPECT_EQ(store->view.dragAnchorY, 120);
    // One redraw for one move. The status longitude comes from pixel 150, which is 350 left of
    // centre: -350 * 180,000 = -63,000,000.
    EXPECT_EQ(services.redrawRequests, 1);
    // The status shows the point under the mouse through the matrices of
    // the last paint, which still lack the new pan.
    EXPECT_EQ(Utf8(services.statusTexts.at(1).second), "경도 : -63.000000");
}

TEST(DragTest, DragBackToTheStartLeavesThePanUnchanged)
{
    // Fractional pixel sizes and a pan that truncation could bite.
    auto store = MakeStore(1280, 1024, 64);
    store->view.panX = -126'450'517;
    store->view.panY = -37'460'001;
    FakeServices services;
    const Viewport paint = Viewport::FromState(store->view);
    OnRightButtonDown(store->view, 640, 512);
    // All moves share one viewport, so the added differences sum to the last point minus the
    // anchor, which is zero here.
    for (auto [x, y] : {std::pair{643, 517}, {700, 300}, {1, 1023}, {640, 512}})
        OnMouseMove(store->view, services, paint, x, y, true);
    EXPECT_EQ(store->view.panX, -126'450'517);
    EXPECT_EQ(store->view.panY, -37'460'001);
}

TEST(DragTest, DragBackWithARepaintAfterEveryStepLeavesThePanUnchanged)
{
    auto store = MakeStore(1000, 500, 1);
    FakeServices services;
    OnRightButtonDown(store->view, 500, 250);
    // Each step builds its viewport from the pan just changed, so the differences do not come from
    // one mapping. The pan must still return to 0.
    for (auto [x, y] : {std::pair{520, 260}, {300, 100}, {500, 250}}) {
        const Viewport paint = Viewport::FromState(store->view);
        OnMouseMove(store->view, services, paint, x, y, true);
    }
    EXPECT_EQ(store->view.panX, 0);
    EXPECT_EQ(store->view.panY, 0);
}

TEST(DragTest, MovingWithoutTheRightButtonNeverPans)
{
    auto store = MakeStore(1000, 500, 1);
    FakeServices services;
    const Viewport paint = Viewport::FromState(store->view);
    OnRightButtonDown(store->view, 100, 100);
    // Without the right button the move only rewrites the three panes. The anchor, the pan and the
    // redraw count stay.
    OnMouseMove(store->view, services, paint, 900, 400, false);
    EXPECT_EQ(store->view.panX, 0);
    EXPECT_EQ(store->view.panY, 0);
    EXPECT_EQ(store->view.dragAnchorX, 100);
    EXPECT_EQ(services.redrawRequests, 0);
    EXPECT_EQ(services.statusTexts.size(), 3u);
}

TEST(DragTest, PanStopsAtTheInt32RangeInsteadOfOverflowing)
{
    auto store = MakeStore(2000, 1000, 1);
    store->view.panX = 2'100'000'000;
    FakeServices services;
    OnRightButtonDown(store->view, 0, 500);
    // 2,000 pixels at 180,000 micro-degrees: 360,000,000 more.
    OnMouseMove(store->view, services, Viewport::FromState(store->view), 2000, 500, true);
    // 2,100,000,000 + 360,000,000 passes 2,147,483,647, so the pan stops there instead of
    // wrapping.
    EXPECT_EQ(store->view.panX, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace corvane
