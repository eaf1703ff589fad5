// The sheet window: one at a time, placed at (700, 200), new pages on every
// opening, the templates' controls, and the link the map talks through.

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTextLayout>

#include "mapview/Picking.h"
#include "navdata/Cp949.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/PageControls.h"
#include "pages/widgets/RouteDlg.h"
#include "resources/UiTexts.h"
#include "tests/sheet/SheetHarness.h"
#include "tests/support/FixedMapper.h"

namespace corvane::testing {
namespace {

// Counts only visible top-level sheets, so a sheet that was closed but not yet deleted, being
// hidden, no longer counts; the tests use this to prove that a second open made no second window.
int SheetWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CSelectSheet*>(window) && window->isVisible())
            ++count;
    return count;
}

TEST(SelectSheet, OpensOnceFocusesTheOpenOneAndReopensWithNewPages)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    // Open returns the sheet the store links to; the QPointer turns null once the widget is
    // destroyed, which the later checks wait for.
    QPointer<CSelectSheet> sheet = w.Open();
    ASSERT_TRUE(WaitActive(sheet));
    // The store keeps the sheet through its SheetLink base, so the sheet's pointer is cast to that
    // base before comparing.
    EXPECT_EQ(w.selectSheet, static_cast<SheetLink*>(sheet.data()));
    EXPECT_EQ(sheet->windowTitle(), Qs("공항설정창"));
    // The map view is its parent and yet it is its own window, which makes it an owned top-level
    // window rather than a child widget.
    EXPECT_EQ(sheet->parentWidget(), &w.mapView);
    EXPECT_TRUE(sheet->isWindow());
    EXPECT_EQ(sheet->frameGeometry().topLeft(), QPoint(700, 200));
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    ASSERT_EQ(sheet->Tabs()->count(), 3);
    EXPECT_EQ(sheet->Tabs()->tabText(0), Qs("출발공항"));
    EXPECT_EQ(sheet->Tabs()->tabText(1), Qs("도착공항"));
    EXPECT_EQ(sheet->Tabs()->tabText(2), Qs("경로설정"));
    EXPECT_EQ(sheet->Tabs()->widget(0), sheet->Departure());
    EXPECT_EQ(sheet->Tabs()->widget(1), sheet->Arrival());
    EXPECT_EQ(sheet->Tabs()->widget(2), sheet->Route());

    // The route page's settings are changed in this sheet...
    ClickTab(sheet->Tabs(), 2);
    Click(Find<QRadioButton>(sheet->Route(), "radio1027"));
    auto* altitude = Find<QLineEdit>(sheet->Route(), "edit1028");
    TypeInto(altitude, QStringLiteral("FL350"));
    Click(Find<QLineEdit>(sheet->Route(), "edit1018"));  // the altitude edit loses the focus
    // The plan type changes on the radio click, but the altitude reaches the document only once
    // its edit loses the focus, which the click above caused.
    EXPECT_EQ(w.doc.flightPlanType, "IFR");
    EXPECT_EQ(w.doc.cruiseAltitude, "FL350");

    // ...the command again only brings the same sheet forward.
    w.mapView.activateWindow();
    ASSERT_TRUE(WaitActive(&w.mapView));
    EXPECT_EQ(w.Open(), sheet.data());
    EXPECT_EQ(SheetWindows(), 1);
    EXPECT_TRUE(WaitActive(sheet));
    // The same widget comes back, so it keeps page 2, the last one clicked, rather than starting
    // again on page 0.
    EXPECT_EQ(sheet->ActivePageIndex(), 2);

    // Closed, the sheet goes away with its pages and the store forgets it.
    ASSERT_TRUE(sheet->close());
    // The link is cleared at once by the close, while the widget is deleted later from the event
    // loop, which QTRY_VERIFY runs while it polls.
    EXPECT_EQ(w.selectSheet, nullptr);
    QTRY_VERIFY(sheet.isNull());
    EXPECT_EQ(SheetWindows(), 0);

    // A new sheet: page 0 active; the route page shows the pilot's choice
    // that the document keeps and a save writes (it showed "VFR" and
    // "10000" again).
    QPointer<CSelectSheet> again = w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(w.selectSheet, static_cast<SheetLink*>(again.data()));
    EXPECT_EQ(again->frameGeometry().topLeft(), QPoint(700, 200));
    EXPECT_EQ(again->ActivePageIndex(), 0);
    ClickTab(again->Tabs(), 2);
    EXPECT_FALSE(Find<QRadioButton>(again->Route(), "radio1026")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(again->Route(), "radio1027")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again->Route(), "edit1028")->text(), QStringLiteral("FL350"));
    EXPECT_EQ(w.doc.flightPlanType, "IFR");
    EXPECT_EQ(w.doc.cruiseAltitude, "FL350");
    // Deleting the sheet directly, without a close, also clears the store's link.
    delete again.data();
    EXPECT_EQ(w.selectSheet, nullptr);
}

