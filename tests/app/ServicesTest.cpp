// The Qt framework services and the file commands: message boxes, status
// panes, the save dialog with its file types, the document save, the file
// open (Ctrl+O), the framework save (Ctrl+S) and the route save (57604).
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>

#include <fstream>

#include "ShellHarness.h"
#include "tests/support/WriteFailure.h"
#include "app/CommandIds.h"
#include "app/FileFilters.h"
#include "export/PlanFormats.h"
#include "export/Writers.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using testing::ChooseFile;
using testing::StartShell;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// The services take text in the legacy code page, so expected UTF-8 texts are converted before
// they are passed in.
std::string Cp949(std::string_view utf8) { return Utf8ToCp949(std::string(utf8)); }

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each Windows "description|patterns|" pair becomes one "description (patterns)" filter. Blanks
// around the bars are trimmed, ';' becomes a space, the closing bar is optional, and empty input
// gives no filters.
TEST(FileFiltersTest, WindowsFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* name;
        const char* windows;
        QStringList qt;
    };
    const Case cases[] = {
        {"open filter with blanks", "PLN파일(*.PLN) | *.PLN |", {U("PLN파일(*.PLN) (*.PLN)")}},
        {"save filter",
         "PMDG 747 FSX/FS9겸용 FMC (*.RTE)|*.RTE|PMDG 737TNG FS9용 FMC (*.RTE)|*.RTE|"
         "FSX 비행계획 PLN 파일(*.PLN)|*.PLN|FS9 비행계획 PLN파일(*.PLN)|*.PLN|",
         {U("PMDG 747 FSX/FS9겸용 FMC (*.RTE) (*.RTE)"), U("PMDG 737TNG FS9용 FMC (*.RTE) (*.RTE)"),
          U("FSX 비행계획 PLN 파일(*.PLN) (*.PLN)"), U("FS9 비행계획 PLN파일(*.PLN) (*.PLN)")}},
        {"several patterns", "Text|*.txt;*.TXT|", {U("Text (*.txt *.TXT)")}},
        {"no closing bar", "All|*.*", {U("All (*.*)")}},
        {"empty", "", {}},
    };
    // All cases share one test, so the case name is streamed to tell which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(U(c.windows)), c.qt) << c.name;
}

// The extension comes from the chosen filter's pattern. A wildcard pattern falls back to the
// default text. For example, "All (*.*)" with "PLN파일(*.PLN)" gives "PLN", and "All (*)" with "txt"
// gives "txt".
TEST(FileFiltersTest, CompletionTakesTheTypesExtensionElseTheDefaultTextsFirstThree)
{
    const QString defaultText = U("PLN파일(*.PLN)");
    EXPECT_EQ(CompletionExtension(U("PMDG 747 FSX/FS9겸용 FMC (*.RTE) (*.RTE)"), defaultText), U("RTE"));
    EXPECT_EQ(CompletionExtension(U("FS9 비행계획 PLN파일(*.PLN) (*.PLN)"), defaultText), U("PLN"));
    EXPECT_EQ(CompletionExtension(U("All (*.*)"), defaultText), U("PLN"));
    EXPECT_EQ(CompletionExtension(U("All (*)"), U("txt")), U("txt"));
    // filters are {"A (*.RTE)", "B (*.PLN)"}. A lookup matches either a whole filter or its
    // description alone, and gives -1 when nothing matches.
    const QStringList filters = QtNameFilters(U("A (*.RTE)|*.RTE|B|*.PLN|"));
    EXPECT_EQ(NameFilterIndex(filters, U("B (*.PLN)")), 1);
    EXPECT_EQ(NameFilterIndex(filters, U("A (*.RTE)")), 0) << "the description alone";
    EXPECT_EQ(NameFilterIndex(filters, U("B")), 1);
    EXPECT_EQ(NameFilterIndex(filters, U("C")), -1);
    // Only a dot in the last path component counts. A trailing dot gives an empty extension, and
    // "a.b.RTE" gives its last suffix with its case kept.
    EXPECT_EQ(FileExtension(U("/a/b.c/plan")), QString());
    EXPECT_EQ(FileExtension(U("/x/plan.pln")), U("pln"));
    EXPECT_EQ(FileExtension(U("/x/a.b.RTE")), U("RTE"));
    EXPECT_EQ(FileExtension(U("/x/plan.")), QString());
}

