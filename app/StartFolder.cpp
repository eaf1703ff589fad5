/*
 * Chooses the folder the program works in and fills the pilot's own folder from the installed
 * sample. ChooseStartFolder ranks a given folder first, then a current folder holding Corvane.ini,
 * then the user folder. FillUserFolder walks the sample recursively, copies what is missing, skips
 * caches and version-control files, and copies Corvane.ini last. Failures come back as text rather
 * than being reported here.
 */
#include "app/StartFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvane {
namespace {

const QString kIniName = QStringLiteral("Corvane.ini");
const QString kCacheName = QStringLiteral("Corvane.dat");

// Copies a file unless the destination exists; installed files are
// read-only, the pilot's copies are theirs to change.
bool CopyOwnFile(const QString& from, const QString& to)
{
    // An existing destination counts as done without comparing contents.
    if (QFileInfo::exists(to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    // A copy keeps the source's permissions; owner read and write are added so that a copy of a
    // read-only installed file can be changed.
    return QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
}

}  // namespace

StartFolder ChooseStartFolder(const std::optional<QString>& workdir, const QString& currentFolder,
                              const QString& userFolder)
{
    if (workdir)
        return {StartFolder::Kind::Given, *workdir};
    if (QFileInfo::exists(QDir(currentFolder).filePath(kIniName)))
        return {StartFolder::Kind::Current, currentFolder};
    return {StartFolder::Kind::User, userFolder};
}

QString UserWorldFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("corvane"));
}

QString InstalledSampleFolder(const QString& applicationFolder)
{
    const QString sample =
        QDir::cleanPath(QDir(applicationFolder).filePath(QStringLiteral("../share/corvane/sample")));
    return QFileInfo(QDir(sample).filePath(kIniName)).isFile() ? sample : QString();
}

QString FillUserFolder(const QString& userFolder, const QString& sampleFolder)
{
    const QDir target(userFolder);
    // mkpath of "." creates the folder with its parents and also succeeds when it already exists.
    if (!target.mkpath(QStringLiteral(".")))
        return QStringLiteral("cannot create %1").arg(userFolder);
    // A present Corvane.ini means an earlier fill finished; an empty sample folder leaves nothing
    // to copy, and the caller reports that case.
    if (QFileInfo::exists(target.filePath(kIniName)) || sampleFolder.isEmpty())
        return {};

    const QDir source(sampleFolder);
    // Hidden entries are included and subfolders are walked, so the whole tree is copied.
    QDirIterator it(sampleFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = source.relativeFilePath(entry.filePath());
        const QString destination = target.filePath(relative);
        if (entry.isDir()) {
            if (!target.mkpath(relative))
                return QStringLiteral("cannot create %1").arg(destination);
            continue;
        }
        // The cache is skipped at any depth, but only the top-level Corvane.ini is held back; one
        // in a subfolder is copied like any other file.
        if (entry.fileName() == kCacheName || entry.fileName() == QStringLiteral(".gitignore") ||
            relative == kIniName)
            continue;
        if (!CopyOwnFile(entry.filePath(), destination))
            return QStringLiteral("cannot copy %1 to %2").arg(entry.filePath(), destination);
    }
    // Corvane.ini last: a copy cut short is finished at the next start.
    if (!CopyOwnFile(source.filePath(kIniName), target.filePath(kIniName)))
        return QStringLiteral("cannot copy %1 to %2").arg(source.filePath(kIniName), target.filePath(kIniName));
    return {};
}

}  // namespace corvane