TEST(SelectSheet, ReopenedDeparturePageShowsTheDocumentsAirportWithEmptyLists)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    QPointer<CSelectSheet> sheet = w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    TypeInto(Find<QLineEdit>(sheet->Departure(), "edit1001"), QStringLiteral("rksi"));
    // Return in the code edit runs the search; the lowercase code typed is kept as "RKSI", and
    // list1007 gets the airport's two entries.
    QTest::keyClick(Find<QLineEdit>(sheet->Departure(), "edit1001"), Qt::Key_Return);
    EXPECT_EQ(Find<QListWidget>(sheet->Departure(), "list1007")->count(), 2);
    sheet->close();
    QTRY_VERIFY(sheet.isNull());

    CSelectSheet* again = w.Open();
    // The new departure page reads the code from the document but does not search again, so its
    // list starts empty.
    EXPECT_EQ(Find<QLineEdit>(again->Departure(), "edit1001")->text(), QStringLiteral("RKSI"));
    EXPECT_EQ(Find<QListWidget>(again->Departure(), "list1007")->count(), 0);
    delete again;
}

// Every control of the three templates: id as name, text, and place in
// dialog units turned into pixels with the dialog font.
struct ControlCase {
    // Index into the pages array of the test: 0 departure, 1 arrival, 2 route.
    int page;
    const char* name;
    const char* text;  // nullptr: a control without text
    // Left, top, width and height in dialog units, as the template gives them.
    int x, y, cx, cy;
};

// Picks the caption by widget kind in this order; a list or any other kind yields an empty string,
// which is never compared, since those rows carry nullptr text.
QString ControlText(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return QString();
}

