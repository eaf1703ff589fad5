#pragma once

#include "pages/ArrivalPage.h"
#include "pages/widgets/AirportPageDlg.h"

namespace corvane {

// Page 1 of the selection sheet, "도착공항" (dialog 134): the airport code
// with its "찾기" button and the approach, approach transition, STAR and
// STAR transition lists, bound to the arrival page logic.
class CApproachDlg : public CAirportPageDlg<ArrivalPage> {
public:
    explicit CApproachDlg(PageContext context, QWidget* parent = nullptr);

protected:
    void ShowLists() override;

private:
    QListWidget* approachBox_ = nullptr;
    QListWidget* approachTransitionBox_ = nullptr;
    QListWidget* starBox_ = nullptr;
    QListWidget* starTransitionBox_ = nullptr;
};

}  // namespace corvane
