// The map widget in the real main window: pixels read back from the
// framebuffer where the test world's coastline, grid, labels and queried
// airway must be, the mouse (drag, wheel, status texts, click), and the
// batched painter against the straightforward one on whole frames.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <vector>

#include "ShellHarness.h"
#include "app/CommandIds.h"

namespace corvane {
namespace {

using testing::StartShell;

// The colours carry full alpha because Frame converts to RGB32, where pixel() always reports 0xFF
// as alpha, so they can be compared exactly.
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kGrid = 0xFF555555;
constexpr QRgb kIcaoBlue = 0xFF56CEFF;
constexpr QRgb kQueryGreen = 0xFF80FF80;

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell_ = StartShell(true);
        ASSERT_TRUE(shell_->started);
        // The widget must measure what the store's client size says, or PixelOf would place points
        // wrongly.
        ASSERT_GT(view().width(), view().height()) << "the checks assume a landscape map";
        ASSERT_EQ(store().view.clientWidth, view().width());
        ASSERT_EQ(store().view.clientHeight, view().height());
    }

    CCorvaneView& view() { return shell_->view(); }
    NavigationStore& store() { return shell_->store(); }

    // Where the map draws a map point (degrees), by the map's mapping:
    // column W/2 + (x + panX) / s, row H/2 - (y + panY) / s.
    QPointF PixelOf(double lonDegrees, double latDegrees)
    {
        // s is map units per pixel, in microdegrees: zoom 1 gives 180000 (0.18 degrees a pixel),
        // and at zoom 4, 45000 gives about 22.2 pixels a degree.
        const double s = 180'000.0 / store().view.zoom;
        return QPointF(store().view.clientWidth / 2.0 + (lonDegrees * 1e6 + store().view.panX) / s,
                       store().view.clientHeight / 2.0 - (latDegrees * 1e6 + store().view.panY) / s);
    }

    // The pan is the negated point, so x + panX is 0 for that point and it is drawn at W/2, H/2.
    void CentreOn(double lonDegrees, double latDegrees, int zoom)
    {
        store().view.zoom = zoom;
        store().view.panX = -static_cast<int32_t>(std::lround(lonDegrees * 1e6));
        store().view.panY = -static_cast<int32_t>(std::lround(latDegrees * 1e6));
    }

    // grabFramebuffer paints first if it needs to; the RGB32 conversion makes pixels compare
    // exactly against the constants.
    QImage Frame() { return view().grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    // The pixel holding a point, or one of its eight neighbours, has the colour.
    static bool ColourNear(const QImage& image, QPointF at, QRgb colour)
    {
        // Flooring takes a point at 10.7 to pixel 10, and the 3x3 window allows for one pixel of
        // rounding; valid() skips neighbours that fall outside the image.
        const int cx = static_cast<int>(std::floor(at.x())), cy = static_cast<int>(std::floor(at.y()));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(cx + dx, cy + dy) && image.pixel(cx + dx, cy + dy) == colour)
                    return true;
        return false;
    }

    static int CountColour(const QImage& image, QRect area, QRgb colour)
    {
        int n = 0;
        // The area is clipped to the image and its bottom and right edges are inclusive.
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }

    std::unique_ptr<testing::RunningShell> shell_;
};

TEST_F(MapViewTest, CoastlineIsYellowWherePointsProjectAndPiecesAreNotJoined)
{
    // At zoom 1 the window shows about 200 degrees of longitude.
    CentreOn(100.0, 25.0, 1);
    QImage image = Frame();
    EXPECT_TRUE(ColourNear(image, PixelOf(126.5, 37.0), kYellow));
    EXPECT_TRUE(ColourNear(image, PixelOf(127.0, 37.5), kYellow));
    // Between the pieces (pen 0 starts the second one) nothing is drawn.
    EXPECT_FALSE(ColourNear(image, PixelOf(48.5, 24.0), kYellow));
    CentreOn(0.0, 0.0, 1);
    image = Frame();
    // The same check in a second view, with both pieces in the window.
    EXPECT_TRUE(ColourNear(image, PixelOf(-25.0, 15.0), kYellow));
    EXPECT_FALSE(ColourNear(image, PixelOf(48.5, 24.0), kYellow));
}