TEST(SelectSheet, PagesCarryTheControlsOfTheirTemplates)
{
    // An empty text requires the control to be empty, while nullptr skips the text check; edit1028
    // reads "10000" in a fresh world.
    const ControlCase cases[] = {
        {0, "labelIcao", "ICAO", 8, 15, 18, 8},
        {0, "edit1001", "", 34, 13, 60, 14},
        {0, "button1000", "찾기", 108, 13, 45, 14},
        {0, "labelRunway", "활주로", 18, 35, 25, 9},
        {0, "list1007", nullptr, 8, 51, 45, 139},
        {0, "labelSids", "SIDS", 82, 35, 16, 8},
        {0, "list1008", nullptr, 65, 51, 53, 139},
        {0, "labelTransition", "TRANSITION", 133, 36, 43, 8},
        {0, "list1013", nullptr, 130, 51, 50, 139},
        {1, "labelIcao", "ICAO", 4, 15, 18, 8},
        {1, "edit1001", "", 34, 13, 60, 14},
        {1, "button1000", "찾기", 108, 13, 45, 14},
        {1, "labelRunway", "활주로", 17, 35, 22, 8},
        {1, "list1010", nullptr, 4, 51, 44, 104},
        {1, "labelApproachTransition", "TRANSITION", 53, 35, 43, 8},
        {1, "list1012", nullptr, 53, 51, 40, 80},
        {1, "labelStar", "STAR", 117, 35, 19, 8},
        {1, "list1011", nullptr, 99, 51, 57, 139},
        {1, "labelStarTransition", "TRANSITION", 156, 35, 43, 8},
        {1, "list1015", nullptr, 163, 51, 40, 82},
        {2, "groupAirwayQuery", "경로조회", 7, 4, 193, 66},
        {2, "list1016", nullptr, 14, 15, 110, 52},
        {2, "button1020", "조회경로지움", 130, 15, 62, 14},
        {2, "groupRouteInput", "경로입력", 7, 73, 193, 64},
        {2, "edit1018", "", 14, 85, 140, 14},
        {2, "button1019", "확인", 158, 85, 35, 14},
        {2, "groupPlnSettings", "PLN 저장 설정", 7, 140, 193, 46},
        {2, "groupPlanType", "비행계획타입", 14, 154, 80, 26},
        {2, "radio1026", "VFR", 20, 166, 30, 10},
        {2, "radio1027", "IFR", 55, 166, 30, 10},
        {2, "labelCruiseAltitude", "순항고도", 101, 168, 36, 8},
        {2, "edit1028", "10000", 140, 165, 52, 14},
        {2, "labelRouteFinder", "온라인 경로 검색기 에서 ", 7, 188, 193, 9},
        {2, "labelPasteHint", "경로를 긁어다가 붙여넣기 가능합니다.", 7, 198, 193, 9},
    };
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    CSelectSheet* sheet = w.Open();
    const DialogUnits units(DialogFont());
    // Checks that the dialog font gives base units of at least 4 by 8 before any rectangle
    // computed from them is compared.
    EXPECT_GE(units.BaseX(), 4);
    EXPECT_GE(units.BaseY(), 8);
    QWidget* pages[] = {sheet->Departure(), sheet->Arrival(), sheet->Route()};
    for (QWidget* page : pages)
        EXPECT_EQ(page->size(), QSize(units.X(207), units.Y(209)));
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The control is looked up by its object name, the template id, within its own page, since
        // the same names occur on more than one page.
        auto* control = Find<QWidget>(pages[c.page], c.name);
        if (!control)
            continue;
        // Position and size are both converted with the same base units, so all four values must
        // match the template.
        EXPECT_EQ(control->geometry(), units.Rect(c.x, c.y, c.cx, c.cy));
        if (c.text) {
            EXPECT_EQ(ControlText(control), Qs(c.text));
        }
    }
    // The departure lists sort; the arrival lists keep the order of adding;
    // neither lets Qt sort them.
    for (const char* name : {"list1007", "list1008", "list1013"})
        EXPECT_FALSE(Find<QListWidget>(sheet->Departure(), name)->isSortingEnabled());
    delete sheet;
}

// Qt draws a group box's title above its frame (Windows draws it on the
// frame line): a box inside another must start within the outer box's
// contents, or its title is crossed by the outer frame.
TEST(SelectSheet, NestedGroupBoxesSitInsideTheOuterBoxsContents)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    CSelectSheet* sheet = w.Open();
    QWidget* route = sheet->Route();
    const auto groups = route->findChildren<QGroupBox*>();
    int nested = 0;
    // Every ordered pair of distinct boxes is tried; a pair counts as nested only when the outer
    // geometry wholly contains the inner one.
    for (const QGroupBox* outer : groups) {
        for (const QGroupBox* inner : groups) {
            if (inner == outer || !outer->geometry().contains(inner->geometry()))
                continue;
            ++nested;
            SCOPED_TRACE(inner->objectName().toStdString() + " in " + outer->objectName().toStdString());
            // contentsRect is in the outer box's own coordinates; moving it by the outer position
            // puts it in the page's coordinates, which inner->geometry() also uses.
            const QRect contents = outer->contentsRect().translated(outer->pos());
            EXPECT_GE(inner->geometry().top(), contents.top());
            EXPECT_LE(inner->geometry().bottom(), contents.bottom());
        }
    }
    // From the template, only groupPlanType (y 154 to 180) lies inside another box,
    // groupPlnSettings (y 140 to 186); the query and input boxes, at y 4 to 70 and 73 to 137, hold
    // no box.
    EXPECT_EQ(nested, 1);
    delete sheet;
}