// Each test starts a fresh shell. services() is the running application's services object, and
// Here() names files in the shell's world folder, where the save dialog's chosen paths land.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell_ = StartShell(true);
        ASSERT_TRUE(shell_->started);
    }
    QtFrameworkServices& services() { return shell_->app->Services(); }
    std::filesystem::path Here(const char* name) const { return shell_->world->path() / name; }

    std::unique_ptr<testing::RunningShell> shell_;
};

TEST_F(ServicesTest, MessageBoxIsCaptionedCorvaneWithOneOkAndDecodesTheLegacyCodePage)
{
    QWidget* parent = nullptr;
    // Records the box's parent and clicks OK, which lets ShowMessage return.
    shell_->answerer->Then([&](QWidget* modal) {
        parent = modal->parentWidget();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    services().ShowMessage("\xC3\xE2\xB9\xDF\xB0\xF8\xC7\xD7 RKSS");  // "출발공항 RKSS" in CP949
    // seen() records the modals in the order shown, so back() is this message box.
    const auto& seen = shell_->answerer->seen().back();
    EXPECT_EQ(seen.title, U("Corvane"));
    EXPECT_EQ(seen.text, U("출발공항 RKSS"));
    // One button only, the OK.
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(parent, &shell_->frame());
}

// The standard dialogs spoke English ("OK", "Look in:", "Save", "Yes")
// inside the Korean program: Qt's own Korean catalogue is installed at start.
TEST_F(ServicesTest, StandardDialogButtonsAndLabelsReadInKorean)
{
    QString okText;
    shell_->answerer->Then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        okText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    services().ShowMessage("RKSS");
    EXPECT_EQ(okText, U("확인"));

    // The existing file makes the save raise an overwrite question, the second modal, whose Yes
    // and No texts are read.
    std::ofstream(Here("exists.PLN")) << "old";
    QString lookIn, fileType, saveText, yesText, noText;
    shell_->answerer->Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        fileType = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        saveText = buttons->button(QDialogButtonBox::Save)->text();
        // The fourth type (index 3) completes "exists" to exists.PLN, the file created above.
        dialog->selectNameFilter(dialog->nameFilters().value(3));
        testing::TypeFileName(dialog, U("exists"));
        static_cast<QDialog*>(dialog)->accept();
    });
    shell_->answerer->Then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        yesText = box->button(QMessageBox::Yes)->text();
        noText = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    // Filter and default extension go in as CP949 bytes, the way the program's other callers pass
    // them.
    ASSERT_TRUE(services().AskSaveFile("X", Cp949(SaveDialogFilter()), Cp949(ui::kSaveDefaultExtension)).has_value());
    EXPECT_TRUE(shell_->answerer->AllHandlersUsed());
    EXPECT_EQ(lookIn, U("다음에서 찾기:"));
    EXPECT_EQ(fileType, U("파일 형식:"));
    EXPECT_EQ(saveText, U("저장(&S)"));
    EXPECT_EQ(yesText, U("예(&Y)"));
    EXPECT_EQ(noText, U("아니요(&N)"));
}

TEST_F(ServicesTest, StatusPanesAndWorkingDirectory)
{
    // Pane texts go in as CP949 and come out decoded on the status bar.
    services().SetStatusPane(1, Cp949("위도 : 37.500000"));
    services().SetStatusPane(3, Cp949("비율 : x8"));
    EXPECT_EQ(shell_->frame().StatusPane(1)->text(), U("위도 : 37.500000"));
    EXPECT_EQ(shell_->frame().StatusPane(3)->text(), U("비율 : x8"));
    services().SetStatusPane(7, "ignored");  // no such pane: nothing happens
    EXPECT_EQ(std::filesystem::path(services().WorkingDirectory()), std::filesystem::current_path());
}