TEST_F(MapViewTest, GridIsGreyOnAMeridianAndGoesWithItsButton)
{
    // Zoom 1: a line every 30 degrees.
    EXPECT_TRUE(ColourNear(Frame(), PixelOf(60.0, 5.0), kGrid));
    // (-20, 30) sits on the 30-degree parallel, so horizontal grid lines are drawn too.
    EXPECT_TRUE(ColourNear(Frame(), PixelOf(-20.0, 30.0), kGrid));
    // The command goes through the frame, the same path the toolbar button takes.
    shell_->frame().RunCommand(kCmdToggleGrid);
    EXPECT_FALSE(ColourNear(Frame(), PixelOf(60.0, 5.0), kGrid));
}

TEST_F(MapViewTest, AirportCodeIsWrittenRightOfItsAnchor)
{
    CentreOn(126.790586, 37.558311, 4);  // RKSS at the centre
    const QImage image = Frame();
    const QPoint anchor = PixelOf(126.790586, 37.558311).toPoint();
    // The text runs right and up from the anchor: more than 20 blue pixels in the 40x15 box that
    // ends on the anchor's row, none in the box to its left and none below it.
    EXPECT_GT(CountColour(image, QRect(anchor.x(), anchor.y() - 14, 40, 15), kIcaoBlue), 20);
    EXPECT_EQ(CountColour(image, QRect(anchor.x() - 30, anchor.y() - 14, 28, 15), kIcaoBlue), 0);
    EXPECT_EQ(CountColour(image, QRect(anchor.x(), anchor.y() + 2, 40, 15), kIcaoBlue), 0);
}

TEST_F(MapViewTest, LabelAnchoredJustLeftOfTheWindowIsNotDrawn)
{
    // At zoom 4, s is 45000 microdegrees a pixel.
    const double s = 180'000.0 / 4;
    const double x = 126'492'889;  // RKPC
    // Rows H/2-16 to H/2+1 at the left edge, where a label anchored on the middle row would be
    // written.
    const QRect nearLeftEdge(0, store().view.clientHeight / 2 - 16, 40, 18);
    for (const double column : {-0.5, 0.5}) {
        SCOPED_TRACE(column);
        store().view.zoom = 4;
        // The negated latitude puts the anchor on the middle row.
        store().view.panY = -33'511'306;
        // panX solves W/2 + (x + panX)/s = column, so the anchor lands at column -0.5, just
        // outside the window, or at 0.5, just inside; at -0.5 no label is drawn even though its
        // text would reach into the window.
        store().view.panX = static_cast<int32_t>(std::lround((column - store().view.clientWidth / 2.0) * s - x));
        const int drawn = CountColour(Frame(), nearLeftEdge, kIcaoBlue);
        if (column < 0)
            EXPECT_EQ(drawn, 0);
        else
            EXPECT_GT(drawn, 20);
    }
}