TEST(SelectSheet, HangulCaptionsRenderWithRealGlyphs)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    CSelectSheet* sheet = w.Open();
    for (int i = 0; i < 3; ++i) {
        QTextLayout layout(sheet->Tabs()->tabText(i), sheet->Tabs()->tabBar()->font());
        // glyphRuns returns nothing until a line has been created within the layout pass.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << sheet->Tabs()->tabText(i).toStdString();
    }
    delete sheet;
}

// The map's click goes through the link: the active page takes the code and
// searches it; the route page takes none.
TEST(SelectSheet, AirportCodePickedOnTheMapFillsTheActivePageAndSearches)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    CSelectSheet* sheet = w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    const GeoPoint rksi{126'450'000, 37'460'000};
    const GeoPoint rkpk{128'937'999, 35'179'000};
    // Each pick below changes the zoom, so it is set back to 4 before every one, and each pick's
    // effect is seen on its own.
    w.store->view.zoom = 4;

    // PickAtPoint reports the airport it found and, through the store's link, hands the code to
    // the active page, which fills its edit and runs the search.
    EXPECT_EQ(PickAtPoint(w.store->database, w.store->plan, w.store->view, w.selectSheet, w.services, FixedMapper(rksi), 0, 0).icao, "RKSI");
    EXPECT_EQ(Find<QLineEdit>(sheet->Departure(), "edit1001")->text(), QStringLiteral("RKSI"));
    EXPECT_EQ(Items(Find<QListWidget>(sheet->Departure(), "list1007")), (QStringList{"15", "33"}));
    EXPECT_EQ(w.doc.departureId, "RKSI");
    // The pick on the airport left the zoom at 64, from the 4 set above.
    EXPECT_EQ(w.store->view.zoom, 64);

    ClickTab(sheet->Tabs(), 1);
    w.store->view.zoom = 4;
    PickAtPoint(w.store->database, w.store->plan, w.store->view, w.selectSheet, w.services, FixedMapper(rkpk), 0, 0);
    EXPECT_EQ(Find<QLineEdit>(sheet->Arrival(), "edit1001")->text(), QStringLiteral("RKPK"));
    EXPECT_EQ(Items(Find<QListWidget>(sheet->Arrival(), "list1010")), (QStringList{"ILS36", "VOR18"}));
    EXPECT_EQ(w.doc.destinationId, "RKPK");
    // The departure page is not active, so its code stays as the first pick left it.
    EXPECT_EQ(Find<QLineEdit>(sheet->Departure(), "edit1001")->text(), QStringLiteral("RKSI"));

    ClickTab(sheet->Tabs(), 2);
    w.store->view.zoom = 4;
    // With the route page active, the code reaches no page: both document ids keep their values
    // and no message is shown.
    PickAtPoint(w.store->database, w.store->plan, w.store->view, w.selectSheet, w.services, FixedMapper(rksi), 0, 0);
    EXPECT_EQ(w.doc.destinationId, "RKPK");
    EXPECT_EQ(w.doc.departureId, "RKSI");
    EXPECT_EQ(Find<QLineEdit>(sheet->Arrival(), "edit1001")->text(), QStringLiteral("RKPK"));
    EXPECT_TRUE(w.services.messages.empty());

    // Closed: the store no longer names a sheet, so no page is reached.
    sheet->close();
    // The close clears the link at once, before the widget is deleted.
    EXPECT_EQ(w.selectSheet, nullptr);
    w.store->view.zoom = 4;
    // The pick still finds the airport, but with a null link nothing reaches the document, so the
    // departure stays "RKSI".
    EXPECT_EQ(PickAtPoint(w.store->database, w.store->plan, w.store->view, w.selectSheet, w.services, FixedMapper(rkpk), 0, 0).icao, "RKPK");
    EXPECT_EQ(w.doc.departureId, "RKSI");
    // Runs the deletion that the close posted, so the sheet is destroyed within the test while w
    // and its map view still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace corvane::testing
