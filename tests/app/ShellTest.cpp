// The application shell in a real main window: start-up, title, menu,
// toolbar, status bar, layer commands, about box.
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ShellHarness.h"
#include "app/AboutDlg.h"
#include "app/CommandIds.h"

namespace corvane {
namespace {

using testing::StartShell;

// Builds each expected Korean text from its UTF-8 literal, so it compares against the QString the
// widget holds.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(ShellStartTest, TitleCarriesTheAiracIdentification)
{
    // With true, StartShell copies the identification fixture into NavData before the program
    // starts, so the title carries its text after the version.
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    EXPECT_EQ(shell->frame().windowTitle(), U("Corvane v1.20 - AIRAC 2301 TEST"));
}

TEST(ShellStartTest, TitleWithoutIdentificationFileSaysSo)
{
    auto shell = StartShell(false);
    ASSERT_TRUE(shell->started);
    // Without the identification file the title keeps the version and ends with a fixed Korean
    // text instead of an AIRAC name.
    EXPECT_EQ(shell->frame().windowTitle(), U("Corvane v1.20 - 버젼 정보가 없음"));
}

// The Windows code page's pair A2 E8, which glibc's table lacks, at the end
// of the identification once crashed the program before its window showed.
TEST(ShellStartTest, TitleWithTheCodePagePairGlibcLacks)
{
    struct Case {
        const char* ident;
        const char* title;
    };
    // The first case puts the pair at the very end of the text, the second puts it first with one
    // character after it. Each expected title holds the UTF-8 bytes the program must show.
    for (const Case& c : {Case{"AIRAC \xA2\xE8", "Corvane v1.20 - AIRAC \xE3\x89\xBE"},
                          Case{"\xA2\xE8X", "Corvane v1.20 - \xE3\x89\xBEX"}}) {
        // No fixture is copied, so the identification file exists only as written here. prepare
        // runs after the world is copied and before CCorvaneApp is built.
        auto shell = StartShell(false, [&](const std::filesystem::path& world) {
            // Binary mode keeps the CR LF line ends and the raw bytes as written. The temporary
            // stream is flushed and closed at the end of the statement, before the program reads
            // the file.
            std::ofstream(world / "NavData" / "fmc_ident.txt", std::ios::binary)
                << "[Ident]\r\nNavData=" << c.ident << "\r\n";
        });
        ASSERT_TRUE(shell->started);
        EXPECT_EQ(shell->frame().windowTitle(), U(c.title));
    }
}

TEST(ShellStartTest, DataIsLoadedAndTheCacheMessageCameBeforeAnyWindow)
{
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    EXPECT_EQ(shell->store().database.airportIcaos[0], "RKSS");
    EXPECT_EQ(shell->store().view.zoom, 1);
    // Exactly one modal window: the runway cache message that the first start in a fresh copy
    // shows. Any other dialog during start-up would raise the count.
    ASSERT_EQ(shell->answerer->seen().size(), 1u);
    const auto& message = shell->answerer->seen()[0];
    EXPECT_EQ(message.title, U("Corvane"));
    EXPECT_EQ(message.text, U("Airports.dat 파일이 존재하지 않아 새로 생성합니다."));
    EXPECT_EQ(message.buttons, 1);
    // No main window was visible when the answerer polled the box, so the message came before the
    // frame showed.
    EXPECT_FALSE(message.otherWindowVisible);
    // NoExitServices only records exit requests. An empty list means start-up never asked to end
    // the process.
    EXPECT_TRUE(shell->services->exitStatuses.empty());
}

TEST(ShellStartTest, MissingDataFileIsReportedAndTheFrameNeverShows)
{
    testing::WorldDir world;
    // Only the copy loses wpNavRTE.txt; the fixture folder stays whole for the other tests.
    std::filesystem::remove(world.path() / "NavData" / "wpNavRTE.txt");
    // The answerer must exist before InitInstance runs, so that the error box is answered with its
    // OK button and InitInstance can return.
    testing::ModalAnswerer answerer;
    auto services = std::make_unique<testing::NoExitServices>();
    auto* recorded = services.get();
    CCorvaneApp app(std::move(services));
    EXPECT_FALSE(app.InitInstance());
    // The failure status is recorded rather than carried out, so the test goes on to inspect the
    // frame.
    EXPECT_EQ(recorded->exitStatuses, std::vector<int>{kExitStatusFailure});
    ASSERT_FALSE(answerer.seen().empty());
    // Takes the last modal seen, so any message shown before the error does not change what is
    // checked.
    const auto& message = answerer.seen().back();
    // The configured folder is relative, and so is the path in the message.
    EXPECT_EQ(message.text, U("NavData/wpNavRTE.txt파일이 없습니다!!"));
    EXPECT_FALSE(message.otherWindowVisible);
    // The frame object exists after the failed start but was never shown.
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST(ShellStartDeathTest, MissingConfigurationEndsTheProcessWithStatus255)
{
    // The threadsafe style runs the child by executing the test program again rather than forking
    // this process with Qt already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A folder without Corvane.ini; kept, since the dying child cannot clean up.
    const auto empty = std::filesystem::current_path() / "world-without-configuration";
    std::filesystem::create_directories(empty);
    // The child changes into the folder itself, so the parent keeps its directory. Default
    // services really end the process; reaching _Exit(0) would give status 0 and fail the check.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(empty);
            testing::ModalAnswerer answerer;  // answers the message, then the program ends
            CCorvaneApp app;
            app.InitInstance();
            std::_Exit(0);  // not reached
        },
        ::testing::ExitedWithCode(255), "");
}

TEST(ShellFrameTest, MenuHasTheProgramsItemsInOrder)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    QStringList menus;
    QStringList items;
    // Each top-level action's own menu supplies the items. Separators come out as empty texts, the
    // QString() entries below.
    for (QAction* menu : shell->frame().menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            items << item->text();
    }
    EXPECT_EQ(menus, (QStringList{U("파일(&F)"), U("보기(&V)"), U("도움말(&H)")}));
    // Beyond the original menu: the print entry, then after a separator the
    // choice of the navigation data in 파일; the leg table's entry, then after
    // a separator the language in 보기.
    EXPECT_EQ(items, (QStringList{U("끝내기(&X)"), U("경로저장"), U("인쇄(&P)..."), QString(),
                                  U("항법 데이터 폴더 선택(&D)..."), U("도구 모음(&T)"), U("상태 표시줄(&S)"),
                                  U("공항선택박스"), U("비행계획표"), QString(), U("언어(&L)"),
                                  U("Corvane 정보(&A)...")}));
    // Both toggles start checked, matching a toolbar and status bar that start visible.
    EXPECT_TRUE(shell->frame().Action(kCmdViewToolbar)->isChecked());
    EXPECT_TRUE(shell->frame().Action(kCmdViewStatusBar)->isChecked());

