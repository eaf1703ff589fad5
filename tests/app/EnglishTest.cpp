// The program started in English: menus, toolbar, status bar, the sheet's
// pages, the dialogs and the messages of the core speak English; names
// from the data files are shown as they are.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>

#include <filesystem>

#include "ShellHarness.h"
#include "app/CommandIds.h"
#include "app/Language.h"
#include "pages/widgets/SelectSheet.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::RunEventLoop;
using testing::StartShell;

// Matches any character in the Unicode Hangul Jamo, Hangul Compatibility Jamo or Hangul Syllables
// blocks, so a single such character in any of the window's own texts fails the check.
const QRegularExpression kHangul(QStringLiteral("[\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}\\x{AC00}-\\x{D7AF}]"));

// Every text a window shows of its own: titles, labels, buttons, group
// titles, tabs, and its actions' texts, tooltips and prompts. List items
// (names from the data) are not among them.
QStringList OwnTexts(QWidget* window)
{
    // findChildren searches all descendants, so labels and buttons on nested pages are included.
    // Texts of list widget items are not, because those items are not child objects.
    QStringList texts{window->windowTitle()};
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        texts << group->title();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    // Only actions that are descendants of the window are collected, with their text, tooltip and
    // status-bar prompt.
    for (QAction* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip() << action->statusTip();
    return texts;
}

void ExpectNoHangul(QWidget* window)
{
    // Each offending text is reported with the window's class name, so one failure shows both
    // where the text is and what it says.
    for (const QString& text : OwnTexts(window))
        EXPECT_FALSE(text.contains(kHangul)) << window->metaObject()->className() << ": " << text.toStdString();
}

class EnglishTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. Redirecting the native user-scope settings path first
    // means the language menu's saved choice goes into the temporary folder.
    static void SetUpTestSuite()
    {
        // The menu's choice is saved here, not in the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.str()));
        InstallLanguage(UiLanguage::English);
    }
    // Restores Korean so suites that run later in the same program see the default language.
    static void TearDownTestSuite() { InstallLanguage(UiLanguage::Korean); }

    // Guards against a test leaving another language installed; choosing Korean from the menu only
    // saves the choice.
    void SetUp() override { ASSERT_EQ(InstalledLanguage(), UiLanguage::English); }

    static testing::TempDir settings_;
};
// A static member, so the settings folder lasts for the whole test program.
testing::TempDir EnglishTest::settings_;

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST_F(EnglishTest, MenusToolbarStatusBarTitleAndStartMessageAreEnglish)
{
    auto shell = StartShell();  // no fmc_ident.txt: the title says so
    ASSERT_TRUE(shell->started);
    CMainFrame& frame = shell->frame();
    QStringList menus, items;
    for (QAction* menu : frame.menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            items << item->text();
    }
    // Menus are read in menu-bar order, and their items are flattened into one list in that same
    // order.
    EXPECT_EQ(menus, (QStringList{U("&File"), U("&View"), U("&Help")}));
    // The empty QString entries are items with no text, such as separators.
    EXPECT_EQ(items, (QStringList{U("E&xit"), U("Save Route"), U("&Print..."), QString(),
                                  U("Navigation &Data Folders..."), U("&Toolbar"), U("&Status Bar"),
                                  U("Airport Selection Box"), U("Flight Plan Legs"), QString(), U("&Language"),
                                  U("&About Corvane...")}));
    EXPECT_EQ(frame.Action(kCmdSaveRoute)->toolTip(), U("Save Flight Route"));
    EXPECT_EQ(frame.Action(kCmdToggleGrid)->statusTip(), U("Shows the latitude and longitude lines."));
    EXPECT_EQ(frame.StatusPane(0)->text(), U("Ready"));
    // With no fmc_ident.txt, the title ends with the English form of the no-version-information
    // text.
    EXPECT_EQ(frame.windowTitle(), U("Corvane v1.20 - no version information"));
    ExpectNoHangul(&frame);
    // The core's message on the first start, through the same catalogue.
    ASSERT_FALSE(shell->answerer->seen().empty());
    // front() is the first modal recorded after start-up: the core's message about building the
    // runway cache.
    EXPECT_EQ(shell->answerer->seen().front().text, U("Airports.dat does not exist; it is created anew."));

    // The map's status texts.
    QTest::mouseMove(&shell->view(), QPoint(100, 100));
    RunEventLoop(20);
    EXPECT_TRUE(frame.StatusPane(1)->text().startsWith(U("Lat : "))) << frame.StatusPane(1)->text().toStdString();
    EXPECT_TRUE(frame.StatusPane(3)->text().startsWith(U("Zoom : x"))) << frame.StatusPane(3)->text().toStdString();
}

