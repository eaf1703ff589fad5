// The sheet inside the running program: opened by command 32773 over the
// map view, its choices drawn on the map, airport codes clicked on the map,
// and the plan saved by command 57604 through the real file dialog.

#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "app/FileFilters.h"
#include "export/Writers.h"
#include "navdata/Cp949.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "tests/sheet/DesktopHarness.h"

namespace corvane::testing {
namespace {

constexpr QRgb kPathBlue = 0xFF0000FF;
constexpr QRgb kRouteMagenta = 0xFFFF00FF;

GeoPoint Midpoint(GeoPoint a, GeoPoint b) { return GeoPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

constexpr std::size_t kLastSegment = SIZE_MAX;

// Midpoint of segment k of a path (points up to the first x of 0).
GeoPoint SegmentMidpoint(const PlanPaths::Path& path, std::size_t k)
{
    const std::size_t n = PathLength(path);
    EXPECT_GE(n, 2u);
    if (n < 2)
        return GeoPoint{};
    k = std::min(k, n - 2);
    return Midpoint(path[k], path[k + 1]);
}

// Makes a choice on the sheet and checks that the path it fills is now
// drawn where the map had no path colour before: at the middle of its last
// segment, or of another one where the last has more drawn over it.
template <typename Choice>
void ExpectDrawnAfter(Desktop& d, const char* what, const PlanPaths::Path& path, Choice choose,
                      std::size_t segment = kLastSegment)
{
    SCOPED_TRACE(what);
    const QImage before = d.Frame();
    choose();
    const QPointF at = d.PixelOf(SegmentMidpoint(path, segment));
    const QImage after = d.Frame();
    ASSERT_TRUE(after.rect().contains(at.toPoint())) << at.x() << "," << at.y();
    EXPECT_FALSE(ColourNear(before, at, kPathBlue));
    EXPECT_TRUE(ColourNear(after, at, kPathBlue));
}

TEST(DesktopSheet, CommandOpensTheSheetOverTheMapOnceAndAnewAfterAClose)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    EXPECT_EQ(d.view().SelectSheet(), nullptr);
    QPointer<CSelectSheet> sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    EXPECT_EQ(sheet->parentWidget(), &d.view());
    EXPECT_EQ(sheet->frameGeometry().topLeft(), QPoint(700, 200));
    EXPECT_EQ(sheet->windowTitle(), Qs("공항설정창"));

    ClickTab(sheet->Tabs(), 2);
    Click(Find<QRadioButton>(sheet->Route(), "radio1027"));
    TypeInto(Find<QLineEdit>(sheet->Route(), "edit1028"), QStringLiteral("FL390"));
    Click(Find<QLineEdit>(sheet->Route(), "edit1018"));

    // The menu item does what the button does: the same sheet, brought forward.
    d.frame().activateWindow();
    ASSERT_TRUE(WaitActive(&d.frame()));
    d.frame().RunCommand(kCmdOpenSelectSheet);
    EXPECT_EQ(d.view().SelectSheet(), static_cast<SheetLink*>(sheet.data()));
    EXPECT_TRUE(WaitActive(sheet));
    EXPECT_EQ(d.view().findChildren<CSelectSheet*>().size(), 1);

    sheet->close();
    QTRY_VERIFY(sheet.isNull());
    EXPECT_EQ(d.view().SelectSheet(), nullptr);

    QPointer<CSelectSheet> again = d.OpenSheetByButton();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ActivePageIndex(), 0);
    ClickTab(again->Tabs(), 2);
    // The page shows what a save writes: the document's choice.
    EXPECT_TRUE(Find<QRadioButton>(again->Route(), "radio1027")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again->Route(), "edit1028")->text(), QStringLiteral("FL390"));
    EXPECT_EQ(d.doc().flightPlanType, "IFR");
    EXPECT_EQ(d.doc().cruiseAltitude, "FL390");

    // The program ends with the sheet still open: the sheet goes with the
    // view, before the store its pages act on.
    d.app.reset();
    EXPECT_TRUE(again.isNull());
}

