// The 파일 menu's choice of the navigation data, in the real main window:
// missing files named and nothing changed, chosen folders written into
// Corvane.ini, read back by start-up and loaded with a new runway cache.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>

#include "ShellHarness.h"
#include "app/CommandIds.h"
#include "app/NavDataDlg.h"
#include "navdata/NavigationStore.h"
#include "navdata/ProfileReader.h"
#include "pages/widgets/SelectSheet.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswerer;
using testing::RunEventLoop;
using testing::StartShell;

// Converts a UTF-8 literal so the Korean menu and message texts can be compared with the QString
// values the widgets return.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds the expected folder text from the temporary world's real location, so expectations do not
// depend on where the test runs.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Reads a key of the PATH section of the world's Corvane.ini. An absent key gives "-", which no
// folder name here matches, so a missing key cannot pass for a kept one.
std::string IniValue(const fs::path& world, const char* key)
{
    return ReadProfileString((world / "Corvane.ini").string(), "PATH", key, "-", NavigationDatabase::kPathCapacity);
}

// Scans all kAirportCapacity slots, filled or not, and stops at the first slot equal to the code.
bool HasAirport(const NavigationStore& store, const char* icao)
{
    for (std::size_t i = 0; i < NavigationDatabase::kAirportCapacity; ++i)
        if (store.database.airportIcaos[i] == icao)
            return true;
    return false;
}

// Answers the dialog: the test's own steps, then OK or Cancel.
ModalAnswerer::Handler WithDialog(std::function<void(CNavDataDlg*)> steps)
{
    // Runs when the modal is shown. An ASSERT failing inside this lambda returns only from the
    // lambda, so the steps are skipped and the test goes on to report the unused or wrong modal.
    return [steps](QWidget* modal) {
        auto* dialog = qobject_cast<CNavDataDlg*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected the navigation data dialog";
        steps(dialog);
    };
}

// The File menu must hold exactly five entries: a separator at index 3 and, last at index 4, the
// very action registered for kCmdChooseNavData.
TEST(NavDataMenuTest, FileMenuOffersTheChoiceAfterTheRouteSaveAndPrint)
{
    auto shell = StartShell();
    ASSERT_TRUE(shell->started);
    // value(0) gives null rather than failing when the menu bar is empty, so ASSERT_NE can report
    // it.
    QAction* file = shell->frame().menuBar()->actions().value(0);
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->menu()->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4], shell->frame().Action(kCmdChooseNavData));
    EXPECT_EQ(items[4]->text(), U("항법 데이터 폴더 선택(&D)..."));
    EXPECT_EQ(items[4]->statusTip(), U("항법 데이터(NavData)와 절차(SIDSTARS) 폴더를 선택합니다."));
}

TEST(NavDataMenuTest, MissingFilesAreNamedAndNothingChanges)
{
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    const fs::path world = shell->world->path();
    fs::create_directories(world / "Empty");
    // Both files are snapshotted byte for byte, so the refusal can be shown to leave them
    // untouched.
    const std::string iniBefore = shell->world->dir().Read("Corvane.ini");
    const std::string cacheBefore = shell->world->dir().Read("Corvane.dat");
    // The dialog and its refusal message must add exactly two modals to this count.
    const std::size_t messagesBefore = shell->answerer->seen().size();

    QString problem;
    shell->answerer->Then(WithDialog([&](CNavDataDlg* dialog) {
        EXPECT_EQ(dialog->NavDataEdit()->text(), U("NavData"));
        EXPECT_EQ(dialog->SidStarsEdit()->text(), U("SIDSTARS"));
        // Relative names: the expected message below shows them resolved against the world folder.
        dialog->NavDataEdit()->setText(QStringLiteral("Empty"));
        dialog->SidStarsEdit()->setText(QStringLiteral("Nowhere"));
        dialog->accept();  // refused: its message is answered with OK
        // The problem is read after the refused accept. The dialog stays open, so reject() closes
        // it without saving.
        problem = dialog->Problem();
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    }));
    shell->frame().RunCommand(kCmdChooseNavData);
    // Queued events run first, so any deferred write would already have happened before the files
    // are compared.
    RunEventLoop(50);
    EXPECT_TRUE(shell->answerer->AllHandlersUsed());

    const QString emptyFolder = Q(world / "Empty");
    // The missing entries are listed one per line. First come the four files the empty NavData
    // folder lacks, in this order. Last comes the absent procedures folder itself, with a trailing
    // slash and no newline.
    EXPECT_EQ(problem, U("다음 파일 또는 폴더가 없습니다:\n") + emptyFolder + U("/airports.dat\n") + emptyFolder +
                           U("/wpNavRTE.txt\n") + emptyFolder + U("/wpNavAID.txt\n") + emptyFolder +
                           U("/wpNavAPT.txt\n") + Q(world / "Nowhere") + U("/"));
    ASSERT_EQ(shell->answerer->seen().size(), messagesBefore + 2);  // the dialog and its message
    EXPECT_EQ(shell->answerer->seen().back().text, problem);
    EXPECT_EQ(shell->world->dir().Read("Corvane.ini"), iniBefore);
    EXPECT_EQ(shell->world->dir().Read("Corvane.dat"), cacheBefore);
}