TEST_F(ServicesTest, SaveDialogOffersTheTypesProposesTheNameAndReportsTypePathAndExtension)
{
    // In each case, type is the 1-based filter to select, and 0 keeps the first one. The reported
    // typeIndex is 1-based too, so case 0 reports 1. An extension the user types is kept as typed;
    // otherwise the type's extension is appended.
    const std::string filter = Cp949(SaveDialogFilter());
    const std::string completion = Cp949(ui::kSaveDefaultExtension);
    struct Case {
        const char* name;
        QString typed;  // empty: the proposed name as it stands
        int type;
        const char* fileName;
        int typeIndex;
        const char* extension;
    };
    const Case cases[] = {
        {"proposed name, first type", QString(), 0, "RKSSRKPC01.RTE", 1, "RTE"},
        {"FSX type, no extension typed", U("plan"), 3, "plan.PLN", 3, "PLN"},
        {"FSX type, lower-case extension typed", U("plan2.pln"), 3, "plan2.pln", 3, "pln"},
        {"737 type", U("route"), 2, "route.RTE", 2, "RTE"},
        {"X-Plane type", U("xp"), 5, "xp.fms", 5, "fms"},
        {"MSFS type", U("msfs"), 6, "msfs.pln", 6, "pln"},
        {"FlightGear type", U("fg"), 7, "fg.xml", 7, "xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString proposed;
        QStringList filters;
        shell_->answerer->Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // The dialog always opens on the first filter, whatever the previous case chose.
            EXPECT_EQ(NameFilterIndex(filters, dialog->selectedNameFilter()), 0);
            if (c.type > 0)
                dialog->selectNameFilter(filters.value(c.type - 1));
            // An empty typed name accepts the name proposed from the first argument.
            testing::TypeFileName(dialog, c.typed.isEmpty() ? proposed : c.typed);
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto choice = services().AskSaveFile("RKSSRKPC01", filter, completion);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(proposed, U("RKSSRKPC01"));
        // One filter per plan format.
        EXPECT_EQ(static_cast<std::size_t>(filters.size()), PlanFormats().size());
        EXPECT_EQ(choice->typeIndex, c.typeIndex);
        EXPECT_EQ(std::filesystem::path(choice->path), Here(c.fileName));
        EXPECT_EQ(choice->extension, c.extension);
    }
}

TEST_F(ServicesTest, SaveDialogCancelledGivesNothingAndAnExistingFileIsConfirmedFirst)
{
    // A cancelled dialog yields no choice at all.
    shell_->answerer->Then(testing::Cancel());
    EXPECT_FALSE(services().AskSaveFile("X", Cp949(SaveDialogFilter()), Cp949(ui::kSaveDefaultExtension)).has_value());

    std::ofstream(Here("exists.PLN")) << "old";
    // "exists" in the fourth type completes to exists.PLN, which already exists, and that type
    // comes back as typeIndex 4.
    shell_->answerer->Then(ChooseFile(U("exists"), 4));
    const std::size_t before = shell_->answerer->seen().size();
    const auto choice = services().AskSaveFile("X", Cp949(SaveDialogFilter()), Cp949(ui::kSaveDefaultExtension));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(std::filesystem::path(choice->path), Here("exists.PLN"));
    EXPECT_EQ(choice->typeIndex, 4);
    // The dialog, then its overwrite question (answered yes).
    ASSERT_EQ(shell_->answerer->seen().size(), before + 2);
    EXPECT_EQ(shell_->answerer->seen().back().className, U("QMessageBox"));
}

TEST_F(ServicesTest, DocumentSaveReplacesAWholeFileAndReportsAFailure)
{
    const auto path = Here("plan.RTE");
    // Old content longer than the new proves the file is truncated: no trailing 'x' bytes remain.
    std::ofstream(path) << std::string(1000, 'x');
    EXPECT_TRUE(services().SaveDocument(path.string(), "short\r\n"));
    EXPECT_EQ(ReadFile(path), "short\r\n");

    // The parent folder does not exist. The save fails, creates nothing, and shows one message
    // that starts with the path.
    const auto missing = Here("no-such-folder") / "plan.RTE";
    const std::size_t before = shell_->answerer->seen().size();
    EXPECT_FALSE(services().SaveDocument(missing.string(), "data"));
    EXPECT_FALSE(std::filesystem::exists(missing));
    ASSERT_EQ(shell_->answerer->seen().size(), before + 1);
    const QString text = shell_->answerer->seen().back().text;
    EXPECT_TRUE(text.startsWith(QString::fromStdString(missing.string()))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("파일을 저장하지 못했습니다."))) << text.toStdString();
}

