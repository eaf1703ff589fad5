#pragma once

#include <cstddef>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "pages/PageContext.h"
#include "pages/widgets/PageControls.h"
#include "pages/widgets/SheetPage.h"

namespace corvane {

// What the departure and the arrival page share: the airport code edit with
// its "찾기" button, bound to a page logic that has an icaoText, an
// activation and an airport search, and lists whose selections run the
// logic's handlers. The derived page lays out its dialog and its lists.
template <typename Logic>
class CAirportPageDlg : public CSheetPage {
public:
    Logic& Page() { return page_; }
    const Logic& Page() const { return page_; }

    void OnSetActive() override
    {
        page_.Activate();
        ShowMembers();
    }
    void ReadControls() override { page_.icaoText = TypedText(icaoEdit_->text()); }
    void ShowMembers() override { icaoEdit_->setText(ShownText(page_.icaoText)); }
    QWidget* FirstInput() const override { return icaoEdit_; }
    // The logic's code and lists into the controls, after the logic was
    // driven from outside (a plan opened).
    void ShowPage()
    {
        ShowMembers();
        ShowLists();
    }

    // "찾기", Enter, or an airport code clicked on the map: the edit's text
    // is taken and the airport searched.
    void FindAirport()
    {
        ReadControls();
        // The old airport's lists go before the search can show a message
        // (no such airport, no procedure file) over them.
        page_.ForgetChoices();
        ShowLists();
        page_.FindAirport();
        ShowLists();
    }

protected:
    CAirportPageDlg(PageContext context, QWidget* parent) : CSheetPage(parent), page_(context) {}

    void OnEnter() override { FindAirport(); }

    // The logic's lists into the list boxes.
    virtual void ShowLists() = 0;

    // Wires the find button, a selection handler of the logic for every list
    // box, and the Enter key. Call once the controls exist.
    template <typename... Bindings>
    void Bind(Bindings... bindings)
    {
        connect(findButton_, &QPushButton::clicked, this, [this] { FindAirport(); });
        (BindList(bindings.first, bindings.second), ...);
        CaptureEnterKey();
    }

    Logic page_;
    QLineEdit* icaoEdit_ = nullptr;
    QPushButton* findButton_ = nullptr;

private:
    template <typename Handler>
    void BindList(QListWidget* box, Handler handler)
    {
        connect(box, &QListWidget::itemSelectionChanged, this, [this, box, handler] {
            const int row = SelectedRow(box);
            // A list box of the page cannot be left without its selection.
            if (row >= 0)
                (page_.*handler)(static_cast<std::size_t>(row));
            ShowLists();
        });
    }
};

}  // namespace corvane
