/*
 * Lets the pilot pick the navigation data and SID/STAR folders and writes them to Corvane.ini in
 * the working folder. Each row's browse button opens a folder chooser at the resolved folder and
 * writes back IniFolder's form of the choice. accept runs Apply and closes only on success. Apply
 * checks that both folders can be written as profile values and that the data files exist. It then
 * removes Corvane.dat when the data folder changes and rewrites the two PATH keys. Each refusal
 * shows a message and keeps its text in problem_.
 */
#include "app/NavDataDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

#include "navdata/DataFolders.h"
#include "navdata/NavigationStore.h"
#include "navdata/ProfileReader.h"
#include "desktop/UiText.h"
#include "resources/DesktopTexts.h"
#include "resources/ShellTexts.h"

namespace corvane {
namespace {

const QString kIniName = QStringLiteral("Corvane.ini");
const QString kCacheName = QStringLiteral("Corvane.dat");

// decodeName and encodeName convert between the local file system encoding and QString.
QString FromFileSystem(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string ToFileSystem(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A folder as the loaders resolve it: relative to the working folder,
// backslashes as separators.
QString Resolved(const QString& workingFolder, const QString& folder)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // absoluteFilePath leaves an absolute folder as it is. With the working folder
    // /home/p/corvane, data\nav becomes /home/p/corvane/data/nav and ..\nav becomes /home/p/nav.
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

}  // namespace

CNavDataDlg::CNavDataDlg(const QString& workingFolder, const std::string& navDataPath,
                         const std::string& sidStarsPath, QWidget* parent)
    : QDialog(parent), workingFolder_(workingFolder), oldNavDataPath_(navDataPath)
{
    setWindowTitle(UiText(ui::kNavDataCaption));
    setObjectName(QStringLiteral("navDataDialog"));
    auto* layout = new QGridLayout(this);

    // Each row takes two grid rows: the label across both columns, then the edit and its button.
    // Rows 0 and 1 fill grid rows 0 to 3, ahead of the note at 4 and the buttons at 5.
    auto addRow = [&](int row, std::string_view label, const std::string& value, const char* name) {
        layout->addWidget(new QLabel(UiText(label), this), row * 2, 0, 1, 2);
        auto* edit = new QLineEdit(FromFileSystem(value), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(420);
        auto* browse = new QPushButton(UiText(ui::kBrowse), this);
        browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
        // Not auto-default, so Enter in an edit goes to OK rather than to this button.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this, edit] { Browse(edit); });
        layout->addWidget(edit, row * 2 + 1, 0);
        layout->addWidget(browse, row * 2 + 1, 1);
        return edit;
    };
    navDataEdit_ = addRow(0, ui::kNavDataFolderLabel, navDataPath, "navDataFolder");
    sidStarsEdit_ = addRow(1, ui::kSidStarsFolderLabel, sidStarsPath, "sidStarsFolder");

    auto* note = new QLabel(UiText(ui::kNavDataApplyNote), this);
    note->setWordWrap(true);
    layout->addWidget(note, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 5, 0, 1, 2);
}

void CNavDataDlg::Browse(QLineEdit* edit)
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(Resolved(workingFolder_, edit->text()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(IniFolder(dialog.selectedFiles().constFirst()));
}

QString CNavDataDlg::IniFolder(const QString& typed) const
{
    const QString absolute = Resolved(workingFolder_, typed);
    const QString relative = QDir(workingFolder_).relativeFilePath(absolute);
    // With the working folder /home/p/corvane, /home/p/corvane/nav gives "nav". /home/p gives ".."
    // and /home/p/other gives "../other", and both are kept absolute, as is a path that
    // relativeFilePath leaves absolute.
    if (relative == QStringLiteral(".."))
        return absolute;
    if (!relative.startsWith(QStringLiteral("../")) && !QDir::isAbsolutePath(relative))
        return relative;
    return absolute;
}

void CNavDataDlg::Refuse(const QString& problem)
{
    // The text is kept until the next Apply clears it, so the last refusal's reason can be read
    // after the box closes.
    problem_ = problem;
    QMessageBox box(QMessageBox::NoIcon, UiText(ui::kAppTitle), problem, QMessageBox::Ok, this);
    box.exec();
}

void CNavDataDlg::accept()
{
    // On refusal the dialog stays open with the pilot's text, ready to correct.
    if (Apply())
        QDialog::accept();
}

bool CNavDataDlg::Apply()
{
    problem_.clear();
    // Both folders are trimmed and checked before anything is written, so a refusal here leaves
    // Corvane.ini and the cache untouched.
    QString folders[2] = {navDataEdit_->text().trimmed(), sidStarsEdit_->text().trimmed()};
    std::string values[2];
    std::string valueTexts[2];
    for (int i = 0; i < 2; ++i) {
        // The loaders take a backslash for a separator: a folder with one in
        // its name cannot be named.
        const QString folder = folders[i];
        values[i] = ToFileSystem(folder);
        // ProfileValueText gets the database's path capacity; a folder it gives no text for is
        // refused like an empty one.
        const auto text = ProfileValueText(values[i], NavigationDatabase::kPathCapacity);
        if (folder.isEmpty() || folder.contains(QLatin1Char('\\')) || !text) {
            Refuse(UiText(ui::kFolderNotNameable).arg(folder));
            return false;
        }
        valueTexts[i] = *text;
    }

    // Checked where start-up will look, from the working folder.
    const std::vector<std::string> missing = MissingDataFiles(ToFileSystem(Resolved(workingFolder_, folders[0])),
                                                              ToFileSystem(Resolved(workingFolder_, folders[1])));
    if (!missing.empty()) {
        // Each missing file follows the message on a line of its own.
        QString text = UiText(ui::kDataFilesMissing);
        for (const std::string& path : missing)
            text += QLatin1Char('\n') + FromFileSystem(path);
        Refuse(text);
        return false;
    }

    // Another data folder: the runway cache goes, so that start-up builds
    // it from the new runways even when the AIRAC identification is the
    // same. Removed before Corvane.ini changes, so that a failure leaves
    // the old configuration whole.
    const QDir working(workingFolder_);
    // Both sides are resolved, so "nav" and "./nav/" count as the same folder and the cache stays.
    if (Resolved(workingFolder_, FromFileSystem(oldNavDataPath_)) != Resolved(workingFolder_, folders[0])) {
        QFile cache(working.filePath(kCacheName));
        // A cache that is absent is no problem; one that cannot be removed stops the apply.
        if (cache.exists() && !cache.remove()) {
            Refuse(UiText(ui::kCacheNotRemoved).arg(cache.fileName(), cache.errorString()));
            return false;
        }
    }

    const QString iniPath = working.filePath(kIniName);
    std::string ini;
    {
        QFile current(iniPath);
        // A missing or unreadable ini starts from empty text, and the two keys are written into
        // it.
        if (current.open(QIODevice::ReadOnly))
            ini = current.readAll().toStdString();
    }
    ini = WithProfileValue(ini, "PATH", "NavData", valueTexts[0]);
    ini = WithProfileValue(ini, "PATH", "SIDSTARS", valueTexts[1]);
    // QSaveFile writes a temporary file and replaces Corvane.ini only on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile file(iniPath);
    bool saved = file.open(QIODevice::WriteOnly);
    // A short write counts as failure, and commit is skipped once saved is false.
    saved = saved && file.write(ini.data(), static_cast<qint64>(ini.size())) == static_cast<qint64>(ini.size());
    saved = saved && file.commit();
    if (!saved) {
        Refuse(UiText(ui::kIniNotSaved).arg(iniPath, file.errorString()));
        return false;
    }
    return true;
}

}  // namespace corvane
