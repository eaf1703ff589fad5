#pragma once

#include <QString>

#include <optional>

namespace corvane {

// Where Corvane works. Started in a folder that holds Corvane.ini, or with
// --workdir, it works there exactly as it always has (a folder without
// Corvane.ini then gets the usual missing-file message). Started from the
// desktop menu, with neither, it works in the pilot's own folder,
// $XDG_DATA_HOME/corvane, which its first start fills with a copy of the
// installed sample world.
struct StartFolder {
    enum class Kind {
        Given,    // --workdir
        Current,  // the current folder holds Corvane.ini
        User,     // the pilot's own folder (menu start)
    };
    Kind kind = Kind::Current;
    QString folder;
};

StartFolder ChooseStartFolder(const std::optional<QString>& workdir, const QString& currentFolder,
                              const QString& userFolder);

// $XDG_DATA_HOME/corvane (by default ~/.local/share/corvane).
QString UserWorldFolder();

// The sample world installed beside the program: share/corvane/sample next
// to the bin folder that holds it (in the build tree the build mirrors that
// layout). Empty when there is none with a Corvane.ini.
QString InstalledSampleFolder(const QString& applicationFolder);

// Makes sure the pilot's own folder exists and, when it has no Corvane.ini
// yet, copies the sample world into it: every file and folder, but never
// over a file the pilot already has, and never a runway cache Corvane.dat
// (each folder builds its own). Empty on success, else what went wrong.
QString FillUserFolder(const QString& userFolder, const QString& sampleFolder);

}  // namespace corvane
