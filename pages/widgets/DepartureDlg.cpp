/*
 * Builds page 0 of the selection sheet. The constructor lays out the dialog-106 controls in dialog
 * units and binds the runway, SID and transition boxes to the departure logic's handlers.
 * ShowLists moves that logic's three lists into the boxes.
 */
#include "pages/widgets/DepartureDlg.h"

#include <utility>

#include "pages/widgets/PageControls.h"
#include "resources/SheetTexts.h"
#include "resources/UiTexts.h"

namespace corvane {

CDepartureDlg::CDepartureDlg(PageContext context, QWidget* parent) : CAirportPageDlg(context, parent)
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

    // Bind needs the boxes built above. Each selection calls the paired DeparturePage member with
    // the row and then redraws all three lists.
    Bind(std::pair(runwayBox_, &DeparturePage::SelectRunway),
         std::pair(sidBox_, &DeparturePage::SelectSid),
         std::pair(transitionBox_, &DeparturePage::SelectTransition));
}

void CDepartureDlg::ShowLists()
{
    // A refresh triggers no selection signal, so it never runs the handlers bound above.
    ShowList(runwayBox_, page_.runwayList);
    ShowList(sidBox_, page_.sidList);
    ShowList(transitionBox_, page_.transitionList);
}

}  // namespace corvane
