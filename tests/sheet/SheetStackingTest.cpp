// The sheet under a real window manager (openbox, started by this
// program's main): a click on the map raises the main window, and the
// sheet, owned by it, must still be above it; minimising the main window
// takes the sheet with it.

#include <QProcess>
#include <QPointer>
#include <QWindow>

#include <algorithm>

#include "pages/widgets/DepartureDlg.h"
#include "tests/sheet/DesktopHarness.h"
#include "tests/sheet/XWindowProperties.h"

namespace corvane::testing {
namespace {

// Position of a window in the window manager's stacking order (0 lowest),
// or -1 while it is not managed.
int StackPosition(const QWidget* window)
{
    const std::vector<quint64> stack = StackingBottomToTop();
    const auto found = std::find(stack.begin(), stack.end(), static_cast<quint64>(window->winId()));
    return found == stack.end() ? -1 : static_cast<int>(found - stack.begin());
}

// A real click through the X server (XTEST), which the window manager sees
// and answers as it answers the pilot's mouse: focus and raise.
bool ClickOnScreen(QPoint global)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                              QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

bool Iconic(const QWidget* window)
{
    return XProp({QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_STATE")})
        .contains(QStringLiteral("Iconic"));
}

TEST(SheetUnderAWindowManager, StaysAboveTheMainWindowAfterAnAirportClickOnTheMap)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    ASSERT_TRUE(QTest::qWaitFor([&] { return StackPosition(sheet) >= 0 && StackPosition(&d.frame()) >= 0; }));
    EXPECT_GT(StackPosition(sheet), StackPosition(&d.frame()));

    // RKSI's code on the map, away from where the sheet stands.
    const GeoPoint rksi{126'450'000, 37'460'000};
    d.store().view.zoom = 16;
    d.store().view.panX = -rksi.x - 3'375'000;  // 300 pixels left of the centre
    d.store().view.panY = -rksi.y;
    d.Frame();
    const QPoint at = (d.PixelOf(rksi) + QPointF(6, -3)).toPoint();
    const QPoint global = d.view().mapToGlobal(at);
    ASSERT_FALSE(sheet->frameGeometry().contains(global)) << "the sheet covers the airport";
    ASSERT_TRUE(ClickOnScreen(global));

    // The click reached the map and filled the sheet...
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.doc().departureId == "RKSI"; }));
    EXPECT_EQ(Find<QLineEdit>(sheet->Departure(), "edit1001")->text(), QStringLiteral("RKSI"));
    // ...and the window manager, having raised the main window, keeps the
    // sheet above it, where the pilot sees what the click filled.
    RunEventLoop(300);
    EXPECT_GT(StackPosition(sheet), StackPosition(&d.frame()));
    EXPECT_TRUE(d.frame().isActiveWindow() || sheet->isActiveWindow());
}

TEST(SheetUnderAWindowManager, IsMinimisedAndRestoredWithTheMainWindow)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    QPointer<CSelectSheet> sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    ASSERT_TRUE(QTest::qWaitFor([&] { return StackPosition(sheet) >= 0; }));

    d.frame().showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Iconic(&d.frame()); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Iconic(sheet); })) << "the sheet stayed on the screen";

    d.frame().showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Iconic(&d.frame()); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Iconic(sheet); }));
    ASSERT_FALSE(sheet.isNull());
}

}  // namespace
}  // namespace corvane::testing
