/*
 * Carries the core's window-framework requests to Qt: texts from the core are legacy-code-page
 * bytes turned into QStrings by ShownText, and paths go back the other way through InterfacePath.
 * AskSaveFile remembers the path it returns in both forms, so that a later SaveDocument given that
 * same path text writes to the exact QString the dialog chose, not to a re-decoded copy. Dialogs
 * are parented to the attached frame only while it is visible. Saving goes through SaveFileBytes,
 * and its failure text becomes a message box.
 */
#include "app/QtFrameworkServices.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "mapview/gl/CorvaneView.h"
#include "navdata/Cp949.h"
#include "navdata/FileBytes.h"
#include "resources/ShellTexts.h"
#include "desktop/UiText.h"
#include "navdata/UiString.h"

namespace corvane {
namespace {

// The save dialog: a name typed without an extension gets the one of the
// file type chosen when the dialog closes, before the overwrite question
// is asked about it.
class SaveFileDialog : public QFileDialog {
public:
    // completion is the default-extension text, kept until accept so that CompletionExtension can
    // pick the suffix for the filter chosen last.
    SaveFileDialog(QWidget* parent, QString completion) : QFileDialog(parent), completion_(std::move(completion))
    {
        // Qt's own dialog, not the platform's, with the file types listed by name and without
        // their patterns.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }

    void accept() override
    {
        // The filter is read when the dialog closes, not when it opens, so switching the file type
        // changes which extension a bare name gets. QStringList::value gives an empty string when
        // the index is out of range.
        const qsizetype type = NameFilterIndex(nameFilters(), selectedNameFilter());
        setDefaultSuffix(CompletionExtension(nameFilters().value(type), completion_));
        QFileDialog::accept();
    }

private:
    QString completion_;
};

}  // namespace

void QtFrameworkServices::Attach(CMainFrame* frame)
{
    frame_ = frame;
}

// A hidden or unattached frame gives no parent, so a dialog shown before the frame appears stands
// on its own.
QWidget* QtFrameworkServices::DialogParent() const
{
    if (frame_ != nullptr && frame_->isVisible())
        return frame_;
    return nullptr;
}

void QtFrameworkServices::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ui::kAppTitle.data(), ui::kAppTitle.size()),
                    ShownText(text), QMessageBox::Ok, DialogParent());
    box.exec();
}

// Unlike ShowMessage, the text is already a QString and is shown as given, not decoded.
bool QtFrameworkServices::AskYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui::kAppTitle.data(), ui::kAppTitle.size()), text,
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    // A file stays as it is unless the pilot says otherwise.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtFrameworkServices::ExitProcess(int status)
{
    std::exit(status);
}

std::string QtFrameworkServices::WorkingDirectory()
{
    std::error_code error;
    // The error_code overload does not throw; a failure yields an empty path text.
    const auto path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

void QtFrameworkServices::RequestRedraw()
{
    // update only schedules a repaint of the active map view; nothing is drawn here.
    if (frame_ != nullptr && frame_->ActiveView() != nullptr)
        frame_->ActiveView()->update();
}

void QtFrameworkServices::SetStatusPane(int pane, const std::string& text)
{
    if (frame_ != nullptr)
        frame_->SetPaneText(pane, ShownText(text));
}

std::string QtFrameworkServices::InterfacePath(const QString& path)
{
    // toStdString gives UTF-8, which is converted to the legacy code page the core uses.
    return Utf8ToCp949(path.toStdString());
}

QString QtFrameworkServices::FileSystemPath(const std::string& path) const
{
    // Only a text equal to the last dialog choice maps back to the stored QString; any other path
    // is decoded with ShownText, which can differ for characters the code page lacks.
    if (!chosenPath_.isEmpty() && path == chosenPathText_)
        return chosenPath_;
    return ShownText(path);
}

std::optional<FrameworkServices::SaveChoice> QtFrameworkServices::AskSaveFile(const std::string& proposedName,
                                                                              const std::string& filter,
                                                                              const std::string& defaultExtension)
{
    const QStringList nameFilters = QtNameFilters(ShownText(filter));
    const QString completion = ShownText(defaultExtension);

    SaveFileDialog dialog(DialogParent(), completion);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    dialog.selectFile(ShownText(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    const QString path = dialog.selectedFiles().constFirst();
    SaveChoice choice;
    const qsizetype typeIndex = NameFilterIndex(nameFilters, dialog.selectedNameFilter());
    // typeIndex is 0 when the chosen filter is not among the list, otherwise its 1-based position:
    // the second filter, index 1, gives 2.
    choice.typeIndex = typeIndex < 0 ? 0 : static_cast<int>(typeIndex) + 1;
    choice.path = InterfacePath(path);
    choice.extension = InterfacePath(FileExtension(path));
    // Both forms are kept together for FileSystemPath.
    chosenPathText_ = choice.path;
    chosenPath_ = path;
    return choice;
}

bool QtFrameworkServices::SaveBytes(const QString& path, const std::string& bytes)
{
    // The core's save, not QSaveFile: Qt 6.4 renames its temporary file into
    // place even when the flush inside commit() failed on a full disk, and
    // it would replace a symbolic link or a FIFO with a plain file.
    const std::string problem = SaveFileBytes(QFile::encodeName(path).toStdString(), bytes);
    if (!problem.empty()) {
        // The message has three lines: the path, the failure text and the core's own problem text.
        const std::string message =
            InterfacePath(path) + "\n" + Utf8ToCp949(UiString(ui::kSaveFailed)) + "\n" + problem;
        ShowMessage(message);
        return false;
    }
    return true;
}

bool QtFrameworkServices::SaveDocument(const std::string& path, const std::string& bytes)
{
    return SaveBytes(FileSystemPath(path), bytes);
}

}  // namespace corvane