    // RunCommand hides the toolbar at once. The action's check state follows only after
    // UpdateCommandUi, the same refresh the idle pass makes.
    shell->frame().RunCommand(kCmdViewToolbar);
    EXPECT_FALSE(shell->frame().ToolBar()->isVisible());
    shell->frame().UpdateCommandUi();
    EXPECT_FALSE(shell->frame().Action(kCmdViewToolbar)->isChecked());
    shell->frame().RunCommand(kCmdViewToolbar);
    EXPECT_TRUE(shell->frame().ToolBar()->isVisible());
    shell->frame().RunCommand(kCmdViewStatusBar);
    EXPECT_FALSE(shell->frame().statusBar()->isVisible());
}

TEST(ShellFrameTest, ToolbarButtonsInOrderWithTheirTooltipsAndPrompts)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    struct Expected {
        // For a separator slot the texts are null and are never read, since the loop continues
        // first.
        int id;  // 0: separator
        const char* tooltip;
        const char* prompt;
    };
    const Expected expected[] = {
        {kCmdSaveRoute, "비행경로 저장", "설정된 경로를 FMC 또는 비행계획 파일로 저장합니다."},
        {0, nullptr, nullptr},
        {kCmdOpenSelectSheet, "출발/도착/경로설정창", "출발/도착 공항 및 경로설정 창을 엽니다."},
        {0, nullptr, nullptr},
        {kCmdToggleFixNames, "FIX보기/감추기", "FIXNAME 보기/감추기를 합니다."},
        {kCmdToggleAirways, "AirWay 보기/감추기", "AirWay를 화면에 표시합니다."},
        {kCmdToggleIcaoCodes, "ICAO 보기/감추기", "ICAO 보기/감추기를 합니다."},
        {kCmdToggleGrid, "위도/경도 보기/감추기", "위도/경도 선을 표시합니다."},
        {kCmdToggleRunways, "활주로 및 ILS 보기/감추기", "공항전체 활주로 및 ILS 보기/감추기"},
        {kCmdToggleNdbFrequencies, "NDB주파수 보기/감추기", "NDB주파수를 화면에 표시합니다."},
        {kCmdToggleVorFrequencies, "VOR주파수 보기/감추기", "VOR주파수를 화면에 표시합니다."},
        {kCmdClearQueriedAirway, "Fix를 클릭하여 조회한 경로를 지움", "Fix를 클릭하여 조회한 경로를 지웁니다"},
        {0, nullptr, nullptr},
        // Printing is built now: the placeholder's texts gave way.
        {kCmdFilePrint, "비행계획 인쇄", "비행계획표와 경로 그림을 한 장으로 인쇄합니다."},
        {0, nullptr, nullptr},
        {kCmdAppAbout, "정보", "프로그램 정보, 버전 번호, 저작권을 표시합니다."},
    };
    const QList<QAction*> actions = shell->frame().ToolBar()->actions();
    // Checked first, so that indexing expected by i stays in bounds.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        if (e.id == 0) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        // The toolbar holds the very action the frame returns for the id, so menu, shortcut and
        // button share one check and enable state.
        EXPECT_EQ(actions[i], shell->frame().Action(e.id));
        EXPECT_EQ(actions[i]->toolTip(), U(e.tooltip));
        EXPECT_EQ(actions[i]->statusTip(), U(e.prompt));
    }
    EXPECT_EQ(shell->frame().ToolBar()->iconSize(), QSize(19, 19));
}

