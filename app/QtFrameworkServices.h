#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

#include "navdata/FrameworkServices.h"

namespace corvane {

class CMainFrame;

// The window-framework services with Qt: message boxes captioned
// "Corvane", the map view's repaint, the main frame's status panes, the
// save dialog and the document save through the core's SaveFileBytes. Texts arrive in the
// legacy code page and are decoded here.
class QtFrameworkServices : public FrameworkServices {
public:
    QtFrameworkServices() = default;

    // The frame whose status bar, map view and window the services use;
    // before it is set (or while it is hidden) dialogs have no parent.
    void Attach(CMainFrame* frame);

    void ShowMessage(const std::string& text) override;
    // A question captioned "Corvane" with Yes and No; true for Yes.
    bool AskYesNo(const QString& text);
    void ExitProcess(int status) override;
    std::string WorkingDirectory() override;
    void RequestRedraw() override;
    void SetStatusPane(int pane, const std::string& text) override;
    std::optional<SaveChoice> AskSaveFile(const std::string& proposedName, const std::string& filter,
                                          const std::string& defaultExtension) override;
    bool SaveDocument(const std::string& path, const std::string& bytes) override;

    // The file-system path a path text of this interface names. Paths the
    // save dialog returned keep the exact name chosen even where the legacy
    // code page has no form for some of its characters.
    QString FileSystemPath(const std::string& path) const;
    // A file-system path as a path text of this interface.
    static std::string InterfacePath(const QString& path);

    // Writes bytes to the file at path so that an existing file is replaced
    // only by the complete new one. False after the failure message.
    bool SaveBytes(const QString& path, const std::string& bytes);

private:
    QWidget* DialogParent() const;

    QPointer<CMainFrame> frame_;
    // Last path chosen in the save dialog, in both forms.
    std::string chosenPathText_;
    QString chosenPath_;
};

}  // namespace corvane
