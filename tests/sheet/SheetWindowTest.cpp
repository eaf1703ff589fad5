// The sheet as a window of its owner and under the pilot's keyboard: it is
// transient for the main window, the focus waits in the active page's
// first input, Enter in the route edit confirms, Escape closes.

#include <QPointer>
#include <QWindow>

#include "app/CommandIds.h"
#include "navdata/Cp949.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "tests/sheet/DesktopHarness.h"
#include "tests/sheet/XWindowProperties.h"

namespace corvane::testing {
namespace {

// Keys as the window system delivers them: to the active window, which
// hands them to its focus widget.
void TypeKeys(QWidget* window, const QString& latin)
{
    for (const QChar c : latin)
        QTest::keyClick(window->windowHandle(), static_cast<char>(c.toLatin1()));
}
void KeyToWindow(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

// Without an owner the window manager stacks the sheet like any other
// top-level window, and the main window covers it after a click on the map.
TEST(SheetWindow, IsATransientWindowOfTheMainWindow)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    ASSERT_NE(sheet->windowHandle(), nullptr);
    EXPECT_EQ(sheet->windowHandle()->transientParent(), d.frame().windowHandle());
    const std::optional<quint64> owner = TransientFor(sheet);
    ASSERT_TRUE(owner.has_value()) << "no WM_TRANSIENT_FOR on the sheet's window";
    EXPECT_EQ(*owner, static_cast<quint64>(d.frame().winId()));
}

struct FocusCase {
    int page;
    const char* input;
};

// The first key typed after opening the sheet or changing the page went
// nowhere: no control of the page had the focus.
TEST(SheetWindow, ActivePagesFirstInputHasTheKeyboard)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    QWidget* pages[] = {sheet->Departure(), sheet->Arrival(), sheet->Route()};

    // Opened: the departure code edit takes the keys at once.
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(pages[0], "edit1001"));
    TypeKeys(sheet, QStringLiteral("rksi"));
    KeyToWindow(sheet, Qt::Key_Return);
    EXPECT_EQ(d.doc().departureId, "RKSI");
    EXPECT_EQ(Items(Find<QListWidget>(pages[0], "list1007")), (QStringList{"15", "33"}));
    // The focus stays where the pilot put it while the page is active.
    ASSERT_TRUE(ClickItem(Find<QListWidget>(pages[0], "list1007"), QStringLiteral("33")));
    EXPECT_EQ(QApplication::focusWidget(), Find<QListWidget>(pages[0], "list1007"));

    const FocusCase cases[] = {{1, "edit1001"}, {2, "edit1018"}, {0, "edit1001"}, {2, "edit1018"}};
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.page);
        ClickTab(sheet->Tabs(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(pages[c.page], c.input));
    }

    // Reopened after a close: the new sheet's first page has the keyboard.
    QPointer<CSelectSheet> closing = sheet;
    sheet->close();
    QTRY_VERIFY(closing.isNull());
    CSelectSheet* again = d.OpenSheetByButton();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitActive(again));
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(again->Departure(), "edit1001"));
}

// Enter in the route edit did nothing; the pilot had to reach for "확인".
TEST(SheetWindow, EnterInTheRouteEditConfirmsTheRoute)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    ClickTab(sheet->Tabs(), 2);
    ASSERT_EQ(QApplication::focusWidget(), Find<QLineEdit>(sheet->Route(), "edit1018"));
    TypeKeys(sheet, QStringLiteral("karbu y711 romeo"));
    EXPECT_EQ(d.store().plan.showRoute, 0);
    KeyToWindow(sheet, Qt::Key_Return);
    EXPECT_EQ(d.doc().routeText, "KARBU Y711 ROMEO ");
    EXPECT_EQ(d.store().plan.showRoute, 1);
    EXPECT_EQ(d.store().plan.routeFixNames[0], "KARBU");
    // Enter elsewhere on the route page confirms nothing.
    d.doc().routeText.clear();
    Click(Find<QLineEdit>(sheet->Route(), "edit1028"));
    KeyToWindow(sheet, Qt::Key_Enter);
    EXPECT_EQ(d.doc().routeText, "");
}

// Escape left the sheet open; a property sheet closes on it, from any page
// and any control.
TEST(SheetWindow, EscapeClosesTheSheetFromAnyPage)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        QPointer<CSelectSheet> sheet = d.OpenSheetByButton();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(WaitActive(sheet));
        ClickTab(sheet->Tabs(), page);
        if (page == 1)  // the focus in a list rather than an edit
            Click(Find<QListWidget>(sheet->Arrival(), "list1010"));
        KeyToWindow(sheet, Qt::Key_Escape);
        EXPECT_EQ(d.view().SelectSheet(), nullptr);
        QTRY_VERIFY(sheet.isNull());
        d.frame().activateWindow();
        ASSERT_TRUE(WaitActive(&d.frame()));
    }
}

}  // namespace
}  // namespace corvane::testing
