#include "pages/widgets/DepartureDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "pages/widgets/PageControls.h"
#include "resources/SheetTexts.h"
#include "resources/UiTexts.h"

namespace corvane {

CDepartureDlg::CDepartureDlg(PageContext context, QWidget* parent) : CSheetPage(parent), page_(context)
{
    // Dialog 106, in dialog units.
    DialogBuilder dialog(this, 207, 209);
    dialog.Label(ui::kLabelIcao, "labelIcao", 8, 15, 18, 8);
    icaoEdit_ = dialog.Edit(1001, 34, 13, 60, 14);
    findButton_ = dialog.Button(1000, ui::kFind, 108, 13, 45, 14);
    dialog.Label(ui::kLabelRunway, "labelRunway", 18, 35, 25, 9);
    runwayBox_ = dialog.List(1007, 8, 51, 45, 139);
    dialog.Label(ui::kLabelSids, "labelSids", 82, 35, 16, 8);
    sidBox_ = dialog.List(1008, 65, 51, 53, 139);
    dialog.Label(ui::kLabelTransition, "labelTransition", 133, 36, 43, 8);
    transitionBox_ = dialog.List(1013, 130, 51, 50, 139);

    connect(findButton_, &QPushButton::clicked, this, [this] { FindAirport(); });
    connect(runwayBox_, &QListWidget::itemSelectionChanged, this, [this] { OnRunwaySelected(); });
    connect(sidBox_, &QListWidget::itemSelectionChanged, this, [this] { OnSidSelected(); });
    connect(transitionBox_, &QListWidget::itemSelectionChanged, this, [this] { OnTransitionSelected(); });
    CaptureEnterKey();
}

void CDepartureDlg::OnSetActive()
{
    page_.Activate();
    ShowMembers();
}

void CDepartureDlg::ReadControls() { page_.icaoText = TypedText(icaoEdit_->text()); }

void CDepartureDlg::ShowMembers() { icaoEdit_->setText(ShownText(page_.icaoText)); }

void CDepartureDlg::ShowLists()
{
    ShowList(runwayBox_, page_.runwayList);
    ShowList(sidBox_, page_.sidList);
    ShowList(transitionBox_, page_.transitionList);
}

void CDepartureDlg::FindAirport()
{
    ReadControls();
    page_.FindAirport();
    ShowLists();
}

void CDepartureDlg::OnRunwaySelected()
{
    const int row = SelectedRow(runwayBox_);
    if (row < 0) {
        ShowLists();  // a list box of the page cannot be left without its selection
        return;
    }
    page_.SelectRunway(static_cast<std::size_t>(row));
    ShowLists();
}

void CDepartureDlg::OnSidSelected()
{
    const int row = SelectedRow(sidBox_);
    if (row < 0) {
        ShowLists();  // a list box of the page cannot be left without its selection
        return;
    }
    page_.SelectSid(static_cast<std::size_t>(row));
    ShowLists();
}

void CDepartureDlg::OnTransitionSelected()
{
    const int row = SelectedRow(transitionBox_);
    if (row < 0) {
        ShowLists();  // a list box of the page cannot be left without its selection
        return;
    }
    page_.SelectTransition(static_cast<std::size_t>(row));
    ShowLists();
}

}  // namespace corvane