TEST_F(MapViewTest, RightDragMovesTheMapWithTheMouse)
{
    Frame();  // a paint gives the matrices the drag works with
    const QPoint from(store().view.clientWidth / 2, store().view.clientHeight / 2);
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, from);
    EXPECT_EQ(store().view.dragAnchorX, from.x());
    EXPECT_EQ(store().view.dragAnchorY, from.y());
    QTest::mouseMove(&view(), to);
    QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, to);
    // From a pan of 0 at zoom 1, which these values require, 40 pixels to the right add 40 x
    // 180000 and 30 pixels down subtract 30 x 180000, because rows grow downward while latitude
    // grows upward.
    EXPECT_NEAR(store().view.panX, 40 * 180'000, 1);
    EXPECT_NEAR(store().view.panY, -30 * 180'000, 1);
    // The anchor follows the mouse, so a further drag pans from there.
    EXPECT_EQ(store().view.dragAnchorX, to.x());

    const QImage image = Frame();
    const QPointF moved = PixelOf(-25.0, 15.0);
    EXPECT_TRUE(ColourNear(image, moved, kYellow));
    // The coastline point is no longer at its old place.
    EXPECT_FALSE(ColourNear(image, moved - QPointF(40, 30), kYellow));

    // Moving without the button never pans.
    QTest::mouseMove(&view(), from);
    EXPECT_NEAR(store().view.panX, 40 * 180'000, 1);
}

TEST_F(MapViewTest, MouseMoveWritesLatitudeLongitudeAndZoomToTheStatusBar)
{
    store().view.zoom = 2;
    store().view.panX = 1'000'000;
    // The paint sets the mapping that the mouse move converts with.
    Frame();
    const QPoint at(17, 23);
    QTest::mouseMove(&view(), at);
    // The mapping of the last paint, computed by hand.
    const double s = 180'000.0 / 2;
    // The inverse of the mapping, truncated to whole microdegrees; at zoom 2 (s = 90000) a row 277
    // pixels above the centre is 24930000 - panY.
    const double lat = std::trunc((store().view.clientHeight / 2.0 - at.y()) * s - store().view.panY) / 1e6;
    const double lon = std::trunc((at.x() - store().view.clientWidth / 2.0) * s - store().view.panX) / 1e6;
    const GeoPoint p = view().ScreenToMap(at.x(), at.y());
    EXPECT_NEAR(p.y / 1e6, lat, 2e-6);
    EXPECT_NEAR(p.x / 1e6, lon, 2e-6);
    // The status text shows the value after a round trip through float, so the expected string is
    // built the same way.
    EXPECT_EQ(shell_->frame().StatusPane(1)->text(),
              QString::asprintf("위도 : %3.6f", static_cast<double>(static_cast<float>(p.y / 1e6))));
    EXPECT_EQ(shell_->frame().StatusPane(2)->text(),
              QString::asprintf("경도 : %3.6f", static_cast<double>(static_cast<float>(p.x / 1e6))));
    EXPECT_EQ(shell_->frame().StatusPane(3)->text(), QString::fromUtf8("비율 : x2"));
}

TEST_F(MapViewTest, WheelZoomsAboutTheCentre)
{
    const auto wheel = [this](int delta) {
        const QPointF at(100, 100);
        // The event is built by hand and sendEvent delivers it synchronously, so the zoom can be
        // checked straight after.
        QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    };
    wheel(120);
    EXPECT_EQ(store().view.zoom, 2);
    wheel(120);
    EXPECT_EQ(store().view.zoom, 4);
    wheel(0);
    EXPECT_EQ(store().view.zoom, 4);
    wheel(-120);
    wheel(-120);
    wheel(-120);
    // One notch up doubles the zoom and a zero delta leaves it; three notches down from 4 give 2,
    // then 1, then 1 again, so the zoom never drops below 1.
    EXPECT_EQ(store().view.zoom, 1);
}

// The scale pane showed the old zoom until the mouse moved again.
TEST_F(MapViewTest, WheelStepShowsTheNewZoomInTheScalePaneWithoutAMouseMove)
{
    QLabel* scale = shell_->frame().StatusPane(3);
    ASSERT_NE(scale, nullptr);
    const int zooms[] = {2, 4, 2};
    const int deltas[] = {120, 120, -120};
    for (int i = 0; i < 3; ++i) {
        const QPointF at(100, 100);
        QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, deltas[i]), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
        // Checked straight after each event, with no mouse move in between.
        EXPECT_EQ(scale->text(), QString::fromUtf8("비율 : x%1").arg(zooms[i]));
    }
}

TEST_F(MapViewTest, ClickOnAFixNameShowsItsAirwayInLightGreen)
{
    // At zoom 8, s is 22500, about 44 pixels a degree.
    CentreOn(127.0, 37.0, 8);  // OLMEN, first fix of Y711
    Frame();
    const QPointF olmen = PixelOf(127.0, 37.0);
    // The click lands 10 pixels right of and 3 pixels above the fix, where its name is written.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, (olmen + QPointF(10, -3)).toPoint());
    EXPECT_EQ(store().plan.showQueriedAirway, 1);
    // The query fills in the airway's fixes in order.
    EXPECT_EQ(store().plan.queryFixNames, (std::vector<std::string>{"OLMEN", "KAKSO", "SAPRA"}));

    const QPointF kakso = PixelOf(128.0, 36.0);
    // A quarter of the way along the first leg, OLMEN to KAKSO, away from the markers and names at
    // both ends.
    const QPointF quarter = olmen + (kakso - olmen) * 0.25;
    EXPECT_TRUE(ColourNear(Frame(), quarter, kQueryGreen));
    shell_->frame().RunCommand(kCmdClearQueriedAirway);
    EXPECT_FALSE(ColourNear(Frame(), quarter, kQueryGreen));
}

TEST_F(MapViewTest, BatchedFramesEqualTheStraightforwardOnes)
{
    struct State {
        const char* name;
        double lon, lat;
        int zoom;
        bool navaids;
        bool query;
    };
    // A world view, labels, navaid frequencies at zoom 64, and two airways that share KAKSO.
    const State states[] = {
        {"world", 0, 0, 1, false, false},
        {"Korea, labels", 127.0, 36.5, 8, true, false},
        {"Gimpo close, navaids", 126.8, 37.55, 64, true, false},
        {"queried airway", 128.0, 36.0, 16, false, true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        CentreOn(state.lon, state.lat, state.zoom);
        store().view.showNdbFrequencies = store().view.showVorFrequencies = state.navaids ? 1 : 0;
        // Reset on every pass, so a query from an earlier state does not carry over.
        store().plan.showQueriedAirway = 0;
        if (state.query) {
            store().plan.queryAirwayNames = {"Y711", "Y711", "Y711", "A582", "A582"};
            store().plan.queryFixNames = {"OLMEN", "KAKSO", "SAPRA", "KAKSO", "MAKET"};
            store().plan.queryFixPositions = {{127'000'000, 37'000'000}, {128'000'000, 36'000'000},
                                         {129'000'000, 35'000'000}, {128'000'000, 36'000'000},
                                         {130'000'000, 36'500'000}};
            store().plan.showQueriedAirway = 1;
        }
        // Immediate mode is the straightforward painter; both frames of one state must be equal
        // pixel for pixel.
        view().Painter().SetImmediateMode(true);
        const QImage straightforward = Frame();
        view().Painter().SetImmediateMode(false);
        const QImage batched = Frame();
        ASSERT_EQ(straightforward.size(), batched.size());
        EXPECT_TRUE(straightforward == batched);
        // Two blank frames would also be equal, so the batched frame must show something; the
        // 0xFFFFFF mask drops the alpha.
        int nonBlack = 0;
        for (int y = 0; y < batched.height(); ++y)
            for (int x = 0; x < batched.width(); ++x)
                nonBlack += (batched.pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_GT(nonBlack, 100) << "the frame shows something";
    }
}

// A paint that changes nothing (an expose, a moved sheet) draws nothing;
// one that changes no view (a procedure chosen) copies the kept picture of
// the navigation data and draws the plan on it: the very pixels of a full
// frame, also when the plan changed.
TEST_F(MapViewTest, RepaintFromTheKeptMapEqualsAFullFrameAlsoAfterAPlanChange)
{
    CentreOn(127.5, 36.5, 16);
    store().view.showNdbFrequencies = store().view.showVorFrequencies = 1;
    store().plan.showQueriedAirway = 0;
    view().Painter().SetImmediateMode(false);
    // Dropping the kept image makes the first frame build it afresh.
    view().DropMapImage();
    const QImage full = Frame();
    const int reuses = view().MapImageReuses();
    const int drawn = view().FramesDrawn();
    // Qt composes the frame onto the screen and paints again (an expose):
    // the widget's buffer still holds the frame, and nothing is drawn.
    bool swapped = false;
    // frameSwapped marks the moment the frame has been composed to the screen.
    const QMetaObject::Connection composed =
        QObject::connect(&view(), &QOpenGLWidget::frameSwapped, [&swapped] { swapped = true; });
    view().update();
    const bool reachedScreen = QTest::qWaitFor([&swapped] { return swapped; }, 10'000);
    QObject::disconnect(composed);
    ASSERT_TRUE(reachedScreen) << "the frame was not composed";
    EXPECT_TRUE(Frame() == full);
    EXPECT_EQ(view().FramesDrawn(), drawn) << "the expose drew nothing";
    // After this the next grab must paint; with the view unchanged it copies the kept map and
    // draws the plan on it.
    view().ForgetPaintedFrame();  // the buffer no longer holds the frame
    EXPECT_TRUE(Frame() == full);
    EXPECT_EQ(view().MapImageReuses(), reuses + 1) << "the repaint drew the plan on the kept map";

    store().plan.queryAirwayNames = {"Y711", "Y711", "A582"};
    store().plan.queryFixNames = {"OLMEN", "KAKSO", "MAKET"};
    store().plan.queryFixPositions = {{127'000'000, 37'000'000}, {128'000'000, 36'000'000}, {130'000'000, 36'500'000}};
    store().plan.showQueriedAirway = 1;
    // Changing only the plan must redraw a part of the frame, and the area must be nonempty and
    // smaller than the window.
    const int partial = view().PartialRepaints();
    const QImage withPlan = Frame();
    EXPECT_EQ(view().PartialRepaints(), partial + 1) << "redrawn only where the queried airway shows";
    const PixelRect area = view().LastRepaintArea();
    EXPECT_FALSE(area.Empty());
    EXPECT_LT(area.Area(), int64_t{withPlan.width()} * withPlan.height());
    view().Painter().SetImmediateMode(true);
    const QImage withPlanStraightforward = Frame();
    EXPECT_TRUE(withPlan == withPlanStraightforward);
    EXPECT_FALSE(withPlan == full) << "the queried airway shows";
    // (127.2, 36.8) lies a fifth of the way from OLMEN (127, 37) to KAKSO (128, 36).
    EXPECT_TRUE(ColourNear(withPlan, PixelOf(127.2, 36.8), kQueryGreen));

    // Another view is drawn afresh.
    view().Painter().SetImmediateMode(false);
    // Neither counter moves: the new view is drawn afresh.
    CentreOn(128.0, 36.0, 32);
    const QImage moved = Frame();
    EXPECT_EQ(view().MapImageReuses(), reuses + 1);
    EXPECT_EQ(view().PartialRepaints(), partial + 1);
    view().Painter().SetImmediateMode(true);
    EXPECT_TRUE(Frame() == moved);
}

// Plan changes one after another, each redrawn only where the changed
// overlays were and are: every repaint has the pixels of the immediate
// frame of its plan, and a change that shows nowhere in the view redraws
// nothing.
TEST_F(MapViewTest, PlanChangesAreRedrawnWhereTheyShowWithTheFullFramesPixels)
{
    // At zoom 64, s is 2812.5, about 356 pixels a degree.
    CentreOn(127.0, 36.5, 64);
    store().view.showNdbFrequencies = store().view.showVorFrequencies = 1;
    PlanPaths& plan = store().plan;
    plan.showQueriedAirway = 0;
    // count points stepping 0.02 degrees east, with the latitude cycling through +0, +0.01 and
    // +0.02: path(126.95, 36.45, 6) runs from 126.95 to 127.05.
    const auto path = [](double lon, double lat, std::size_t count) {
        PlanPaths::Path p;
        for (std::size_t i = 0; i < count; ++i) {
            const double k = static_cast<double>(i);
            p.points[i] = {static_cast<int32_t>(std::lround((lon + 0.02 * k) * 1e6)),
                           static_cast<int32_t>(std::lround((lat + 0.01 * static_cast<double>(i % 3)) * 1e6))};
        }
        p.count = count;
        return p;
    };
    struct Step {
        const char* name;
        std::function<void(PlanPaths&)> change;
        bool showsInView;    // the change touches pixels of this view
        // A small change must redraw less than a quarter of the window.
        bool coversLittle;   // and they are a small part of it
    };
    const std::vector<Step> steps = {
        {"a SID drawn", [&](PlanPaths& p) { p.sidPath = path(126.95, 36.45, 6); p.showSidPath = 1; }, true, true},
        {"another SID", [&](PlanPaths& p) { p.sidPath = path(127.05, 36.52, 8); }, true, true},
        {"a route across the view",
         [&](PlanPaths& p) {
             p.routePositions = {};
             // The ends, at 120 and 134 degrees, lie far outside the view, so the route crosses it
             // from side to side and covers much of it.
             p.routePositions[0] = {120'000'000, 36'500'000};
             p.routePositions[1] = {127'000'000, 36'480'000};
             p.routePositions[2] = {134'000'000, 36'600'000};
             p.routeCount = 3;
             p.showRoute = 1;
         },
         true, false},
        {"the SID under the route moved", [&](PlanPaths& p) { p.sidPath = path(126.9, 36.47, 8); }, true, true},
        {"terminal fixes named",
         [&](PlanPaths& p) {
             p.departureGeometryShown = 1;
             p.terminalFixNames[0] = "OSPIN";
             p.terminalFixPositions[0] = {127'010'000, 36'530'000};
             p.terminalFixNames[1] = "end";
         },
         true, true},
        {"an approach far from the view", [&](PlanPaths& p) { p.approachPath = path(10.0, 50.0, 5); p.showApproachPath = 1; },
         false, true},
        {"the SID hidden", [&](PlanPaths& p) { p.showSidPath = 0; }, true, true},
    };
    view().Painter().SetImmediateMode(false);
    view().DropMapImage();
    // Painted once in batched mode, so the kept map exists before the first step.
    Frame();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QImage before = Frame();
        step.change(plan);
        const int partial = view().PartialRepaints();
        const QImage repainted = Frame();
        EXPECT_EQ(view().PartialRepaints(), partial + 1);
        const PixelRect area = view().LastRepaintArea();
        const int64_t window = int64_t{repainted.width()} * repainted.height();
        // The area is nonempty exactly when the change shows in the view.
        EXPECT_EQ(!area.Empty(), step.showsInView);
        if (step.coversLittle) {
            EXPECT_LT(area.Area() * 4, window) << "a small change redraws a small area";
        }
        // The frame stays the same exactly when the change shows nowhere.
        EXPECT_EQ(repainted == before, !step.showsInView);
        // The same plan must give the same pixels in an immediate frame and again in a batched one
        // on the kept map.
        view().Painter().SetImmediateMode(true);
        EXPECT_TRUE(Frame() == repainted) << "the immediate frame of the same plan";
        view().Painter().SetImmediateMode(false);
        EXPECT_TRUE(Frame() == repainted) << "a batched frame on the kept map";
    }
}

// The program's first frame is painted once before it reaches the screen.
TEST(MapFirstFrameTest, FirstFrameIsPaintedOnceBeforeItIsShown)
{
    // The shell is assembled step by step rather than by StartShell; the swap is awaited in the
    // event loop that qWaitFor runs after InitInstance returns.
    auto shell = std::make_unique<testing::RunningShell>();
    shell->world = std::make_unique<testing::WorldDir>(true);
    shell->answerer = std::make_unique<testing::ModalAnswerer>();
    auto services = std::make_unique<testing::NoExitServices>();
    shell->services = services.get();
    shell->app = std::make_unique<CCorvaneApp>(std::move(services));
    ASSERT_TRUE(shell->app->InitInstance());
    CCorvaneView& view = shell->view();
    // -1 means no swap has been seen yet; only the first swap records how many frames were drawn
    // by then.
    int drawnAtFirstSwap = -1;
    QObject::connect(&view, &QOpenGLWidget::frameSwapped, &view, [&] {
        if (drawnAtFirstSwap < 0)
            drawnAtFirstSwap = view.FramesDrawn();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawnAtFirstSwap >= 0; }, 10'000)) << "no frame reached the screen";
    // Exactly one frame was drawn before the first one was shown.
    EXPECT_EQ(drawnAtFirstSwap, 1);

    // The buffer still holds a frame that reached the screen: asking for it
    // again draws nothing and gives that frame, not an emptied buffer.
    const int drawn = view.FramesDrawn();
    const QImage again = view.grabFramebuffer();
    EXPECT_EQ(view.FramesDrawn(), drawn);
    view.ForgetPaintedFrame();
    EXPECT_TRUE(view.grabFramebuffer() == again);
    // After ForgetPaintedFrame the grab draws exactly one frame, and its pixels equal the frame
    // already shown.
    EXPECT_EQ(view.FramesDrawn(), drawn + 1);
}

}  // namespace
}  // namespace corvane