TEST(ShellFrameTest, LayerButtonsStartPressedExceptTheNavaidsAndPrintIsEnabled)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // The event loop, not qWait, so it goes idle and the check states are copied from the store's
    // flags.
    testing::RunEventLoop(20);  // an idle pass refreshes the buttons
    for (const int id : {kCmdToggleFixNames, kCmdToggleAirways, kCmdToggleIcaoCodes, kCmdToggleGrid, kCmdToggleRunways}) {
        EXPECT_TRUE(shell->frame().Action(id)->isCheckable()) << id;
        EXPECT_TRUE(shell->frame().Action(id)->isChecked()) << id;
    }
    for (const int id : {kCmdToggleNdbFrequencies, kCmdToggleVorFrequencies})
        EXPECT_FALSE(shell->frame().Action(id)->isChecked()) << id;
    // The print button was a disabled placeholder; it prints the kneeboard now.
    EXPECT_TRUE(shell->frame().Action(kCmdFilePrint)->isEnabled());
    // widgetForAction gives the button the toolbar made for the action. Both the action and its
    // button must be enabled.
    auto* printButton = qobject_cast<QToolButton*>(shell->frame().ToolBar()->widgetForAction(
        shell->frame().Action(kCmdFilePrint)));
    ASSERT_NE(printButton, nullptr);
    EXPECT_TRUE(printButton->isEnabled());
    EXPECT_EQ(shell->frame().Action(kCmdFilePrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST(ShellFrameTest, PressingALayerButtonTwiceRestoresFlagAndCheckState)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    struct Layer {
        int id;
        // A pointer to a member lets one table drive every MapViewState flag.
        int32_t MapViewState::*flag;
        int32_t initial;
    };
    const Layer layers[] = {
        {kCmdToggleFixNames, &MapViewState::showFixNames, 1},
        {kCmdToggleAirways, &MapViewState::showAirways, 1},
        {kCmdToggleIcaoCodes, &MapViewState::showIcaoCodes, 1},
        {kCmdToggleGrid, &MapViewState::showGrid, 1},
        {kCmdToggleRunways, &MapViewState::showRunways, 1},
        {kCmdToggleNdbFrequencies, &MapViewState::showNdbFrequencies, 0},
        {kCmdToggleVorFrequencies, &MapViewState::showVorFrequencies, 0},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.id);
        // A reference into the live store, so each read after a click sees what the command wrote.
        int32_t& flag = shell->store().view.*layer.flag;
        EXPECT_EQ(flag, layer.initial);
        // A real click on the button.
        QWidget* button = shell->frame().ToolBar()->widgetForAction(shell->frame().Action(layer.id));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // 1 - initial: a flag starting at 1 becomes 0 and one starting at 0 becomes 1. The second
        // click brings both back.
        EXPECT_EQ(flag, 1 - layer.initial);
        EXPECT_EQ(shell->frame().Action(layer.id)->isChecked(), layer.initial == 0);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(flag, layer.initial);
        EXPECT_EQ(shell->frame().Action(layer.id)->isChecked(), layer.initial == 1);
    }
}

