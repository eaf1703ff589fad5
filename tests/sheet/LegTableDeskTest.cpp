// The leg table under the map and the printed kneeboard, in the running
// program: a plan made with keys and clicks fills the table at once, with
// the numbers the plan tool prints for the same choices; the ground speed
// changes the times; a row click centres the map; the print command writes
// a one-page PDF that holds the idents and the totals.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>

#include "app/LegTableDock.h"
#include "legs/LegText.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/RouteDlg.h"
#include "tests/sheet/DesktopHarness.h"

namespace corvane::testing {
namespace {

const std::vector<std::string> kToolPlan{
    "--departure", "rksi", "--runway", "33", "--sid", "NOLKA1", "--sid-transition", "KARBU",
    "--arrival", "RKPK", "--approach", "ILS36", "--approach-transition", "SIERA", "--star", "DOTOL1",
    "--star-transition", "GIMPA", "--route", "karbu y711 romeo Z52 GIMPA"};

std::string Quoted(const std::string& arg)
{
    std::string out = "'";
    for (const char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The leg table corvane-plan prints for the same choices on the same world.
std::string ToolLegs(const fs::path& folder, std::vector<std::string> args)
{
    const fs::path world = folder / "toolworld";
    fs::create_directories(folder);
    if (!fs::exists(world))
        fs::copy(ToolWorld(), world, fs::copy_options::recursive);
    std::string command = Quoted(CORVANE_PLAN_TOOL) + " --workdir " + Quoted(world.string());
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    command += " --legs >" + Quoted((folder / "legs.txt").string()) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return "failed";
    return ReadBytes(folder / "legs.txt");
}

std::string Squeezed(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            out += c;
    return out;
}

// The text of a PDF file as poppler's pdftotext reads it, without white
// space: where it sees a word break depends on the gaps between glyphs,
// which the page's font decides, not the program.
std::string PdfText(const fs::path& pdf)
{
    const fs::path text = pdf.parent_path() / (pdf.stem().string() + ".txt");
    const std::string command = "pdftotext -enc UTF-8 " + Quoted(pdf.string()) + " " + Quoted(text.string());
    if (std::system(command.c_str()) != 0)
        return "pdftotext failed";
    return Squeezed(ReadBytes(text));
}

int PdfPages(const fs::path& pdf)
{
    const std::string command = "pdfinfo " + Quoted(pdf.string()) + " | grep '^Pages:'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char line[128] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atoi(line + 6) : -1;
}

// Opens the panel as the pilot does, from the view menu.
CLegTableDock* OpenLegTable(Desktop& d)
{
    QAction* item = nullptr;
    for (QAction* menu : d.frame().menuBar()->actions())
        if (menu->text() == Qs("보기(&V)"))
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == Qs("비행계획표"))
                    item = entry;
    EXPECT_NE(item, nullptr) << "no 비행계획표 in the view menu";
    if (item == nullptr)
        return nullptr;
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    CLegTableDock* dock = d.frame().LegTable();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dock));
    EXPECT_TRUE(item->isChecked());
    return dock;
}

// Waits until the table shows the given number of rows.
bool WaitRows(CLegTableDock* dock, int rows)
{
    return QTest::qWaitFor([&] { return dock->TableWidget()->rowCount() == rows; }, 3000);
}

// What the widget shows equals the table it was built from.
void ExpectWidgetShowsTable(CLegTableDock* dock)
{
    const LegTable& table = dock->Table();
    QTableWidget* grid = dock->TableWidget();
    ASSERT_EQ(grid->rowCount(), static_cast<int>(table.legs.size()));
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < legText::kColumns; ++c)
            EXPECT_EQ(grid->item(r, c)->text().toStdString(),
                      legText::Cell(table.legs[static_cast<std::size_t>(r)], r, c))
                << r << "," << c;
    EXPECT_EQ(dock->Totals()->text(), LegTotalsText(table));
}

