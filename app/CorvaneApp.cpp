#include "app/CorvaneApp.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/AboutDlg.h"
#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/Language.h"
#include "app/NavDataDlg.h"
#include "export/Writers.h"
#include "mapview/gl/CorvaneView.h"
#include "navdata/Cp949.h"
#include "resources/ShellTexts.h"
#include "desktop/UiText.h"
#include "navdata/UiString.h"

namespace corvane {
CCorvaneApp::CCorvaneApp(std::unique_ptr<QtFrameworkServices> services)
    : services_(services ? std::move(services) : std::make_unique<QtFrameworkServices>())
{
    // Every dialog reads in the program's language, also where the
    // application was made without the program's own start (tests, tools):
    // Korean unless a language was chosen before.
    if (!LanguageInstalled())
        InstallLanguage(UiLanguage::Korean);
}

CCorvaneApp::~CCorvaneApp()
{
    // The view goes with the frame, before the document it draws.
    frame_.reset();
}

bool CCorvaneApp::InitInstance()
{
    if (!CreateFrameAndLoad())
        return false;
    frame_->show();
    return true;
}

bool CCorvaneApp::CreateFrameAndLoad()
{
    doc_ = std::make_unique<CCorvaneDoc>();
    frame_ = std::make_unique<CMainFrame>(*this, *services_, *doc_);
    services_->Attach(frame_.get());

    // The view's window creation: a missing file ends the program here,
    // before any window is shown.
    if (!frame_->ActiveView()->LoadData())
        return false;

    *doc_ = CCorvaneDoc{};
    return true;
}

void CCorvaneApp::OnChooseNavData()
{
    const NavigationStore& store = frame_->ActiveView()->Store();
    CNavDataDlg dialog(QString::fromStdString(services_->WorkingDirectory()), store.database.navDataPath,
                       store.database.sidStarsPath, frame_.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Not from inside the frame's own menu command, which goes with it.
    QMetaObject::invokeMethod(this, [this] { ReloadData(); }, Qt::QueuedConnection);
}

bool CCorvaneApp::ReloadData()
{
    const QRect geometry = frame_ ? frame_->geometry() : QRect();
    const bool maximized = frame_ && frame_->isMaximized();
    // The view, with the selection sheet over it, goes before the document
    // its pages point to.
    services_->Attach(nullptr);
    frame_.reset();
    documentPath_.clear();
    if (!CreateFrameAndLoad())
        return false;
    if (geometry.isValid())
        frame_->setGeometry(geometry);
    if (maximized)
        frame_->showMaximized();
    else
        frame_->show();
    return true;
}

void CCorvaneApp::OnFileOpen()
{
    QFileDialog dialog(frame_.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(UiText(ui::kOpenFilter)));
    dialog.selectFile(UiText(ui::kOpenInitialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The document reads nothing from the file; opening only makes it the
    // file the framework's save writes to. A file that cannot be read is
    // not opened, as the framework refuses it.
    if (!QFileInfo(path).isReadable()) {
        services_->ShowMessage(QtFrameworkServices::InterfacePath(path) + "\n" +
                               Utf8ToCp949(UiString(ui::kOpenFailed)));
        return;
    }
    documentPath_ = path;
}

void CCorvaneApp::OnFileSave()
{
    QString path = documentPath_;
    if (path.isEmpty()) {
        QFileDialog dialog(frame_.get());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().constFirst();
    }
    const NavigationStore& store = frame_->ActiveView()->Store();
    const std::string bytes = WriteFlightPlan(*doc_, store.database, store.plan);
    // The framework names the document after the file once it is saved.
    if (services_->SaveBytes(path, bytes))
        documentPath_ = path;
}

void CCorvaneApp::OnSaveRoute()
{
    const NavigationStore& store = frame_->ActiveView()->Store();
    SaveRoute(*doc_, store.database, store.plan, *services_);
}

void CCorvaneApp::OnAppAbout()
{
    CAboutDlg about(frame_.get());
    about.exec();
}

}  // namespace corvane