// A write that fails after the buffer took the bytes (a full disk) once
// replaced the plan with an empty file and reported success.
TEST_F(ServicesTest, FailedWriteKeepsTheOldPlanAndSaysSo)
{
    const auto path = Here("plan.PLN");
    std::ofstream(path) << "the pilot's plan";
    const std::size_t before = shell_->answerer->seen().size();
    bool saved = true;
    {
        // The limit lasts only for this block. 5000 bytes against 100 must fail with the system's
        // "File too large" text, and the old content stays.
        testing::FileSizeLimit limit(100);
        saved = services().SaveDocument(path.string(), std::string(5000, 'x'));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(path), "the pilot's plan");
    ASSERT_EQ(shell_->answerer->seen().size(), before + 1);
    const QString text = shell_->answerer->seen().back().text;
    EXPECT_TRUE(text.contains(U("파일을 저장하지 못했습니다."))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("File too large"))) << text.toStdString();

    // Second check on a 64k tmpfs with 200,000 bytes to write, skipped where no tmpfs can be
    // mounted.
    testing::TinyFileSystem disk(Here("tiny"), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::ofstream(Here("tiny") / "plan.PLN") << "the pilot's plan";
    EXPECT_FALSE(services().SaveDocument((Here("tiny") / "plan.PLN").string(), std::string(200'000, 'x')));
    EXPECT_EQ(ReadFile(Here("tiny") / "plan.PLN"), "the pilot's plan");
    EXPECT_TRUE(shell_->answerer->seen().back().text.contains(U("No space left on device")));
}

TEST_F(ServicesTest, SaveWritesThroughALinkAndIntoADeviceAndRefusesAFolder)
{
    std::filesystem::create_directories(Here("plans"));
    std::ofstream(Here("plans") / "target.RTE") << "old";
    // The relative link target is resolved from the link's folder. Saving writes the target's
    // content, and the link itself stays a link.
    std::filesystem::create_symlink("plans/target.RTE", Here("link.RTE"));
    EXPECT_TRUE(services().SaveDocument(Here("link.RTE").string(), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(Here("link.RTE")));
    EXPECT_EQ(ReadFile(Here("plans") / "target.RTE"), "new");

    // /dev/null is written in place and stays a character device, not replaced by a regular file.
    EXPECT_TRUE(services().SaveDocument("/dev/null", "plan"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // A folder named like a plan is refused with one message carrying "Is a directory", and the
    // folder is kept.
    std::filesystem::create_directories(Here("folder.RTE"));
    const std::size_t before = shell_->answerer->seen().size();
    EXPECT_FALSE(services().SaveDocument(Here("folder.RTE").string(), "plan"));
    EXPECT_TRUE(std::filesystem::is_directory(Here("folder.RTE")));
    ASSERT_EQ(shell_->answerer->seen().size(), before + 1);
    EXPECT_TRUE(shell_->answerer->seen().back().text.contains(U("Is a directory")));
}

// Opening reads the plan; a file that is no plan is named and not taken,
// so the framework's save cannot write over it unasked. (Opening plans
// and saving them again is tested on a world with procedures, in the
// sheet's tests.)
TEST_F(ServicesTest, OpenedFileThatIsNoPlanIsNamedAndNotTaken)
{
    std::ofstream(Here("KEEP.PLN")) << "whatever was there";
    QStringList filters;
    QString initialName;
    shell_->answerer->Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        initialName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        testing::TypeFileName(dialog, U("KEEP.PLN"));
        static_cast<QDialog*>(dialog)->accept();
    });
    // Ctrl+O must open a file dialog with "RKSS_LFPG" proposed and all plan formats offered.
    testing::PressKey(&shell_->frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(shell_->answerer->AllHandlersUsed());
    EXPECT_EQ(initialName, U("RKSS_LFPG"));
    // The program's own file type first, then every format of the table.
    ASSERT_EQ(filters.size(), static_cast<qsizetype>(1 + PlanFormats().size()));
    EXPECT_EQ(filters.first(), U("PLN파일(*.PLN) (*.PLN)"));
    // The last open filter is the same as the last save filter.
    EXPECT_EQ(filters.last(), QtNameFilters(QString::fromStdString(SaveDialogFilter())).last());
    EXPECT_EQ(shell_->answerer->seen().back().className, U("QMessageBox"));
    EXPECT_TRUE(shell_->answerer->seen().back().text.contains(U("KEEP.PLN")));
    // The file is not taken as the document, so a later Ctrl+S would ask for a name rather than
    // overwrite KEEP.PLN.
    EXPECT_TRUE(shell_->app->DocumentPath().isEmpty());
    EXPECT_EQ(ReadFile(Here("KEEP.PLN")), "whatever was there") << "opening reads and writes nothing";
}

TEST_F(ServicesTest, FrameworkSaveAsksForANameOnceThenKeepsIt)
{
    // The first Ctrl+S has no document path yet, so it asks for a name and writes
    // WriteFlightPlan's output there.
    shell_->answerer->Then(ChooseFile(U("first.RTE")));
    testing::PressKey(&shell_->frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(shell_->answerer->AllHandlersUsed());
    EXPECT_EQ(ReadFile(Here("first.RTE")), WriteFlightPlan(shell_->app->Document(), shell_->store().database, shell_->store().plan));
    const std::size_t before = shell_->answerer->seen().size();
    shell_->app->Document().destinationId = "RKPC";
    // The second Ctrl+S shows no modal (the count is unchanged) and rewrites the same file with
    // the changed destination.
    testing::PressKey(&shell_->frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shell_->answerer->seen().size(), before);
    EXPECT_EQ(ReadFile(Here("first.RTE")), WriteFlightPlan(shell_->app->Document(), shell_->store().database, shell_->store().plan));
}

TEST_F(ServicesTest, RouteSaveNeedsBothAirportsThenWritesTheChosenFormat)
{
    // With no departure set, the route save stops at a message box and writes nothing.
    shell_->frame().RunCommand(kCmdSaveRoute);
    EXPECT_EQ(shell_->answerer->seen().back().text, U("출발공항 설정을 하지 않았습니다."));
    EXPECT_EQ(shell_->answerer->seen().back().className, U("QMessageBox"));

    CCorvaneDoc& doc = shell_->app->Document();
    doc.departureId = "RKSS";
    doc.destinationId = "RKPC";
    // Type 3 is the FSX type: the document records "FSX" and "PLN", and the file holds exactly
    // WriteFsxPlan's output.
    shell_->answerer->Then(ChooseFile(U("plan"), 3));
    shell_->frame().RunCommand(kCmdSaveRoute);
    EXPECT_TRUE(shell_->answerer->AllHandlersUsed());
    EXPECT_EQ(doc.exportFormat, "FSX");
    EXPECT_EQ(doc.fileExtension, "PLN");
    EXPECT_EQ(ReadFile(Here("plan.PLN")), WriteFsxPlan(doc, shell_->store().database, shell_->store().plan));
    EXPECT_TRUE(shell_->app->DocumentPath().isEmpty()) << "the route save never names the document";
}

}  // namespace
}  // namespace corvane