TEST_F(EnglishTest, SheetPagesAreEnglishAndDataNamesStayAsTheyAre)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // The procedure file is copied after start-up but before Find, so it is read when the airport
    // is looked up.
    fs::create_directories(shell->world->path() / "SIDSTARS");
    fs::copy_file(fs::path(CORVANE_TEST_DATA_DIR) / "sheet" / "RKSS.txt", shell->world->path() / "SIDSTARS" / "RKSS.txt");
    shell->frame().RunCommand(kCmdOpenSelectSheet);
    RunEventLoop(20);
    auto* sheet = shell->view().findChild<CSelectSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), U("Airport Settings"));
    auto* tabs = sheet->findChild<QTabWidget*>(QStringLiteral("pages"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), U("Departure"));
    EXPECT_EQ(tabs->tabText(1), U("Arrival"));
    EXPECT_EQ(tabs->tabText(2), U("Route"));
    auto* route = sheet->findChild<QWidget*>(QStringLiteral("page135"));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->findChild<QGroupBox*>(QStringLiteral("groupRouteInput"))->title(), U("Route input"));
    EXPECT_EQ(route->findChild<QLabel*>(QStringLiteral("labelCruiseAltitude"))->text(), U("Cruise alt."));
    ExpectNoHangul(sheet);

    // RKSS's procedure file names its SIDs in Korean: shown as they are.
    QWidget* departure = sheet->findChild<QWidget*>(QStringLiteral("page106"));
    ASSERT_NE(departure, nullptr);
    auto* find = departure->findChild<QPushButton*>(QStringLiteral("button1000"));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->text(), U("Find"));
    departure->findChild<QLineEdit*>(QStringLiteral("edit1001"))->setText(QStringLiteral("RKSS"));
    find->click();
    RunEventLoop(20);
    auto* runways = departure->findChild<QListWidget*>(QStringLiteral("list1007"));
    // Exactly one runway item must match "14L" before it can be selected.
    const QList<QListWidgetItem*> runway14L = runways->findItems(QStringLiteral("14L"), Qt::MatchExactly);
    ASSERT_EQ(runway14L.size(), 1);
    // Selecting a runway fills the SID list list1008.
    runways->setCurrentItem(runway14L.front());
    RunEventLoop(20);
    auto* sids = departure->findChild<QListWidget*>(QStringLiteral("list1008"));
    QStringList shown;
    for (int i = 0; i < sids->count(); ++i)
        shown << sids->item(i)->text();
    // The Hangul SID name is allowed here because list items are outside OwnTexts; ExpectNoHangul
    // has already passed.
    EXPECT_TRUE(shown.contains(U("가1"))) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(shown.contains(U("NOLKA3")));

    // The page's message from the core, in English.
    departure->findChild<QLineEdit*>(QStringLiteral("edit1001"))->setText(QStringLiteral("ZZZZ"));
    find->click();
    RunEventLoop(20);
    ASSERT_FALSE(shell->answerer->seen().empty());
    EXPECT_EQ(shell->answerer->seen().back().text, U("No matching airport."));
}

TEST_F(EnglishTest, AboutBoxNavigationDataDialogAndLanguageChoiceAreEnglish)
{
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    QStringList about;
    // Then queues a handler for the next modal. Accepting the dialog closes it so the command
    // returns.
    shell->answerer->Then([&](QWidget* modal) {
        about = OwnTexts(modal);
        ExpectNoHangul(modal);
        static_cast<QDialog*>(modal)->accept();
    });
    shell->frame().RunCommand(kCmdAppAbout);
    RunEventLoop(20);
    EXPECT_TRUE(about.contains(U("About Corvane")));
    EXPECT_TRUE(about.contains(U("Corvane version 1.20")));
    EXPECT_TRUE(about.contains(U("OK")));

    QString dataTitle;
    shell->answerer->Then([&](QWidget* modal) {
        dataTitle = modal->windowTitle();
        ExpectNoHangul(modal);
        // Rejecting the dialog leaves the navigation data folders as they were.
        static_cast<QDialog*>(modal)->reject();
    });
    shell->frame().RunCommand(kCmdChooseNavData);
    RunEventLoop(20);
    EXPECT_EQ(dataTitle, U("Navigation Data Folders"));
    // Confirms that both queued handlers ran, which means both dialogs actually appeared.
    EXPECT_TRUE(shell->answerer->AllHandlersUsed());

    // 보기 > Language > Korean: saved, applied at the next start.
    auto* language = shell->frame().findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(language, nullptr);
    QAction* korean = language->findChild<QAction*>(QStringLiteral("language_ko"));
    QAction* english = language->findChild<QAction*>(QStringLiteral("language_en"));
    ASSERT_TRUE(korean != nullptr && english != nullptr);
    EXPECT_EQ(korean->text(), U("Korean"));
    EXPECT_EQ(english->text(), U("English"));
    EXPECT_TRUE(english->isChecked());
    // Choosing Korean shows a message and saves the choice. StartLanguage with no command-line
    // value then reads the saved choice back.
    korean->trigger();
    RunEventLoop(20);
    EXPECT_EQ(shell->answerer->seen().back().text, U("The chosen language applies when Corvane starts again."));
    EXPECT_EQ(StartLanguage(std::nullopt), UiLanguage::Korean);
    english->trigger();
    EXPECT_EQ(StartLanguage(std::nullopt), UiLanguage::English);
    // A language given on the command line wins over the saved English choice.
    EXPECT_EQ(StartLanguage(QStringLiteral("ko")), UiLanguage::Korean);
}

}  // namespace
}  // namespace corvane
