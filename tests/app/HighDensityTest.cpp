// The map in the real main window at a device pixel ratio of 2: its lines
// and labels keep their logical size, as the widgets around it do. The
// framebuffer is read back in device pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellHarness.h"

namespace corvane {
namespace {

using testing::StartShell;

constexpr QRgb kGrid = 0xFF555555;
constexpr QRgb kIcaoBlue = 0xFF56CEFF;

class HighDensityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell_ = StartShell(true);
        ASSERT_TRUE(shell_->started);
        ASSERT_EQ(view().devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 must give a ratio of 2";
    }

    CCorvaneView& view() { return shell_->view(); }
    NavigationStore& store() { return shell_->store(); }

    void CentreOn(double lonDegrees, double latDegrees, int zoom)
    {
        store().view.zoom = zoom;
        store().view.panX = -static_cast<int32_t>(std::lround(lonDegrees * 1e6));
        store().view.panY = -static_cast<int32_t>(std::lround(latDegrees * 1e6));
    }
    // Where a map point is drawn, in device pixels.
    QPoint DevicePixelOf(double lonDegrees, double latDegrees)
    {
        const double s = 180'000.0 / store().view.zoom;
        const QPointF logical(store().view.clientWidth / 2.0 + (lonDegrees * 1e6 + store().view.panX) / s,
                              store().view.clientHeight / 2.0 - (latDegrees * 1e6 + store().view.panY) / s);
        return (logical * 2.0).toPoint();
    }
    QImage Frame() { return view().grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<testing::RunningShell> shell_;
};

TEST_F(HighDensityTest, FramebufferHasTwiceTheLogicalPixels)
{
    const QImage image = Frame();
    EXPECT_EQ(image.width(), 2 * store().view.clientWidth);
    EXPECT_EQ(image.height(), 2 * store().view.clientHeight);
}

// The grid's one-pixel meridian was one device pixel, half a logical one.
TEST_F(HighDensityTest, GridLineIsOneLogicalPixelWide)
{
    CentreOn(0.0, 0.0, 1);
    const QImage image = Frame();
    const QPoint meridian = DevicePixelOf(60.0, 5.0);  // a line every 30 degrees
    int wide = 0;
    for (int x = meridian.x() - 4; x <= meridian.x() + 4; ++x)
        wide += image.pixel(x, meridian.y()) == kGrid;
    EXPECT_EQ(wide, 2);
}

// The airport code's 14-pixel font was rasterised at 14 device pixels: the
// label stood at half its logical height.
TEST_F(HighDensityTest, AirportCodeKeepsItsLogicalHeight)
{
    CentreOn(126.790586, 37.558311, 4);  // RKSS at the centre
    const QImage image = Frame();
    const QPoint anchor = DevicePixelOf(126.790586, 37.558311);
    QRect ink;
    for (int y = anchor.y() - 40; y <= anchor.y() + 4; ++y)
        for (int x = anchor.x() - 4; x <= anchor.x() + 100; ++x)
            if (image.valid(x, y) && image.pixel(x, y) == kIcaoBlue)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // At ratio 1 the capitals of a 14-pixel cell stand 8 to 11 pixels tall
    // and "RKSS" runs about 35 pixels: here twice that.
    EXPECT_GE(ink.height(), 16);
    EXPECT_LE(ink.height(), 22);
    EXPECT_GE(ink.width(), 56);
    EXPECT_NEAR(ink.bottom(), anchor.y() - 1, 1) << "standing on the anchor's row";
}

}  // namespace
}  // namespace corvane
