// A whole flight plan made with keys and clicks on the sheet gives the same
// files as the plan tool given the same choices on the same world.

#include <QRadioButton>

#include "export/Writers.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "tests/sheet/SheetHarness.h"

namespace corvane::testing {
namespace {

// The choices of the plan tool's full plan, made by hand.
void MakeThePlanByHand(CSelectSheet* sheet)
{
    // Return on the code edit searches it, and the page stores the code raised to RKSI while the
    // edit keeps "rksi", matching the tool's lowercase argument.
    QWidget* dep = sheet->Departure();
    auto* icao = Find<QLineEdit>(dep, "edit1001");
    TypeInto(icao, QStringLiteral("rksi"));
    QTest::keyClick(icao, Qt::Key_Return);
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1007"), QStringLiteral("33")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1008"), QStringLiteral("NOLKA1")));
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1013"), QStringLiteral("KARBU")));

    ClickTab(sheet->Tabs(), 1);
    QWidget* arr = sheet->Arrival();
    TypeInto(Find<QLineEdit>(arr, "edit1001"), QStringLiteral("RKPK"));
    Click(Find<QPushButton>(arr, "button1000"));
    ClickTestWorldArrivalProcedures(arr);
    // An ASSERT failing inside ClickTestWorldArrivalProcedures returns only from that helper, so
    // the fatal failure is checked here before the route page is touched.
    if (::testing::Test::HasFatalFailure())
        return;

    ClickTab(sheet->Tabs(), 2);
    QWidget* route = sheet->Route();
    TypeInto(Find<QLineEdit>(route, "edit1018"), QStringLiteral("karbu y711 romeo Z52 GIMPA"));
    Click(Find<QPushButton>(route, "button1019"));
    Click(Find<QRadioButton>(route, "radio1027"));
    TypeInto(Find<QLineEdit>(route, "edit1028"), QStringLiteral("FL350"));
    // The altitude is stored only when its edit loses focus, so this click into the route edit is
    // what puts FL350 into the document.
    Click(Find<QLineEdit>(route, "edit1018"));
}

// The same choices as the clicks above, in the tool's arguments; a format option is appended for
// each case.
const std::vector<std::string> kToolPlan{
    "--departure", "rksi", "--runway", "33", "--sid", "NOLKA1", "--sid-transition", "KARBU",
    "--arrival", "RKPK", "--approach", "ILS36", "--approach-transition", "SIERA", "--star", "DOTOL1",
    "--star-transition", "GIMPA", "--route", "karbu y711 romeo Z52 GIMPA", "--plan-type", "IFR",
    "--cruise-altitude", "FL350"};

struct FormatCase {
    int typeIndex;
    const char* toolFormat;
    const char* fileName;
};

TEST(PlanByHand, GivesTheBytesOfThePlanToolInEveryFileType)
{
    SheetWorld w;
    ASSERT_TRUE(w.loaded);
    CSelectSheet* sheet = w.Open();
    ASSERT_TRUE(WaitActive(sheet));
    MakeThePlanByHand(sheet);
    // An ASSERT failing inside MakeThePlanByHand returns only from that function, so the test
    // stops here instead of saving a partial plan.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(w.services.messages.empty());

    const FormatCase cases[] = {
        {1, "747", "plan.RTE"}, {2, "737TNG", "plan.RTE"}, {3, "FSX", "plan.PLN"}, {4, "FS9", "plan.PLN"}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.toolFormat);
        const fs::path folder = w.files.root() / c.toolFormat;
        fs::create_directories(folder);
        const std::string path = (folder / c.fileName).string();
        // The extension without its dot, e.g. "RTE" from ".RTE", is queued with the type index and
        // the path.
        w.services.saveAnswers.push_back(
            FrameworkServices::SaveChoice{c.typeIndex, path, fs::path(path).extension().string().substr(1)});
        SaveRoute(w.doc, w.store->database, w.store->plan, w.services);
        // The type indexes run 1 to 4 in case order, and each save adds one document, so the count
        // after a save equals its index.
        ASSERT_EQ(w.services.savedDocuments.size(), static_cast<std::size_t>(c.typeIndex));
        std::vector<std::string> args = kToolPlan;
        args.insert(args.end(), {"--format", c.toolFormat});
        const std::string expected = PlanToolFile(folder, args, std::string("tool-") + c.fileName);
        // rfind at position 0 tests only for the "failed" prefix that PlanToolFile returns when
        // the tool exits non-zero.
        ASSERT_EQ(expected.rfind("failed", 0), std::string::npos) << expected;
        EXPECT_EQ(w.services.savedDocuments.back().second, expected);
    }
    delete sheet;
}

}  // namespace
}  // namespace corvane::testing
