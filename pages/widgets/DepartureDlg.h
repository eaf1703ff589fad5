#pragma once

#include "pages/DeparturePage.h"
#include "pages/widgets/AirportPageDlg.h"

namespace corvane {

// Page 0 of the selection sheet, "출발공항" (dialog 106): the airport code
// with its "찾기" button and the runway, SID and transition lists, bound to
// the departure page logic.
class CDepartureDlg : public CAirportPageDlg<DeparturePage> {
public:
    explicit CDepartureDlg(PageContext context, QWidget* parent = nullptr);

protected:
    void ShowLists() override;

private:
    QListWidget* runwayBox_ = nullptr;
    QListWidget* sidBox_ = nullptr;
    QListWidget* transitionBox_ = nullptr;
};

}  // namespace corvane
