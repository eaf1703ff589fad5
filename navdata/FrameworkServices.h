#pragma once

#include <optional>
#include <string>

namespace corvane {

// The window-framework services the core calls. The desktop layer
// implements them with Qt, the headless plan tool with standard streams,
// the tests with a recording fake.
//
// Every text crossing this interface is in the program's legacy code page
// (CP949), the same bytes the data files hold; the implementation decodes
// at its own boundary.
class FrameworkServices {
public:
    struct SaveChoice {
        int typeIndex = 0;      // selected file type, counted from 1
        std::string path;       // full path as chosen
        std::string extension;  // text after the last dot of the file name, no dot
    };

    virtual ~FrameworkServices() = default;

    // Modal, one OK button, caption "Corvane".
    virtual void ShowMessage(const std::string& text) = 0;

    // Ends the program with the given status (the Windows exit code -1 is
    // status 255 here). A fake may return; callers stop their work after it.
    virtual void ExitProcess(int status) = 0;

    // Current directory, as a plain path.
    virtual std::string WorkingDirectory() = 0;

    // Asks the map view to repaint its whole area, later, once.
    virtual void RequestRedraw() = 0;

    // Shows a text in a pane of the main frame's status bar at once.
    virtual void SetStatusPane(int pane, const std::string& text) = 0;

    // Save-file dialog. filter: "description|pattern|..." pairs. Nothing when
    // the user cancels.
    virtual std::optional<SaveChoice> AskSaveFile(const std::string& proposedName,
                                                  const std::string& filter,
                                                  const std::string& defaultExtension) = 0;

    // The framework's document save: writes the bytes to the path so that an
    // existing file is replaced only by a complete new one. A failure is
    // reported by the implementation with its own message; false then.
    virtual bool SaveDocument(const std::string& path, const std::string& bytes) = 0;
};

// Exit status for the framework's "-1".
inline constexpr int kExitStatusFailure = 255;

}  // namespace corvane
