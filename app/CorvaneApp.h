#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "app/QtFrameworkServices.h"
#include "export/CorvaneDoc.h"
#include "export/PlanFormats.h"

namespace corvane {

class CMainFrame;

// The application: one document, one main frame with the map view, and
// the commands the application and the document handle (file open, the
// framework's save, the route save, the about box).
class CCorvaneApp : public QObject {
    Q_OBJECT

public:
    // services: the framework layer to use; the Qt one when null.
    explicit CCorvaneApp(std::unique_ptr<QtFrameworkServices> services = nullptr);
    ~CCorvaneApp() override;

    // Start-up: creates the document and the frame (whose title is read
    // first), loads the navigation data as the view's window is created,
    // then shows the frame. False when start-up failed; a missing file has
    // then been reported and the process exit requested.
    bool InitInstance();

    CMainFrame* MainFrame() const { return frame_.get(); }
    CCorvaneDoc& Document() { return *doc_; }
    QtFrameworkServices& Services() { return *services_; }

    // The file the framework's save writes to; empty until a file was opened
    // or a first save asked for a name.
    const QString& DocumentPath() const { return documentPath_; }
    // The format of the plan file opened last, which the framework's save
    // then writes; none before a plan was opened.
    const PlanFormat* OpenedFormat() const { return openedFormat_; }

    // Command 57601 (Ctrl+O).
    void OnFileOpen();
    // Command 57603 (Ctrl+S).
    void OnFileSave();
    // Command 57604, the document's route save.
    void OnSaveRoute();
    // Command 57664.
    void OnAppAbout();
    // The 파일 menu's choice of the navigation data: after the dialog wrote
    // Corvane.ini, the program reloads.
    void OnChooseNavData();
    // Starts over in the same working folder as a new start would: a new
    // document and a new frame whose view loads the configured data. False
    // when loading failed (its message shown, the process exit requested).
    bool ReloadData();

private:
    bool CreateFrameAndLoad();
    // Asks before a save replaces a plan file of another format than the
    // one about to be written; true when the save may go on.
    bool MayReplace(const QString& path, const PlanFormat& format);

    std::unique_ptr<QtFrameworkServices> services_;
    std::unique_ptr<CCorvaneDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    QString documentPath_;
    const PlanFormat* openedFormat_ = nullptr;
};

}  // namespace corvane
