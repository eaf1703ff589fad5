#pragma once

#include "pages/PageContext.h"
#include "pages/RoutePage.h"
#include "pages/widgets/SheetPage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {

// Page 2 of the selection sheet, "경로설정" (dialog 135): the airway list
// with its query, the route text with "확인", and the two PLN settings,
// bound to the route page logic. Below the route text the page says which
// segments of the last expanded route found no entry fix on their airway,
// or why "경로 찾기" found no route.
class CRouteDlg : public CSheetPage {
    Q_OBJECT

public:
    explicit CRouteDlg(PageContext context, QWidget* parent = nullptr);

    RoutePage& Page() { return page_; }
    const RoutePage& Page() const { return page_; }

    void OnSetActive() override;
    void ReadControls() override;
    void ShowMembers() override;
    QWidget* FirstInput() const override;

    // "확인" (or Enter in the route edit): expands the route typed.
    void Confirm();
    // The logic's members and its last expansion into the controls, after
    // a plan was opened onto the page.
    void ShowOpenedPlan();
    // "경로 찾기": finds a route between the plan's ends, shows its text in
    // the edit and expands it; or says on the page why there is none.
    void FindRoute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowExpansionReport();

    RoutePage page_;
    QListWidget* airwayBox_ = nullptr;
    QPushButton* clearQueryButton_ = nullptr;
    QLineEdit* routeEdit_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QPushButton* findRouteButton_ = nullptr;
    QLabel* report_ = nullptr;
    QRadioButton* vfrRadio_ = nullptr;
    QRadioButton* ifrRadio_ = nullptr;
    QLineEdit* altitudeEdit_ = nullptr;
};

}  // namespace corvane