TEST(NavDataMenuTest, ChosenFoldersAreWrittenReadBackAndLoadedWithANewRunwayCache)
{
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    const fs::path world = shell->world->path();
    // A second temporary folder, so the chosen folders lie outside the working folder and are
    // expected in Corvane.ini as full paths.
    testing::TempDir other;
    const fs::path tools = fs::path(CORVANE_TEST_DATA_DIR) / "tools" / "world";
    fs::copy(tools / "navdata", other.path() / "pmdg data", fs::copy_options::recursive);
    fs::copy(tools / "sidstars", other.path() / "procedures", fs::copy_options::recursive);
    // RKSI is only in the copied data, so finding it later proves the new folders were loaded.
    ASSERT_FALSE(HasAirport(shell->store(), "RKSI"));
    // A sheet open on the old data goes with the old frame.
    shell->frame().RunCommand(kCmdOpenSelectSheet);
    RunEventLoop(20);
    // QPointer turns null when the sheet is destroyed, which lets the end of the test check that
    // the sheet went away.
    QPointer<QWidget> oldSheet = shell->view().findChild<CSelectSheet*>();
    ASSERT_FALSE(oldSheet.isNull());
    const std::size_t messagesBefore = shell->answerer->seen().size();

    shell->answerer->Then(WithDialog([&](CNavDataDlg* dialog) {
        dialog->NavDataEdit()->setText(Q(other.path() / "pmdg data"));
        dialog->SidStarsEdit()->setText(Q(other.path() / "procedures"));
        dialog->accept();
        EXPECT_EQ(dialog->Problem(), QString());
    }));
    shell->frame().RunCommand(kCmdChooseNavData);
    // A longer loop than the other tests, because the reload replaces the frame and rebuilds the
    // runway cache.
    RunEventLoop(300);
    EXPECT_TRUE(shell->answerer->AllHandlersUsed());

    // Corvane.ini as start-up reads it, the rest of the file kept.
    EXPECT_EQ(IniValue(world, "NavData"), (other.path() / "pmdg data").string());
    EXPECT_EQ(IniValue(world, "SIDSTARS"), (other.path() / "procedures").string());

    // Reloaded: a new frame on the new data, titled with its cycle, and
    // the runway cache built anew (with its message).
    CMainFrame& frame = shell->frame();
    // shell->frame() is asked again after the reload, and the window must be shown before its
    // title and view are checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.windowTitle(), U("Corvane v1.20 - TEST2401"));
    EXPECT_EQ(frame.ActiveView()->Store().database.navDataPath, (other.path() / "pmdg data").string());
    EXPECT_TRUE(HasAirport(frame.ActiveView()->Store(), "RKSI"));
    // Two modals: the dialog and the message about building the runway cache.
    ASSERT_EQ(shell->answerer->seen().size(), messagesBefore + 2);
    EXPECT_EQ(shell->answerer->seen().back().text, U("Airports.dat 파일이 존재하지 않아 새로 생성합니다."));
    EXPECT_TRUE(fs::is_regular_file(world / "Corvane.dat"));
    // Nothing asked the program to exit while the data was reloaded.
    EXPECT_TRUE(shell->services->exitStatuses.empty());
    EXPECT_TRUE(oldSheet.isNull());
    EXPECT_EQ(frame.ActiveView()->findChild<CSelectSheet*>(), nullptr);
}

TEST(NavDataMenuTest, FolderBrowsedInsideTheWorkingFolderIsNamedRelativeToIt)
{
    auto shell = StartShell(true);
    ASSERT_TRUE(shell->started);
    const fs::path world = shell->world->path();
    // A nested folder with a blank in its name, inside the working folder.
    fs::create_directories(world / "Data 2" / "nav");

    QString chosen;
    // Two handlers are queued in order: the navigation data dialog, then the folder dialog its
    // Browse button opens. click() returns only after the folder dialog is answered, so `chosen`
    // holds the edit's text after browsing.
    shell->answerer->Then(WithDialog([&](CNavDataDlg* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("navDataFolderBrowse"))->click();
        chosen = dialog->NavDataEdit()->text();
        dialog->reject();
    }));
    shell->answerer->Then([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr) << "expected the folder dialog";
        // Picks the folder the way a user types it: the parent becomes the current directory and
        // "nav" goes into the name field.
        files->setDirectory(Q(world / "Data 2"));
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("nav"));
        static_cast<QDialog*>(files)->accept();
    });
    shell->frame().RunCommand(kCmdChooseNavData);
    RunEventLoop(50);
    EXPECT_TRUE(shell->answerer->AllHandlersUsed());
    // Inside the working folder, the browsed folder is shown relative to it, with a forward slash.
    EXPECT_EQ(chosen, U("Data 2/nav"));
    EXPECT_EQ(IniValue(world, "NavData"), "NavData");  // cancelled: unchanged
}

}  // namespace
}  // namespace corvane