TEST(DesktopSheet, AirportCodeClickedOnTheMapFillsTheActivePageAndSearches)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    const GeoPoint rksi{126'450'000, 37'460'000};
    const GeoPoint rkpk{128'937'999, 35'179'000};

    auto clickCode = [&](GeoPoint airport) {
        d.store().view.zoom = 16;
        d.store().view.panX = -airport.x + 300'000;  // the airport off the centre
        d.store().view.panY = -airport.y;
        d.Frame();  // a paint, whose matrices the click is mapped with
        // Inside the code's label box: right of and just above its anchor.
        const QPointF at = d.PixelOf(airport) + QPointF(6, -3);
        QTest::mouseClick(&d.view(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    };

    clickCode(rksi);
    EXPECT_EQ(Find<QLineEdit>(sheet->Departure(), "edit1001")->text(), QStringLiteral("RKSI"));
    EXPECT_EQ(Items(Find<QListWidget>(sheet->Departure(), "list1007")), (QStringList{"15", "33"}));
    EXPECT_EQ(d.doc().departureId, "RKSI");
    EXPECT_EQ(d.store().view.zoom, 64);  // the search centred the map on it
    EXPECT_EQ(d.store().view.panX, -rksi.x);

    ClickTab(sheet->Tabs(), 1);
    clickCode(rkpk);
    EXPECT_EQ(Find<QLineEdit>(sheet->Arrival(), "edit1001")->text(), QStringLiteral("RKPK"));
    EXPECT_EQ(Items(Find<QListWidget>(sheet->Arrival(), "list1010")), (QStringList{"ILS36", "VOR18"}));
    EXPECT_EQ(d.doc().destinationId, "RKPK");

    // On the route page a code goes nowhere.
    ClickTab(sheet->Tabs(), 2);
    clickCode(rksi);
    EXPECT_EQ(d.doc().destinationId, "RKPK");
    EXPECT_EQ(Find<QLineEdit>(sheet->Arrival(), "edit1001")->text(), QStringLiteral("RKPK"));
    EXPECT_EQ(d.store().view.zoom, 16);
    EXPECT_TRUE(d.answerer->AllHandlersUsed());
}

// The save dialog as the pilot uses it: notes what it offers, then picks the
// file type and types a name.
ModalAnswerer::Handler SaveAs(const QString& name, int typeIndex, QStringList* offered, QString* proposed,
                              QString* preselected)
{
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected the save dialog";
        *offered = dialog->nameFilters();
        *preselected = dialog->selectedNameFilter();
        *proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // The type first: choosing a type after the name would give the
        // name that type's extension.
        dialog->selectNameFilter(offered->value(typeIndex - 1));
        TypeFileName(dialog, name);
        static_cast<QDialog*>(dialog)->accept();
    };
}

const std::vector<std::string> kToolPlan{
    "--departure", "rksi", "--runway", "33", "--sid", "NOLKA1", "--sid-transition", "KARBU",
    "--arrival", "RKPK", "--approach", "ILS36", "--approach-transition", "SIERA", "--star", "DOTOL1",
    "--star-transition", "GIMPA", "--route", "karbu y711 romeo Z52 GIMPA", "--plan-type", "IFR",
    "--cruise-altitude", "FL350"};

