#pragma once

#include "pages/ArrivalPage.h"
#include "pages/PageContext.h"
#include "pages/widgets/SheetPage.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

// Page 1 of the selection sheet, "도착공항" (dialog 134): the airport code
// with its "찾기" button and the approach, approach transition, STAR and
// STAR transition lists, bound to the arrival page logic.
class CApproachDlg : public CSheetPage {
    Q_OBJECT

public:
    explicit CApproachDlg(PageContext context, QWidget* parent = nullptr);

    ArrivalPage& Page() { return page_; }
    const ArrivalPage& Page() const { return page_; }

    void OnSetActive() override;
    void ReadControls() override;
    void ShowMembers() override;

    // "찾기", Enter, or an airport code clicked on the map.
    void FindAirport();

protected:
    void OnEnter() override { FindAirport(); }

private:
    void ShowLists();
    // Runs a selection handler of the page logic for the box's selected row.
    template <typename Handler>
    void OnSelected(QListWidget* box, Handler handler);

    ArrivalPage page_;
    QLineEdit* icaoEdit_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QListWidget* approachBox_ = nullptr;
    QListWidget* approachTransitionBox_ = nullptr;
    QListWidget* starBox_ = nullptr;
    QListWidget* starTransitionBox_ = nullptr;
};

}  // namespace corvane
