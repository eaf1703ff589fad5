#pragma once

#include "pages/DeparturePage.h"
#include "pages/PageContext.h"
#include "pages/widgets/SheetPage.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

// Page 0 of the selection sheet, "출발공항" (dialog 106): the airport code
// with its "찾기" button and the runway, SID and transition lists, bound to
// the departure page logic.
class CDepartureDlg : public CSheetPage {
    Q_OBJECT

public:
    explicit CDepartureDlg(PageContext context, QWidget* parent = nullptr);

    DeparturePage& Page() { return page_; }
    const DeparturePage& Page() const { return page_; }

    void OnSetActive() override;
    void ReadControls() override;
    void ShowMembers() override;

    // "찾기", Enter, or an airport code clicked on the map: the edit's text
    // is taken and the airport searched.
    void FindAirport();

protected:
    void OnEnter() override { FindAirport(); }

private:
    void ShowLists();
    // Runs a selection handler of the page logic for the box's selected row.
    template <typename Handler>
    void OnSelected(QListWidget* box, Handler handler);

    DeparturePage page_;
    QLineEdit* icaoEdit_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QListWidget* runwayBox_ = nullptr;
    QListWidget* sidBox_ = nullptr;
    QListWidget* transitionBox_ = nullptr;
};

}  // namespace corvane