TEST(DesktopSheet, WholePlanByHandIsDrawnAndSavedThroughTheDialogAsThePlanToolSavesIt)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    NavigationStore& store = d.store();

    QWidget* dep = sheet->Departure();
    auto* icao = Find<QLineEdit>(dep, "edit1001");
    TypeInto(icao, QStringLiteral("rksi"));
    QTest::keyClick(icao, Qt::Key_Return);
    EXPECT_EQ(store.view.zoom, 64);
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1007"), QStringLiteral("33")));
    ExpectDrawnAfter(d, "SID", store.plan.sidPath,
                     [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1008"), QStringLiteral("NOLKA1"))); });
    ExpectDrawnAfter(d, "SID transition", store.plan.sidTransitionPath,
                     [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1013"), QStringLiteral("KARBU"))); });

    // Only the departure is set: the save says the arrival is missing.
    d.frame().RunCommand(kCmdSaveRoute);
    ASSERT_FALSE(d.answerer->seen().empty());
    EXPECT_EQ(d.answerer->seen().back().text, Qs("도착공항 설정을 하지 않았습니다."));
    // The message box over the frame took the activation; the pilot clicks
    // back into the sheet.
    sheet->activateWindow();
    ASSERT_TRUE(WaitActive(sheet));

    ClickTab(sheet->Tabs(), 1);
    QWidget* arr = sheet->Arrival();
    TypeInto(Find<QLineEdit>(arr, "edit1001"), QStringLiteral("RKPK"));
    Click(Find<QPushButton>(arr, "button1000"));
    // The approach ends in a hold drawn over its last leg: its first leg.
    ExpectDrawnAfter(
        d, "approach", store.plan.approachPath,
        [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1010"), QStringLiteral("ILS36"))); }, 0);
    ExpectDrawnAfter(d, "approach transition", store.plan.approachTransitionPath,
                     [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1012"), QStringLiteral("SIERA"))); });
    ExpectDrawnAfter(d, "STAR", store.plan.starPath,
                     [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1011"), QStringLiteral("DOTOL1"))); });
    ExpectDrawnAfter(d, "STAR transition", store.plan.starTransitionPath,
                     [&] { ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1015"), QStringLiteral("GIMPA"))); });

    ClickTab(sheet->Tabs(), 2);
    QWidget* route = sheet->Route();
    TypeInto(Find<QLineEdit>(route, "edit1018"), QStringLiteral("karbu y711 romeo Z52 GIMPA"));
    const QImage beforeRoute = d.Frame();
    Click(Find<QPushButton>(route, "button1019"));
    const QPointF onRoute = d.PixelOf(Midpoint(store.plan.routePositions[3], store.plan.routePositions[4]));  // HN-GIMPA
    EXPECT_FALSE(ColourNear(beforeRoute, onRoute, kRouteMagenta));
    EXPECT_TRUE(ColourNear(d.Frame(), onRoute, kRouteMagenta));
    Click(Find<QRadioButton>(route, "radio1027"));
    TypeInto(Find<QLineEdit>(route, "edit1028"), QStringLiteral("FL350"));
    Click(Find<QLineEdit>(route, "edit1018"));

    struct FormatCase {
        int typeIndex;
        const char* toolFormat;
        const char* typed;
        const char* saved;  // as the dialog completes the name
        const char* exportFormat;
    };
    const FormatCase cases[] = {{1, "747", "plan747", "plan747.RTE", "747"},
                                {2, "737TNG", "plan737", "plan737.RTE", "737TNG"},
                                {3, "FSX", "planfsx", "planfsx.PLN", "FSX"},
                                {4, "FS9", "planfs9", "planfs9.PLN", "FS9"},
                                {5, "XPLANE", "planxp", "planxp.fms", "XPLANE"},
                                {6, "MSFS", "planmsfs", "planmsfs.pln", "MSFS"},
                                {7, "FLIGHTGEAR", "planfg", "planfg.xml", "FLIGHTGEAR"}};
    const fs::path toolRuns = d.files.root() / "tool";
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.toolFormat);
        QStringList offered;
        QString proposed, preselected;
        d.answerer->Then(SaveAs(QString::fromLatin1(c.typed), c.typeIndex, &offered, &proposed, &preselected));
        d.frame().activateWindow();
        Click(d.frame().ToolBar()->widgetForAction(d.frame().Action(kCmdSaveRoute)));
        ASSERT_TRUE(d.answerer->AllHandlersUsed());

        ASSERT_EQ(offered.size(), 7);
        EXPECT_TRUE(offered[0].startsWith(Qs("PMDG 747 FSX/FS9겸용 FMC (*.RTE)")));
        EXPECT_TRUE(offered[1].startsWith(Qs("PMDG 737TNG FS9용 FMC (*.RTE)")));
        EXPECT_TRUE(offered[2].startsWith(Qs("FSX 비행계획 PLN 파일(*.PLN)")));
        EXPECT_TRUE(offered[3].startsWith(Qs("FS9 비행계획 PLN파일(*.PLN)")));
        EXPECT_TRUE(offered[4].startsWith(Qs("X-Plane 11/12 비행계획 FMS 파일(*.fms)")));
        EXPECT_TRUE(offered[5].startsWith(Qs("MSFS 2020/2024 비행계획 PLN 파일(*.pln)")));
        EXPECT_TRUE(offered[6].startsWith(Qs("FlightGear 경로 XML 파일(*.xml)")));
        EXPECT_EQ(NameFilterIndex(offered, preselected), 0) << preselected.toStdString();
        EXPECT_EQ(proposed, QStringLiteral("RKSIRKPK01"));
        EXPECT_EQ(d.doc().exportFormat, c.exportFormat);

        fs::create_directories(toolRuns / c.toolFormat);
        std::vector<std::string> args = kToolPlan;
        args.insert(args.end(), {"--format", c.toolFormat});
        const std::string expected =
            PlanToolFile(toolRuns / c.toolFormat, args, "tool" + fs::path(c.saved).extension().string());
        ASSERT_EQ(expected.rfind("failed", 0), std::string::npos) << expected;
        EXPECT_EQ(ReadBytes(d.files.world() / c.saved), expected);
    }

    // The same name again: the dialog asks before replacing, the file is
    // replaced whole.
    {
        QStringList offered;
        QString proposed, preselected;
        d.answerer->Then(SaveAs(QStringLiteral("plan747.RTE"), 3, &offered, &proposed, &preselected));
        const std::size_t before = d.answerer->seen().size();
        Click(d.frame().ToolBar()->widgetForAction(d.frame().Action(kCmdSaveRoute)));
        ASSERT_EQ(d.answerer->seen().size(), before + 2);
        EXPECT_EQ(d.answerer->seen().back().className, QStringLiteral("QMessageBox"));
        // FSX chosen, but the name ends in RTE: an FMC route file, 747.
        EXPECT_EQ(ReadBytes(d.files.world() / "plan747.RTE"), ReadBytes(toolRuns / "747" / "tool.RTE"));
        EXPECT_EQ(d.doc().exportFormat, "FSX");
        EXPECT_EQ(d.doc().fileExtension, "RTE");
    }

    // Ctrl+O opens an existing plan as the document's; Ctrl+S then writes
    // the plan into it without asking, in the opened file's own format (no
    // longer in the format the last save dialog chose, which replaced a
    // pilot's file with another format unasked). The frame's accelerators
    // also work from the sheet, as they did when it was a child of the map
    // view.
    {
        QStringList offered;
        QString proposed, preselected;
        d.answerer->Then(SaveAs(QStringLiteral("planfsx"), 3, &offered, &proposed, &preselected));
        Click(d.frame().ToolBar()->widgetForAction(d.frame().Action(kCmdSaveRoute)));
        ASSERT_TRUE(d.answerer->AllHandlersUsed());
    }
    d.answerer->Then(ChooseFile(QStringLiteral("plan737.RTE")));
    PressKey(&d.frame(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(d.answerer->AllHandlersUsed());
    const std::size_t before = d.answerer->seen().size();
    PressKey(sheet, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(d.answerer->seen().size(), before);
    EXPECT_EQ(ReadBytes(d.files.world() / "plan737.RTE"), ReadBytes(toolRuns / "737TNG" / "tool.RTE"));
}

// "경로 찾기" on the route page: without airways near the arrival it says so
// and leaves the route alone; with the whole plan chosen it writes the
// route a pilot would type into the edit, the map draws it, and the save
// writes the same file as that typed route.
TEST(DesktopSheet, FindRouteButtonFillsTheRouteTheMapDrawsAndTheSaveWrites)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    NavigationStore& store = d.store();

    QWidget* dep = sheet->Departure();
    TypeInto(Find<QLineEdit>(dep, "edit1001"), QStringLiteral("rksi"));
    Click(Find<QPushButton>(dep, "button1000"));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1007"), QStringLiteral("33")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1008"), QStringLiteral("NOLKA1")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1013"), QStringLiteral("KARBU")));

    // Jeju: no airway fix of the test world within 100 NM.
    ClickTab(sheet->Tabs(), 1);
    QWidget* arr = sheet->Arrival();
    auto* arrivalCode = Find<QLineEdit>(arr, "edit1001");
    TypeInto(arrivalCode, QStringLiteral("RKPC"));
    Click(Find<QPushButton>(arr, "button1000"));
    // Jeju has no procedure file: the message box about it took the
    // activation, and the pilot clicks back into the sheet.
    sheet->activateWindow();
    ASSERT_TRUE(WaitActive(sheet));
    ClickTab(sheet->Tabs(), 2);
    QWidget* route = sheet->Route();
    auto* edit = Find<QLineEdit>(route, "edit1018");
    auto* report = Find<QLabel>(route, "routeReport");
    auto* findRoute = Find<QPushButton>(route, "button1030");
    ASSERT_NE(findRoute, nullptr);
    EXPECT_EQ(findRoute->text(), Qs("경로 찾기"));
    EXPECT_TRUE(findRoute->isVisible());
    EXPECT_LE(findRoute->fontMetrics().horizontalAdvance(findRoute->text()), findRoute->contentsRect().width());
    TypeInto(edit, QStringLiteral("karbu y711 romeo"));
    Click(findRoute);
    EXPECT_EQ(report->text(), Qs("도착점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다."));
    EXPECT_EQ(edit->text(), QStringLiteral("karbu y711 romeo"));
    EXPECT_EQ(d.doc().routeText, "");
    EXPECT_EQ(store.plan.routePositions[0].x, 0);

    ClickTab(sheet->Tabs(), 1);
    arrivalCode->clear();
    TypeInto(arrivalCode, QStringLiteral("RKPK"));
    Click(Find<QPushButton>(arr, "button1000"));
    ClickTestWorldArrivalProcedures(arr);
    if (::testing::Test::HasFatalFailure())
        return;

    ClickTab(sheet->Tabs(), 2);
    Click(Find<QRadioButton>(route, "radio1027"));
    TypeInto(Find<QLineEdit>(route, "edit1028"), QStringLiteral("FL350"));
    Click(edit);
    const QImage before = d.Frame();
    Click(findRoute);
    EXPECT_EQ(edit->text(), QStringLiteral("KARBU Y711 ROMEO Z52 GIMPA"));
    EXPECT_TRUE(report->text().isEmpty()) << report->text().toStdString();
    EXPECT_EQ(d.doc().routeText, "KARBU Y711 ROMEO Z52 GIMPA ");
    EXPECT_EQ(store.plan.routeFixNames[3], "HN");
    const QPointF onRoute = d.PixelOf(Midpoint(store.plan.routePositions[3], store.plan.routePositions[4]));  // HN-GIMPA
    EXPECT_FALSE(ColourNear(before, onRoute, kRouteMagenta));
    EXPECT_TRUE(ColourNear(d.Frame(), onRoute, kRouteMagenta));

    for (const auto& [typeIndex, typed, saved, expected] :
         {std::tuple{1, "found747", "found747.RTE", "plan747.RTE"}, std::tuple{3, "foundfsx", "foundfsx.PLN", "planFSX.PLN"}}) {
        SCOPED_TRACE(saved);
        QStringList offered;
        QString proposed, preselected;
        d.answerer->Then(SaveAs(QString::fromLatin1(typed), typeIndex, &offered, &proposed, &preselected));
        d.frame().activateWindow();
        Click(d.frame().ToolBar()->widgetForAction(d.frame().Action(kCmdSaveRoute)));
        ASSERT_TRUE(d.answerer->AllHandlersUsed());
        EXPECT_EQ(ReadBytes(d.files.world() / saved),
                  ReadBytes(fs::path(CORVANE_TEST_DATA_DIR) / "tools" / "expected" / expected));
    }
}

// A file that cannot be written is reported in a message; nothing is left
// behind and the choices of the dialog stay.
TEST(DesktopSheet, SaveThatCannotWriteItsFileSaysSo)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    d.frame().RunCommand(kCmdSaveRoute);
    ASSERT_FALSE(d.answerer->seen().empty());
    EXPECT_EQ(d.answerer->seen().back().text, Qs("출발공항 설정을 하지 않았습니다."));

    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    TypeInto(Find<QLineEdit>(sheet->Departure(), "edit1001"), QStringLiteral("RKSI"));
    Click(Find<QPushButton>(sheet->Departure(), "button1000"));
    ClickTab(sheet->Tabs(), 1);
    TypeInto(Find<QLineEdit>(sheet->Arrival(), "edit1001"), QStringLiteral("RKPK"));
    Click(Find<QPushButton>(sheet->Arrival(), "button1000"));

    QStringList offered;
    QString proposed, preselected;
    d.answerer->Then(SaveAs(QStringLiteral("no-such-folder/plan"), 2, &offered, &proposed, &preselected));
    const std::size_t before = d.answerer->seen().size();
    d.frame().RunCommand(kCmdSaveRoute);
    ASSERT_TRUE(d.answerer->AllHandlersUsed());
    ASSERT_EQ(d.answerer->seen().size(), before + 2);
    const ModalAnswerer::Seen& message = d.answerer->seen().back();
    EXPECT_EQ(message.className, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(message.text.contains(Qs("파일을 저장하지 못했습니다."))) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QStringLiteral("plan.RTE"))) << message.text.toStdString();
    EXPECT_FALSE(fs::exists(d.files.world() / "no-such-folder"));
    EXPECT_EQ(d.doc().exportFormat, "737TNG");
    EXPECT_EQ(d.doc().fileExtension, "RTE");
}

}  // namespace
}  // namespace corvane::testing