TEST(ShellFrameTest, AFlagChangedElsewhereShowsOnItsButtonWhenIdle)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // Any value but 0 shows pressed; the command then makes it 1, then 0.
    shell->store().view.showVorFrequencies = 2;
    // Only the idle pass copies the store's flag onto the button. Without it the button would
    // still show the start state, 0.
    testing::RunEventLoop(20);
    EXPECT_TRUE(shell->frame().Action(kCmdToggleVorFrequencies)->isChecked());
    shell->frame().RunCommand(kCmdToggleVorFrequencies);
    EXPECT_EQ(shell->store().view.showVorFrequencies, 1);
    shell->frame().RunCommand(kCmdToggleVorFrequencies);
    EXPECT_EQ(shell->store().view.showVorFrequencies, 0);
    EXPECT_FALSE(shell->frame().Action(kCmdToggleVorFrequencies)->isChecked());
}

TEST(ShellFrameTest, KeysWithoutAHandlerDoNothing)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // Counts the modals seen so far, so any dialog the key opened would raise the count.
    const std::size_t before = shell->answerer->seen().size();
    const int zoom = shell->store().view.zoom;
    // Ctrl+P has a handler now: it prints the kneeboard (see the leg table's
    // tests). Ctrl+N still has none.
    testing::PressKey(&shell->frame(), Qt::Key_N, Qt::ControlModifier);
    testing::RunEventLoop(20);
    EXPECT_EQ(shell->answerer->seen().size(), before) << "no dialog";
    EXPECT_TRUE(shell->frame().isVisible());
    EXPECT_EQ(shell->store().view.zoom, zoom);
    // An empty document path shows no file was opened or saved.
    EXPECT_TRUE(shell->app->DocumentPath().isEmpty());
}

TEST(ShellFrameTest, ClearQueriedAirwayClearsOnlyTheFlag)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // The query lists are filled so the test can see that the command leaves them as they were.
    shell->store().plan.queryAirwayNames = {"Y711"};
    shell->store().plan.queryFixNames = {"OLMEN"};
    shell->store().plan.queryFixPositions = {GeoPoint{127'000'000, 37'000'000}};
    shell->store().plan.showQueriedAirway = 1;
    shell->frame().RunCommand(kCmdClearQueriedAirway);
    EXPECT_EQ(shell->store().plan.showQueriedAirway, 0);
    EXPECT_EQ(shell->store().plan.queryFixNames.size(), 1u);
    // The clear button is a plain command, not a toggle, so it never shows pressed.
    EXPECT_FALSE(shell->frame().Action(kCmdClearQueriedAirway)->isCheckable());
}