// Command 57607 from the toolbar (or Ctrl+P): the preview opens, its "PDF로 저장" saves
// the page under the name typed into the file dialog, then the preview is
// closed.
void PrintToPdf(Desktop& d, const QString& name, bool byKey = false)
{
    bool previewSeen = false;
    d.answerer->Then([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr) << "expected the print preview";
        previewSeen = true;
        auto* save = preview->findChild<QAction*>(QStringLiteral("savePdf"));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), Qs("PDF로 저장"));
        save->trigger();
        preview->reject();
    });
    d.answerer->Then(ChooseFile(name));
    if (byKey) {
        PressKey(&d.frame(), Qt::Key_P, Qt::ControlModifier);
    } else {
        d.frame().activateWindow();
        QWidget* button = d.frame().ToolBar()->widgetForAction(d.frame().Action(kCmdFilePrint));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        Click(button);
    }
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(d.answerer->AllHandlersUsed());
}

TEST(LegTableDesk, FollowsEveryChoiceWithThePlanToolsNumbersAndPrintsThem)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    // Hidden until asked for: the window looks as it always did.
    ASSERT_NE(d.frame().LegTable(), nullptr);
    EXPECT_FALSE(d.frame().LegTable()->isVisible());
    CLegTableDock* dock = OpenLegTable(d);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), Qs("비행계획표"));
    EXPECT_EQ(dock->TableWidget()->rowCount(), 0);

    CSelectSheet* sheet = d.OpenSheetByButton();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(WaitActive(sheet));
    QWidget* dep = sheet->Departure();
    auto* icao = Find<QLineEdit>(dep, "edit1001");
    TypeInto(icao, QStringLiteral("rksi"));
    QTest::keyClick(icao, Qt::Key_Return);
    ASSERT_TRUE(WaitRows(dock, 1));
    EXPECT_EQ(dock->TableWidget()->item(0, 1)->text(), QStringLiteral("RKSI"));

    // Each choice shows at once; the table always equals the one the
    // document and the map's paths give now.
    int rows = 1;
    auto expectGrown = [&](const char* what, auto choose) {
        SCOPED_TRACE(what);
        choose();
        const int expected = static_cast<int>(BuildLegTable(d.doc(), d.store().database, d.store().plan, dock->Options()).legs.size());
        EXPECT_NE(expected, rows);
        EXPECT_TRUE(WaitRows(dock, expected)) << dock->TableWidget()->rowCount() << " rows, not " << expected;
        rows = expected;
    };
    ASSERT_TRUE(ClickItem(Find<QListWidget>(dep, "list1007"), QStringLiteral("33")));
    expectGrown("SID", [&] { ClickItem(Find<QListWidget>(dep, "list1008"), QStringLiteral("NOLKA1")); });
    expectGrown("SID transition", [&] { ClickItem(Find<QListWidget>(dep, "list1013"), QStringLiteral("KARBU")); });
    ClickTab(sheet->Tabs(), 1);
    QWidget* arr = sheet->Arrival();
    expectGrown("arrival", [&] {
        TypeInto(Find<QLineEdit>(arr, "edit1001"), QStringLiteral("RKPK"));
        Click(Find<QPushButton>(arr, "button1000"));
    });
    expectGrown("approach", [&] { ClickItem(Find<QListWidget>(arr, "list1010"), QStringLiteral("ILS36")); });
    expectGrown("approach transition",
                [&] { ClickItem(Find<QListWidget>(arr, "list1012"), QStringLiteral("SIERA")); });
    expectGrown("STAR", [&] { ClickItem(Find<QListWidget>(arr, "list1011"), QStringLiteral("DOTOL1")); });
    expectGrown("STAR transition", [&] { ClickItem(Find<QListWidget>(arr, "list1015"), QStringLiteral("GIMPA")); });
    ClickTab(sheet->Tabs(), 2);
    QWidget* route = sheet->Route();
    expectGrown("route", [&] {
        TypeInto(Find<QLineEdit>(route, "edit1018"), QStringLiteral("karbu y711 romeo Z52 GIMPA"));
        Click(Find<QPushButton>(route, "button1019"));
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The same computation as the plan tool: the same table, cell for cell.
    ExpectWidgetShowsTable(dock);
    const std::string tool = ToolLegs(d.files.root() / "tool", kToolPlan);
    EXPECT_EQ(legText::AsText(dock->Table()), tool);
    EXPECT_EQ(dock->Table().legs.front().ident, "RKSI");
    EXPECT_EQ(dock->Table().legs.back().ident, "RKPK");

    // Ground speed typed by the pilot: times follow, distances stay.
    const double distance = dock->Table().totals.distanceNm;
    QSpinBox* speed = dock->GroundSpeed();
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("300"));
    QTest::keyClick(speed, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->Table().options.groundSpeedKnots == 300; }, 2000));
    EXPECT_DOUBLE_EQ(dock->Table().totals.distanceNm, distance);
    EXPECT_NEAR(dock->Table().totals.minutes, distance / 300 * 60, 1e-9);
    EXPECT_TRUE(dock->Totals()->text().contains(QString::fromStdString(legText::Minutes(distance / 5))))
        << dock->Totals()->text().toStdString();
    std::vector<std::string> slower = kToolPlan;
    slower.insert(slower.end(), {"--ground-speed", "300"});
    EXPECT_EQ(legText::AsText(dock->Table()), ToolLegs(d.files.root() / "tool300", slower));

    // A row click centres the map on that waypoint.
    const int row = 4;
    QTableWidget* grid = dock->TableWidget();
    const GeoPoint fix = dock->Table().legs[row].position;
    ASSERT_NE(d.store().view.panX, -fix.x);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
    EXPECT_EQ(d.store().view.panX, -fix.x);
    EXPECT_EQ(d.store().view.panY, -fix.y);
    QTest::qWait(50);  // the map redraws; the rows and the selection stay
    EXPECT_EQ(grid->currentRow(), row);
    ExpectWidgetShowsTable(dock);

    // The kneeboard: one page, the idents and the totals.
    const fs::path pdf = d.files.world() / "kneeboard.pdf";
    PrintToPdf(d, QStringLiteral("kneeboard"));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const Leg& leg : dock->Table().legs)
        EXPECT_NE(text.find(leg.ident), std::string::npos) << leg.ident << "\n" << text;
    EXPECT_NE(text.find(Squeezed(legText::TotalsLine(dock->Table()))), std::string::npos) << text;
    EXPECT_NE(text.find("KARBUY711ROMEOZ52GIMPA"), std::string::npos) << text;
    EXPECT_NE(text.find("NOLKA1.KARBU"), std::string::npos) << text;
    EXPECT_NE(text.find("DOTOL1.GIMPA"), std::string::npos) << text;
    EXPECT_NE(text.find("ILS36.SIERA"), std::string::npos) << text;
    // Printing left the map where the pilot had it.
    EXPECT_EQ(d.store().view.panX, -fix.x);
    delete sheet;
}

TEST(LegTableDesk, NothingChosenShowsAnEmptyTableAndPrintsTheHeaderOnly)
{
    Desktop d;
    ASSERT_TRUE(d.started);
    CLegTableDock* dock = OpenLegTable(d);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->TableWidget()->rowCount(), 0);
    EXPECT_TRUE(dock->Totals()->text().endsWith(QStringLiteral(" -"))) << dock->Totals()->text().toStdString();

    const fs::path pdf = d.files.world() / "empty.pdf";
    PrintToPdf(d, QStringLiteral("empty.pdf"), true);  // Ctrl+P
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Corvane"), std::string::npos) << text;
    EXPECT_NE(text.find(Squeezed("선택된 계획이 없습니다.")), std::string::npos) << text;
    EXPECT_EQ(text.find("IDENT"), std::string::npos) << text;
    EXPECT_EQ(text.find("TOTAL"), std::string::npos) << text;
}

}  // namespace
}  // namespace corvane::testing
