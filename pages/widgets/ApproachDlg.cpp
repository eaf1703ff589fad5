/*
 * Builds page 1 of the selection sheet. The constructor places the dialog-134 controls at their
 * dialog-unit positions and then binds each list box to the arrival logic's selection handler.
 * ShowLists copies the logic's approach, approach transition, STAR and STAR transition lists into
 * their boxes. The controls must exist before Bind runs, because Bind connects to them.
 */
#include "pages/widgets/ApproachDlg.h"

#include <utility>

#include "pages/widgets/PageControls.h"
#include "resources/SheetTexts.h"
#include "resources/UiTexts.h"

namespace corvane {

CApproachDlg::CApproachDlg(PageContext context, QWidget* parent) : CAirportPageDlg(context, parent)
{
    // Dialog 134, in dialog units.
    DialogBuilder dialog(this, 207, 209);
    dialog.Label(ui::kLabelIcao, "labelIcao", 4, 15, 18, 8);
    icaoEdit_ = dialog.Edit(1001, 34, 13, 60, 14);
    findButton_ = dialog.Button(1000, ui::kFind, 108, 13, 45, 14);
    dialog.Label(ui::kLabelRunway, "labelRunway", 17, 35, 22, 8);
    approachBox_ = dialog.List(1010, 4, 51, 44, 104);
    dialog.Label(ui::kLabelTransition, "labelApproachTransition", 53, 35, 43, 8);
    approachTransitionBox_ = dialog.List(1012, 53, 51, 40, 80);
    dialog.Label(ui::kLabelStar, "labelStar", 117, 35, 19, 8);
    starBox_ = dialog.List(1011, 99, 51, 57, 139);
    dialog.Label(ui::kLabelTransition, "labelStarTransition", 156, 35, 43, 8);
    starTransitionBox_ = dialog.List(1015, 163, 51, 40, 82);

    // Each pair ties a box to the ArrivalPage member that gets the selected row. After that
    // handler runs, ShowLists refreshes all four boxes, so any list the handler changed is shown
    // again.
    Bind(std::pair(approachBox_, &ArrivalPage::SelectApproach),
         std::pair(approachTransitionBox_, &ArrivalPage::SelectApproachTransition),
         std::pair(starBox_, &ArrivalPage::SelectStar),
         std::pair(starTransitionBox_, &ArrivalPage::SelectStarTransition));
}

void CApproachDlg::ShowLists()
{
    // ShowList emits no selection signal, so this refresh does not call the handlers bound in the
    // constructor again.
    ShowList(approachBox_, page_.approachList);
    ShowList(approachTransitionBox_, page_.approachTransitionList);
    ShowList(starBox_, page_.starList);
    ShowList(starTransitionBox_, page_.starTransitionList);
}

}  // namespace corvane