TEST(ShellFrameTest, StatusBarHasFourPanesWithReadyAndWidthsThatFitTheirTexts)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    EXPECT_EQ(shell->frame().StatusPane(0)->text(), U("준비"));
    const struct {
        int pane;
        int width;
        const char* widest;
    } panes[] = {{1, 100, "위도 : -90.000000"}, {2, 105, "경도 : -180.000000"}, {3, 70, "비율 : x8192"}};
    for (const auto& p : panes) {
        const QLabel* label = shell->frame().StatusPane(p.pane);
        EXPECT_GE(label->width(), p.width) << p.pane;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(U(p.widest)), label->contentsRect().width()) << p.pane;
    }
    // There are four panes, 0 to 3, and StatusPane returns null past the last one.
    EXPECT_EQ(shell->frame().StatusPane(4), nullptr);
}

TEST(ShellFrameTest, HoveringAButtonShowsItsPromptInTheStatusBar)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    QWidget* button = shell->frame().ToolBar()->widgetForAction(shell->frame().Action(kCmdToggleGrid));
    ASSERT_NE(button, nullptr);
    // Hovering the button sends its action's status tip, which the status bar shows as its current
    // message.
    QTest::mouseMove(button, button->rect().center());
    EXPECT_EQ(shell->frame().statusBar()->currentMessage(), U("위도/경도 선을 표시합니다."));
}

TEST(ShellFrameTest, SheetCommandRunsTheInstalledOpener)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    int opened = 0;
    CCorvaneView* seenView = nullptr;
    // The installed opener replaces the view's own. Both the command and the real click reach it,
    // giving 2, each with the view itself.
    shell->view().SetSheetOpener([&](CCorvaneView& view) {
        ++opened;
        seenView = &view;
    });
    shell->frame().RunCommand(kCmdOpenSelectSheet);
    QWidget* button = shell->frame().ToolBar()->widgetForAction(shell->frame().Action(kCmdOpenSelectSheet));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(seenView, &shell->view());
}

TEST(ShellFrameTest, AboutBoxShowsDialog100AndClosesWithItsButton)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    QStringList texts;
    QString buttonText;
    bool hasIcon = false;
    // Queued before the command, so the about box takes this handler instead of the default
    // answer.
    shell->answerer->Then([&](QWidget* modal) {
        auto* about = qobject_cast<CAboutDlg*>(modal);
        ASSERT_NE(about, nullptr);
        // Text labels are gathered in child order. A label with no text but a pixmap counts as the
        // icon.
        for (QLabel* label : about->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
            else if (!label->pixmap().isNull())
                hasIcon = true;
        }
        const auto buttons = about->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        buttonText = buttons[0]->text();
        EXPECT_TRUE(buttons[0]->isDefault());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
    });
    shell->frame().RunCommand(kCmdAppAbout);
    // An empty handler queue right after RunCommand returns shows the box had been answered by
    // then.
    EXPECT_TRUE(shell->answerer->AllHandlersUsed());
    EXPECT_EQ(shell->answerer->seen().back().title, U("Corvane 정보"));
    EXPECT_EQ(texts, (QStringList{U("Corvane 버전 1.20"), U("대부분의 데이터는 "), U("PMDG의 SIDSTARS와 NavData에 의존합니다."),
                                  U("AIRAC 버전에 따라 데이터값이 달라질 수 있습니다.")}));
    EXPECT_EQ(buttonText, U("확인"));
    EXPECT_TRUE(hasIcon);
}

}  // namespace
}  // namespace corvane
