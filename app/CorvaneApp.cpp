#include "app/CorvaneApp.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/AboutDlg.h"
#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/Language.h"
#include "app/NavDataDlg.h"
#include "export/PlanFileReading.h"
#include "export/Writers.h"
#include "navdata/FileBytes.h"
#include "pages/widgets/SelectSheet.h"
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
    openedFormat_ = nullptr;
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
    // The program's own type first, then every format a plan is read in.
    dialog.setNameFilters(QtNameFilters(UiText(ui::kOpenFilter) + QString::fromStdString(SaveDialogFilter())));
    dialog.selectFile(UiText(ui::kOpenInitialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const std::string where = QtFrameworkServices::InterfacePath(path);

    // Nothing of the plan changes until the file has been read whole.
    const std::optional<std::string> bytes = ReadFileBytes(QFile::encodeName(path).toStdString());
    if (!bytes) {
        services_->ShowMessage(where + "\n" + Utf8ToCp949(UiString(ui::kOpenFailed)));
        return;
    }
    PlanFileResult read = ReadPlanText(*bytes, path.toStdString());
    if (const auto* error = std::get_if<PlanReadError>(&read)) {
        const QString text = UiText(ui::kOpenNotAPlan).arg(error->line).arg(QString::fromStdString(error->reason));
        services_->ShowMessage(where + "\n" + Utf8ToCp949(text.toStdString()));
        return;
    }
    const ReadPlanFile& plan = std::get<ReadPlanFile>(read);

    // The choices are made on the sheet's pages, so that the pilot sees
    // them there as if they had been made by hand.
    CCorvaneView& view = *frame_->ActiveView();
    view.OnOpenSelectSheet();
    auto* sheet = dynamic_cast<CSelectSheet*>(view.SelectSheetSlot());
    if (sheet == nullptr)
        return;
    const std::vector<std::string> unmatched = sheet->OpenPlan(plan.choices);
    documentPath_ = path;
    openedFormat_ = plan.format;
    if (!unmatched.empty()) {
        std::string message = where + "\n" + Utf8ToCp949(UiString(ui::kOpenUnmatched));
        for (const std::string& item : unmatched)
            message += "\n" + item;
        services_->ShowMessage(message);
    }
}

bool CCorvaneApp::MayReplace(const QString& path, const PlanFormat& format)
{
    const std::optional<std::string> bytes = ReadFileBytes(QFile::encodeName(path).toStdString());
    if (!bytes || bytes->empty())
        return true;
    // Only a plan of another format is at stake: what reads as no plan at
    // all (a file this program began and never finished, say) is the
    // framework's to replace, as it always has been.
    const PlanFileResult there = ReadPlanText(*bytes, path.toStdString());
    const auto* plan = std::get_if<ReadPlanFile>(&there);
    if (!plan || plan->format == &format)
        return true;
    return services_->AskYesNo(UiText(ui::kReplaceOtherFormat).arg(UiText(format.dialogText)));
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
    // An opened plan is saved in its own format; otherwise the document's
    // choice of type and extension decides, as it always has.
    const PlanFormat& format =
        openedFormat_ != nullptr ? *openedFormat_ : ChosenPlanFormat(doc_->exportFormat, doc_->fileExtension);
    if (!MayReplace(path, format))
        return;
    const std::string bytes = format.writer(*doc_, store.database, store.plan);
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
