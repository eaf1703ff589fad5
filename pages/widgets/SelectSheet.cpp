#include "pages/widgets/SelectSheet.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pages/PlanOpening.h"
#include "pages/widgets/ApproachDlg.h"
#include "pages/widgets/DepartureDlg.h"
#include "pages/widgets/PageControls.h"
#include "pages/widgets/RouteDlg.h"
#include "resources/SheetTexts.h"

namespace corvane {

CSelectSheet* CSelectSheet::Open(QWidget* mapView, SheetLink*& slot, PageContext context)
{
    if (auto* existing = dynamic_cast<CSelectSheet*>(slot)) {
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    auto* sheet = new CSelectSheet(mapView, slot, context);
    slot = sheet;
    // Only the place changes: the size stays and so does the stacking.
    sheet->move(kOpenX, kOpenY);
    // A newly shown window is the active one, with the keyboard.
    sheet->show();
    sheet->activateWindow();
    return sheet;
}

CSelectSheet::CSelectSheet(QWidget* mapView, SheetLink*& slot, PageContext context)
    : QWidget(mapView, Qt::Dialog), slot_(slot)
{
    // A dialog window owned by the map view's window: the window system
    // keeps it above the main window (a click on the map raises the main
    // window, not over the sheet), minimises it with it and gives it no
    // task-bar entry of its own. A plain window has no owner under X11.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(UiText(ui::kSheetCaption));
    setFont(DialogFont());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pages"));
    departure_ = new CDepartureDlg(context);
    arrival_ = new CApproachDlg(context);
    route_ = new CRouteDlg(context);
    departure_->setObjectName(QStringLiteral("page106"));
    arrival_->setObjectName(QStringLiteral("page134"));
    route_->setObjectName(QStringLiteral("page135"));
    tabs_->addTab(departure_, UiText(ui::kDepartureCaption));
    tabs_->addTab(arrival_, UiText(ui::kArrivalCaption));
    tabs_->addTab(route_, UiText(ui::kRouteCaption));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Page 0 is active from the start and gets its activation at once.
    tabs_->setCurrentIndex(0);
    OnPageChanged(0);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnPageChanged(index); });

    // Escape closes the sheet, as it closes a property sheet.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

CSelectSheet::~CSelectSheet()
{
    if (slot_ == this)
        slot_ = nullptr;
}

bool CSelectSheet::WindowExists() const { return !closing_; }

int CSelectSheet::ActivePageIndex() const { return tabs_->currentIndex(); }

CSheetPage* CSelectSheet::PageAt(int index) const
{
    switch (index) {
    case kDeparturePage:
        return departure_;
    case kArrivalPage:
        return arrival_;
    case kRoutePage:
        return route_;
    default:
        return nullptr;
    }
}

void CSelectSheet::SetActivePage(int index) { tabs_->setCurrentIndex(index); }

std::vector<std::string> CSelectSheet::OpenPlan(const PlanChoices& choices)
{
    // What the active page's controls hold is the pilot's last word until
    // the plan replaces it.
    if (CSheetPage* page = PageAt(activePage_))
        page->ReadControls();
    std::vector<std::string> unmatched =
        ApplyPlanChoices(choices, departure_->Page(), arrival_->Page(), route_->Page());
    departure_->ShowPage();
    arrival_->ShowPage();
    route_->ShowOpenedPlan();
    return unmatched;
}

void CSelectSheet::OnPageChanged(int index)
{
    if (CSheetPage* old = PageAt(activePage_))
        old->OnKillActive();
    activePage_ = index;
    if (CSheetPage* page = PageAt(index)) {
        page->OnSetActive();
        // The first keystroke goes to the page's first input, also when
        // the sheet has just opened (the focus then waits for the window
        // to become active).
        if (QWidget* input = page->FirstInput())
            input->setFocus(Qt::OtherFocusReason);
    }
}

void CSelectSheet::FindAirportOnPage(int page, const std::string& icao)
{
    if (page == kDeparturePage) {
        departure_->Page().icaoText = icao;
        departure_->ShowMembers();
        departure_->FindAirport();
    } else if (page == kArrivalPage) {
        arrival_->Page().icaoText = icao;
        arrival_->ShowMembers();
        arrival_->FindAirport();
    }
}

void CSelectSheet::closeEvent(QCloseEvent* event)
{
    // Closing destroys the window straight away (and with it the sheet);
    // there is nothing to confirm.
    closing_ = true;
    if (slot_ == this)
        slot_ = nullptr;
    event->accept();
}

}  // namespace corvane
