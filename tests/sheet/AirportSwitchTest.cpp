// A saved plan never mixes airports or carries a failed choice: another
// search on a page leaves nothing of the previous airport's choices, a code
// that was not found is no airport of the plan, and the lists are emptied
// before a message of the search stands over them.

#include <QRadioButton>

#include "app/CommandIds.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "tests/sheet/DesktopHarness.h"

namespace corvane::testing {
namespace {

void Search(QWidget* page, const QString& code)
{
    TypeInto(Find<QLineEdit>(page, "edit1001"), code);
    Click(Find<QPushButton>(page, "button1000"));
}

void ChooseDeparture(QWidget* dep)
{
    Search(dep, QStringLiteral("rksi"));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1007"), QStringLiteral("33")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1008"), QStringLiteral("NOLKA1")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1013"), QStringLiteral("KARBU")));
}

void ChooseArrival(QWidget* arr)
{
    Search(arr, QStringLiteral("RKPK"));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1010"), QStringLiteral("ILS36")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1012"), QStringLiteral("SIERA")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1011"), QStringLiteral("DOTOL1")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(arr, "list1015"), QStringLiteral("GIMPA")));
}

int ItemsInLists(QWidget* page, std::initializer_list<const char*> names)
{
    int n = 0;
    for (const char* name : names)
        n += Find<QListWidget>(page, name)->count();
    return n;
}

// RKSI's SID and RKPK's arrival were chosen, then each page searched the
// other airport: the file saved is the plan tool's plan of the two new
// airports with no procedure at all (it carried the old names and legs).
TEST(AirportSwitch, AnotherSearchLeavesNothingOfTheFirstAirportInTheSavedPlan)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));

    QWidget* dep = sheet->Departure();
    ChooseDeparture(dep);
    ASSERT_EQ(d.doc().sidTransitionName, "KARBU");
    Search(dep, QStringLiteral("RKPK"));
    EXPECT_EQ(Items(Find<QListWidget>(dep, "list1007")), (QStringList{"18", "36"}));
    EXPECT_TRUE(Find<QListWidget>(dep, "list1007")->selectedItems().isEmpty());
    EXPECT_EQ(ItemsInLists(dep, {"list1008", "list1013"}), 0);
    EXPECT_EQ(PathLength(d.store().plan.sidPath), 0u);

    ClickTab(sheet->Tabs(), 1);
    QWidget* arr = sheet->Arrival();
    ChooseArrival(arr);
    ASSERT_EQ(d.doc().starTransitionName, "GIMPA");
    Search(arr, QStringLiteral("RKSI"));
    EXPECT_EQ(ItemsInLists(arr, {"list1010", "list1012", "list1011", "list1015"}), 0);
    EXPECT_EQ(PathLength(d.store().plan.approachPath), 0u);
    EXPECT_EQ(PathLength(d.store().plan.starTransitionPath), 0u);

    d.answerer->Then(ChooseFile(QStringLiteral("switched"), 1));
    d.frame().RunCommand(kCmdSaveRoute);
    ASSERT_TRUE(d.answerer->AllHandlersUsed());
    const fs::path tool = d.files.root() / "tool";
    fs::create_directories(tool);
    const std::string expected =
        PlanToolFile(tool, {"--departure", "RKPK", "--arrival", "RKSI", "--format", "747"}, "tool.RTE");
    ASSERT_EQ(expected.rfind("failed", 0), std::string::npos) << expected;
    const std::string saved = ReadBytes(d.files.world() / "switched.RTE");
    EXPECT_EQ(saved, expected);
    for (const char* old : {"NOLKA1", "KARBU", "ILS36", "SIERA", "DOTOL1", "GIMPA"})
        EXPECT_EQ(saved.find(old), std::string::npos) << old;
}

// After "XXXX" and "일치하는 항목이 없습니다." the save proposed XXXXRKPK01
// and would have written XXXX as the departure.
TEST(AirportSwitch, CodeNotFoundIsNoAirportOfThePlan)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    QWidget* dep = sheet->Departure();
    QWidget* arr = sheet->Arrival();
    ChooseDeparture(dep);
    ClickTab(sheet->Tabs(), 1);
    ChooseArrival(arr);

    struct Case {
        QWidget* page;
        int tab;
        const char* missing;
    };
    const Case cases[] = {{dep, 0, "출발공항 설정을 하지 않았습니다."}, {arr, 1, "도착공항 설정을 하지 않았습니다."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(sheet->Tabs(), c.tab);
        Search(c.page, QStringLiteral("XXXX"));
        ASSERT_FALSE(d.answerer->seen().empty());
        EXPECT_EQ(d.answerer->seen().back().text, Qs("일치하는 항목이 없습니다."));
        EXPECT_EQ(ItemsInLists(c.page, {c.tab == 0 ? "list1007" : "list1010", c.tab == 0 ? "list1008" : "list1011",
                                        c.tab == 0 ? "list1013" : "list1015"}),
                  0);
        // The save says the airport is missing, as before any search; no
        // file dialog opens (one that did is cancelled, not left open).
        const std::size_t before = d.answerer->seen().size();
        d.answerer->Then(Cancel());
        d.frame().RunCommand(kCmdSaveRoute);
        ASSERT_EQ(d.answerer->seen().size(), before + 1);
        EXPECT_EQ(d.answerer->seen().back().text, Qs(c.missing));
        // The pilot finds the airport again and the save goes on.
        sheet->activateWindow();
        ASSERT_TRUE(WaitActive(sheet));
        Search(c.page, c.tab == 0 ? QStringLiteral("RKSI") : QStringLiteral("RKPK"));
    }
    EXPECT_EQ(d.doc().departureId, "RKSI");
    EXPECT_EQ(d.doc().destinationId, "RKPK");
}

// While "파일이 존재하지 않습니다!!" stood on the screen, the page still
// showed the previous airport's runways and SIDs.
TEST(AirportSwitch, ListsAreEmptiedBeforeTheMissingFileMessage)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    QWidget* dep = sheet->Departure();
    ChooseDeparture(dep);

    QString message;
    int shownWhileUp = -1;
    d.answerer->Then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        shownWhileUp = ItemsInLists(dep, {"list1007", "list1008", "list1013"});
        box->button(QMessageBox::Ok)->click();
    });
    Search(dep, QStringLiteral("RKPC"));  // in the airport table, without a procedure file
    ASSERT_TRUE(d.answerer->AllHandlersUsed());
    EXPECT_TRUE(message.contains(Qs("파일이 존재하지 않습니다!!"))) << message.toStdString();
    EXPECT_EQ(shownWhileUp, 0);
    EXPECT_EQ(d.doc().departureId, "RKPC");
}

// The route page shows the document's plan type and altitude whenever it
// becomes active, also when they changed while another page was shown.
TEST(AirportSwitch, RoutePageShowsTheDocumentsSettingsWheneverItBecomesActive)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ClickTab(sheet->Tabs(), 2);
    EXPECT_TRUE(Find<QRadioButton>(sheet->Route(), "radio1026")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(sheet->Route(), "edit1028")->text(), QStringLiteral("10000"));
    ClickTab(sheet->Tabs(), 0);
    d.doc().flightPlanType = "IFR";
    d.doc().cruiseAltitude = "20000";
    ClickTab(sheet->Tabs(), 2);
    EXPECT_TRUE(Find<QRadioButton>(sheet->Route(), "radio1027")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(sheet->Route(), "edit1028")->text(), QStringLiteral("20000"));
}

}  // namespace
}  // namespace corvane::testing
