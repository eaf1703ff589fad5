// The three pages driven through their controls: what the lists show and
// in which order, what each click and key does to the map's store and the
// document, and how typed Hangul reaches the page logic.

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "navdata/Cp949.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "resources/UiTexts.h"
#include "tests/sheet/SheetHarness.h"

namespace corvane::testing {
namespace {

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.loaded);
        sheet = w.Open();
        ASSERT_TRUE(WaitActive(sheet));
    }
    void TearDown() override { delete sheet; }

    QWidget* Departure() { return sheet->Departure(); }
    QWidget* Arrival() { return sheet->Arrival(); }
    QWidget* Route() { return sheet->Route(); }

    SheetWorld w;
    CSelectSheet* sheet = nullptr;
};

// Counts Enter keys that reach a widget.
class EnterProbe : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++seen;
        }
        return false;
    }
};

TEST_F(PagesTest, DepartureByKeysAndClicks)
{
    auto* edit = Find<QLineEdit>(Departure(), "edit1001");
    auto* runways = Find<QListWidget>(Departure(), "list1007");
    auto* sids = Find<QListWidget>(Departure(), "list1008");
    auto* transitions = Find<QListWidget>(Departure(), "list1013");

    TypeInto(edit, QStringLiteral("rksi"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.doc.departureId, "RKSI");
    EXPECT_EQ(w.store->plan.departureIcao, "RKSI");
    EXPECT_EQ(w.doc.departurePosition, "33");  // the file's first runway
    // Listed 33, 15 in the file; the box sorts.
    EXPECT_EQ(Items(runways), (QStringList{"15", "33"}));
    EXPECT_EQ(edit->text(), QStringLiteral("rksi"));  // the edit keeps what was typed

    ASSERT_TRUE(ClickItem(runways, QStringLiteral("33")));
    EXPECT_EQ(w.doc.departureRunway, "33");
    EXPECT_EQ(Items(sids), (QStringList{"NOLKA1", "TOBUL1"}));
    EXPECT_EQ(SelectedText(runways), QStringLiteral("33"));

    ASSERT_TRUE(ClickItem(sids, QStringLiteral("NOLKA1")));
    EXPECT_EQ(w.doc.sidName, "NOLKA1");
    EXPECT_EQ(Items(transitions), (QStringList{"KARBU"}));
    EXPECT_EQ(w.store->plan.showSidPath, 1);
    const std::size_t sidPoints = PathLength(w.store->plan.sidPath);
    EXPECT_GE(sidPoints, 4u);  // threshold, far end, then the SID's fixes
    EXPECT_EQ(w.doc.sidLegs[0], "RNW");

    ASSERT_TRUE(ClickItem(transitions, QStringLiteral("KARBU")));
    EXPECT_EQ(w.doc.sidTransitionName, "KARBU");
    EXPECT_EQ(w.store->plan.showSidTransitionPath, 1);
    EXPECT_EQ(w.store->plan.sidTransitionPath[0].x, w.store->plan.sidPath[sidPoints - 1].x);
    EXPECT_EQ(PathLength(w.store->plan.sidTransitionPath), 3u);  // join, PIPOS, KARBU

    // Another runway: SIDs of 15 listed, the transition list emptied, the
    // SID still on the map.
    ASSERT_TRUE(ClickItem(runways, QStringLiteral("15")));
    EXPECT_EQ(Items(sids), (QStringList{"NOLKA2"}));
    EXPECT_EQ(transitions->count(), 0);
    EXPECT_EQ(PathLength(w.store->plan.sidPath), sidPoints);
    EXPECT_TRUE(w.services.messages.empty());
}

TEST_F(PagesTest, DepartureListsShowTheByteOrderOfTheLegacyCodePage)
{
    auto* edit = Find<QLineEdit>(Departure(), "edit1001");
    TypeInto(edit, QStringLiteral("RKSS"));
    Click(Find<QPushButton>(Departure(), "button1000"));
    auto* runways = Find<QListWidget>(Departure(), "list1007");
    EXPECT_EQ(Items(runways), (QStringList{"14L", "32R"}));
    ASSERT_TRUE(ClickItem(runways, QStringLiteral("14L")));
    // 갂 (0x81 0x41, outside the older standard) sorts before 가 (0xB0 0xA1)
    // in the bytes the program holds, though after it in Unicode.
    auto* sids = Find<QListWidget>(Departure(), "list1008");
    EXPECT_EQ(Items(sids), (QStringList{"NOLKA3", Qs("갂1"), Qs("가1")}));
    ASSERT_TRUE(ClickItem(sids, Qs("가1")));
    EXPECT_EQ(w.doc.sidName, Utf8ToCp949("가1"));
    EXPECT_EQ(w.doc.departureName, Utf8ToCp949("김포 시험"));
}

TEST_F(PagesTest, EnterOnAnyControlOfThePageSearchesAndGoesNoFurther)
{
    EnterProbe probe;
    sheet->installEventFilter(&probe);
    sheet->Tabs()->installEventFilter(&probe);
    auto* edit = Find<QLineEdit>(Departure(), "edit1001");
    auto* runways = Find<QListWidget>(Departure(), "list1007");

    TypeInto(edit, QStringLiteral("RKSI"));
    QTest::keyClick(edit, Qt::Key_Enter);  // the keypad's Enter
    EXPECT_EQ(Items(runways), (QStringList{"15", "33"}));

    // Focus in a list: Enter searches the edit's code all the same.
    edit->setText(QStringLiteral("rkss"));
    runways->setFocus();
    QTest::keyClick(runways, Qt::Key_Return);
    EXPECT_EQ(w.doc.departureId, "RKSS");
    EXPECT_EQ(Items(runways), (QStringList{"14L", "32R"}));

    // On the button and on the page itself.
    edit->setText(QStringLiteral("ZZZZ"));
    QTest::keyClick(Find<QPushButton>(Departure(), "button1000"), Qt::Key_Return);
    ASSERT_EQ(w.services.messages.size(), 1u);
    EXPECT_EQ(w.services.messages[0], Utf8ToCp949(ui::kNoMatchingAirport));
    EXPECT_EQ(runways->count(), 0);
    QTest::keyClick(Departure(), Qt::Key_Return);
    EXPECT_EQ(w.services.messages.size(), 2u);

    // The arrival page does the same with its own controls.
    ClickTab(sheet->Tabs(), 1);
    auto* arrivalEdit = Find<QLineEdit>(Arrival(), "edit1001");
    TypeInto(arrivalEdit, QStringLiteral("rkpk"));
    QTest::keyClick(Find<QListWidget>(Arrival(), "list1011"), Qt::Key_Return);
    EXPECT_EQ(w.doc.destinationId, "RKPK");
    EXPECT_EQ(w.doc.departureId, "");  // ZZZZ was not found: no departure
    EXPECT_EQ(sheet->Departure()->Page().icaoText, "ZZZZ");
    EXPECT_EQ(probe.seen, 0);
}

TEST_F(PagesTest, HangulTypedReachesThePagesInTheLegacyCodePage)
{
    auto* edit = Find<QLineEdit>(Departure(), "edit1001");
    Click(edit);
    CommitText(edit, Qs("김해"));
    EXPECT_EQ(edit->text(), Qs("김해"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(sheet->Departure()->Page().icaoText, Utf8ToCp949("김해"));
    EXPECT_EQ(w.doc.departureId, "");  // not found: no departure
    ASSERT_EQ(w.services.messages.size(), 1u);
    EXPECT_EQ(w.services.messages[0], Utf8ToCp949(ui::kNoMatchingAirport));

    ClickTab(sheet->Tabs(), 2);
    auto* altitude = Find<QLineEdit>(Route(), "edit1028");
    Click(altitude);
    altitude->selectAll();
    CommitText(altitude, Qs("순항 350"));
    Click(Find<QLineEdit>(Route(), "edit1018"));
    EXPECT_EQ(w.doc.cruiseAltitude, Utf8ToCp949("순항 350"));

    // The route text keeps Hangul bytes as typed; letters a-z are raised.
    auto* route = Find<QLineEdit>(Route(), "edit1018");
    TypeInto(route, QStringLiteral("karbu "));
    CommitText(route, Qs("항로"));
    Click(Find<QPushButton>(Route(), "button1019"));
    EXPECT_EQ(w.doc.routeText, "KARBU " + Utf8ToCp949("항로") + " ");
    // Shown again when the page is activated again, decoded.
    ClickTab(sheet->Tabs(), 0);
    ClickTab(sheet->Tabs(), 2);
    EXPECT_EQ(route->text(), QStringLiteral("KARBU ") + Qs("항로 "));
}

TEST_F(PagesTest, ArrivalByClicksKeepsTheFilesOrderAndFiltersStars)
{
    ClickTab(sheet->Tabs(), 1);
    auto* edit = Find<QLineEdit>(Arrival(), "edit1001");
    auto* approaches = Find<QListWidget>(Arrival(), "list1010");
    auto* approachTransitions = Find<QListWidget>(Arrival(), "list1012");
    auto* stars = Find<QListWidget>(Arrival(), "list1011");
    auto* starTransitions = Find<QListWidget>(Arrival(), "list1015");

    // RKSS lists VOR32R before ILS32R and keeps that order.
    TypeInto(edit, QStringLiteral("RKSS"));
    Click(Find<QPushButton>(Arrival(), "button1000"));
    EXPECT_EQ(Items(approaches), (QStringList{"VOR32R", "ILS32R"}));
    ASSERT_TRUE(ClickItem(approaches, QStringLiteral("ILS32R")));
    EXPECT_EQ(Items(stars), (QStringList{Qs("나비1")}));
    ASSERT_TRUE(ClickItem(stars, Qs("나비1")));
    EXPECT_EQ(w.doc.starName, Utf8ToCp949("나비1"));

    TypeInto(edit, QStringLiteral("rkpk"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.doc.destinationId, "RKPK");
    EXPECT_EQ(Items(approaches), (QStringList{"ILS36", "VOR18"}));
    // Nothing of RKSS's choices is left on the page.
    EXPECT_EQ(stars->count(), 0);
    EXPECT_EQ(w.doc.starName, "");

    ASSERT_TRUE(ClickItem(approaches, QStringLiteral("VOR18")));
    EXPECT_EQ(Items(stars), (QStringList{"DOTOL1", "MOKPO1"}));
    EXPECT_EQ(approachTransitions->count(), 0);

    ASSERT_TRUE(ClickItem(approaches, QStringLiteral("ILS36")));
    EXPECT_EQ(w.doc.approachName, "ILS36");
    EXPECT_EQ(Items(stars), (QStringList{"DOTOL1"}));
    EXPECT_EQ(Items(approachTransitions), (QStringList{"SIERA"}));
    EXPECT_EQ(w.store->plan.showApproachPath, 1);
    const std::size_t approachPoints = PathLength(w.store->plan.approachPath);
    EXPECT_GT(approachPoints, 0u);

    ASSERT_TRUE(ClickItem(approachTransitions, QStringLiteral("SIERA")));
    EXPECT_EQ(w.doc.approachTransitionName, "SIERA");
    // SIERA, TANGO, then the first approach point joins them.
    ASSERT_EQ(PathLength(w.store->plan.approachTransitionPath), 3u);
    EXPECT_EQ(w.store->plan.approachTransitionPath[2].x, w.store->plan.approachPath[0].x);
    EXPECT_EQ(Items(stars), (QStringList{"DOTOL1"}));  // DOTOL1 ends at SIERA

    ASSERT_TRUE(ClickItem(stars, QStringLiteral("DOTOL1")));
    EXPECT_EQ(Items(starTransitions), (QStringList{"GIMPA"}));
    EXPECT_EQ(w.store->plan.showStarPath, 1);
    ASSERT_TRUE(ClickItem(starTransitions, QStringLiteral("GIMPA")));
    EXPECT_EQ(w.doc.starTransitionName, "GIMPA");
    EXPECT_EQ(w.store->plan.showStarTransitionPath, 1);
    ASSERT_EQ(PathLength(w.store->plan.starTransitionPath), 2u);  // GIMPA, then the STAR's first point
    EXPECT_EQ(w.store->plan.starTransitionPath[1].x, w.store->plan.starPath[0].x);

    // Choosing an approach again hides the STAR and the transitions.
    ASSERT_TRUE(ClickItem(approaches, QStringLiteral("VOR18")));
    EXPECT_EQ(w.store->plan.showStarPath, 0);
    EXPECT_EQ(w.store->plan.showStarTransitionPath, 0);
    EXPECT_EQ(w.store->plan.showApproachTransitionPath, 0);
    EXPECT_EQ(starTransitions->count(), 0);
    EXPECT_TRUE(w.services.messages.empty());
}

TEST_F(PagesTest, PageActivationShowsTheDocumentsTexts)
{
    w.doc.departureId = "RKPC";
    w.doc.destinationId = Utf8ToCp949("부산");
    w.doc.routeText = "KARBU Y711 ROMEO ";
    ClickTab(sheet->Tabs(), 1);
    EXPECT_EQ(Find<QLineEdit>(Arrival(), "edit1001")->text(), Qs("부산"));
    ClickTab(sheet->Tabs(), 0);
    EXPECT_EQ(Find<QLineEdit>(Departure(), "edit1001")->text(), QStringLiteral("RKPC"));
    ClickTab(sheet->Tabs(), 2);
    EXPECT_EQ(Find<QLineEdit>(Route(), "edit1018")->text(), QStringLiteral("KARBU Y711 ROMEO "));
}

TEST_F(PagesTest, RoutePageExpandsQueriesAirwaysAndStoresTheSettings)
{
    ClickTab(sheet->Tabs(), 2);
    auto* airways = Find<QListWidget>(Route(), "list1016");
    EXPECT_EQ(Items(airways), (QStringList{"Y711", "Z52", "A582"}));  // table order

    ASSERT_TRUE(ClickItem(airways, QStringLiteral("Z52")));
    EXPECT_EQ(w.store->plan.showQueriedAirway, 1);
    EXPECT_EQ(w.store->plan.queryFixNames, (std::vector<std::string>{"GIMPA", "HN", "ROMEO"}));
    const int redraws = w.services.redrawRequests;
    Click(Find<QPushButton>(Route(), "button1020"));
    EXPECT_EQ(w.store->plan.showQueriedAirway, 0);
    EXPECT_EQ(w.store->plan.queryFixNames.size(), 3u);
    EXPECT_GT(w.services.redrawRequests, redraws);

    auto* route = Find<QLineEdit>(Route(), "edit1018");
    TypeInto(route, QStringLiteral("karbu y711 romeo Z52 GIMPA"));
    Click(Find<QPushButton>(Route(), "button1019"));
    EXPECT_EQ(w.doc.routeText, "KARBU Y711 ROMEO Z52 GIMPA ");
    EXPECT_EQ(w.store->plan.showRoute, 1);
    EXPECT_EQ(w.store->plan.routeFixNames[0], "KARBU");
    EXPECT_EQ(w.store->plan.routeFixNames[4], "GIMPA");
    EXPECT_EQ(w.store->plan.routeKinds[1], "VOR");
    EXPECT_EQ(w.store->plan.routeKinds[3], "NDB");
    EXPECT_EQ(route->text(), QStringLiteral("karbu y711 romeo Z52 GIMPA"));  // kept as typed
    EXPECT_TRUE(Find<QLabel>(Route(), "routeReport")->text().isEmpty());

    Click(Find<QRadioButton>(Route(), "radio1027"));
    EXPECT_EQ(w.doc.flightPlanType, "IFR");
    Click(Find<QRadioButton>(Route(), "radio1026"));
    EXPECT_EQ(w.doc.flightPlanType, "VFR");

    // The altitude is stored when its edit loses the focus, as typed, not
    // while typing.
    auto* altitude = Find<QLineEdit>(Route(), "edit1028");
    TypeInto(altitude, QStringLiteral("abc"));
    EXPECT_EQ(w.doc.cruiseAltitude, "10000");
    Click(route);
    EXPECT_EQ(w.doc.cruiseAltitude, "abc");
    EXPECT_TRUE(w.services.messages.empty());
}

TEST_F(PagesTest, RoutePageNamesTheSegmentsWhoseEntryFixIsNotOnTheAirway)
{
    ClickTab(sheet->Tabs(), 2);
    auto* route = Find<QLineEdit>(Route(), "edit1018");
    auto* report = Find<QLabel>(Route(), "routeReport");

    // ROMEO is not on X99 (no such airway) and GIMPA not on A582: both
    // segments add nothing and are named, in route order.
    TypeInto(route, QStringLiteral("KARBU Y711 ROMEO X99 GIMPA A582 SOKRA"));
    Click(Find<QPushButton>(Route(), "button1019"));
    ASSERT_TRUE(report->isVisible());
    EXPECT_EQ(report->text(), Qs("항로에서 입구 FIX를 찾지 못해 빠진 구간: ROMEO X99, GIMPA A582"));
    EXPECT_TRUE(w.services.messages.empty());  // in the page, not in a message box
    EXPECT_EQ(w.store->plan.routeFixNames[2], "ROMEO");
    EXPECT_EQ(w.store->plan.routePositions[3].x, 0);

    // Over capacity: the words past 100 are named.
    QString words;
    for (int i = 0; i < 103; ++i)
        words += QStringLiteral("W%1 ").arg(i);
    route->setText(words);
    Click(Find<QPushButton>(Route(), "button1019"));
    EXPECT_TRUE(report->text().contains(Qs("나머지 3단어는 빠졌습니다.")));

    // A route that expands whole clears the report.
    TypeInto(route, QStringLiteral("KARBU Y711 ROMEO"));
    Click(Find<QPushButton>(Route(), "button1019"));
    EXPECT_TRUE(report->text().isEmpty());
}

// "경로 찾기" towards an airway of its own far east, which no airway of the
// test world reaches: the page says so, and the route stays as it was.
TEST_F(PagesTest, FindRouteSaysSoWhenNoAirwayLeadsToTheArrival)
{
    NavigationDatabase& database = w.store->database;
    ASSERT_TRUE(database.airwayNames[8].empty());
    const struct {
        const char* fix;
        GeoPoint position;
    } east[] = {{"PPPPP", GeoPoint{139'000'000, 35'500'000}}, {"QQQQQ", GeoPoint{139'500'000, 35'000'000}}};
    for (std::size_t k = 0; k < 2; ++k) {
        database.airwaySequence[8 + k] = static_cast<int32_t>(k + 1);
        database.airwayNames[8 + k] = "J1";
        database.airwayFixNames[8 + k] = east[k].fix;
        database.airwayFixPositions[8 + k] = east[k].position;
    }
    database.lookups.Clear();  // the tables were written after the load
    w.doc.departureId = "RKSI";
    w.doc.departurePoint = GeoPoint{126'450'000, 37'460'000};
    w.doc.destinationId = "RJTT";
    w.doc.destinationPoint = GeoPoint{139'780'000, 35'550'000};

    ClickTab(sheet->Tabs(), 2);
    auto* route = Find<QLineEdit>(Route(), "edit1018");
    TypeInto(route, QStringLiteral("KARBU Y711 ROMEO"));
    Click(Find<QPushButton>(Route(), "button1019"));
    ASSERT_EQ(w.doc.routeText, "KARBU Y711 ROMEO ");
    const int redraws = w.services.redrawRequests;

    Click(Find<QPushButton>(Route(), "button1030"));
    EXPECT_EQ(Find<QLabel>(Route(), "routeReport")->text(),
              Qs("출발점과 도착점을 잇는 항로가 없어 경로를 찾지 못했습니다."));
    EXPECT_EQ(route->text(), QStringLiteral("KARBU Y711 ROMEO"));
    EXPECT_EQ(w.doc.routeText, "KARBU Y711 ROMEO ");
    EXPECT_EQ(w.store->plan.routeFixNames[2], "ROMEO");
    EXPECT_EQ(w.services.redrawRequests, redraws);
    EXPECT_TRUE(w.services.messages.empty());
}

}  // namespace
}  // namespace corvane::testing
