/*
 * Binds the route page's controls to a RoutePage logic object. ReadControls copies the edits and
 * radios into page_'s members, and ShowMembers copies those members back into the controls. Every
 * action (confirm, find route, plan type, altitude focus-out) reads the controls first, so page_
 * always works on what is on screen. Results come back through page_.lastExpansion or a
 * RouteFindStatus, and they appear in the red report label, with the same text repeated as its
 * tooltip.
 */
#include "pages/widgets/RouteDlg.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

#include "pages/widgets/PageControls.h"
#include "resources/SheetTexts.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {
namespace {

// Formats one count into a fixed 256-byte buffer, where snprintf cuts a longer result short
// instead of writing past it; the bytes are then read as UTF-8.
QString Counted(const char* format, std::size_t count)
{
    char text[256];
    std::snprintf(text, sizeof text, format, count);
    return QString::fromUtf8(text);
}

}  // namespace

CRouteDlg::CRouteDlg(PageContext context, QWidget* parent) : CSheetPage(parent), page_(context)
{
    // Dialog 135, in dialog units, its controls in resource order. The
    // expansion report sits in the route-input group under the route text,
    // "경로 찾기" beside it under "확인".
    // Qt draws a group's title above its frame, not on it: the plan-type
    // group starts below the title and frame line of the PLN group.
    DialogBuilder dialog(this, 207, 209);
    dialog.Group(ui::kGroupAirwayQuery, "groupAirwayQuery", 7, 4, 193, 66);
    airwayBox_ = dialog.List(1016, 14, 15, 110, 52);
    clearQueryButton_ = dialog.Button(1020, ui::kClearQueriedAirway, 130, 15, 62, 14);
    dialog.Group(ui::kGroupRouteInput, "groupRouteInput", 7, 73, 193, 64);
    routeEdit_ = dialog.Edit(1018, 14, 85, 140, 14);
    confirmButton_ = dialog.Button(1019, ui::kConfirm, 158, 85, 35, 14);
    report_ = dialog.Label("", "routeReport", 14, 102, 133, 32);
    findRouteButton_ = dialog.Button(1030, ui::kFindRoute, 151, 102, 42, 14);
    dialog.Group(ui::kGroupPlnSettings, "groupPlnSettings", 7, 140, 193, 46);
    dialog.Group(ui::kGroupPlanType, "groupPlanType", 14, 154, 80, 26);
    vfrRadio_ = dialog.Radio(1026, ui::kPlanTypeVfr, 20, 166, 30, 10);
    ifrRadio_ = dialog.Radio(1027, ui::kPlanTypeIfr, 55, 166, 30, 10);
    dialog.Label(ui::kLabelCruiseAltitude, "labelCruiseAltitude", 101, 168, 36, 8);
    altitudeEdit_ = dialog.Edit(1028, 140, 165, 52, 14);
    dialog.Label(ui::kRouteFinderSource, "labelRouteFinder", 7, 188, 193, 9);
    dialog.Label(ui::kRoutePasteHint, "labelPasteHint", 7, 198, 193, 9);

    // The report is plain text, so a segment name is never taken as markup, and it wraps within
    // its 133 by 32 unit area.
    report_->setWordWrap(true);
    report_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    report_->setTextFormat(Qt::PlainText);
    report_->setStyleSheet(QStringLiteral("color: #b00000"));

    connect(airwayBox_, &QListWidget::itemSelectionChanged, this, [this] {
        // A selection change that leaves no row selected is ignored; only a row of 0 or more
        // reaches the page.
        const int row = SelectedRow(airwayBox_);
        if (row >= 0)
            page_.SelectAirway(static_cast<std::size_t>(row));
    });
    connect(clearQueryButton_, &QPushButton::clicked, this, [this] { page_.ClearQueriedAirway(); });
    connect(confirmButton_, &QPushButton::clicked, this, [this] { Confirm(); });
    // Enter in the route edit does what "확인" does.
    connect(routeEdit_, &QLineEdit::returnPressed, this, [this] { Confirm(); });
    connect(findRouteButton_, &QPushButton::clicked, this, [this] { FindRoute(); });
    // Both radios share one handler: ReadControls sets flightPlanTypeIndex from ifrRadio_, then
    // the page is handed the index it now holds.
    for (QRadioButton* radio : {vfrRadio_, ifrRadio_}) {
        connect(radio, &QRadioButton::clicked, this, [this] {
            ReadControls();
            page_.SelectFlightPlanType(page_.flightPlanTypeIndex);
        });
    }
    // The altitude is stored when the edit loses focus (see eventFilter), not on each keystroke.
    altitudeEdit_->installEventFilter(this);

    // The members' initial values: "VFR" and "10000".
    ShowMembers();
}

void CRouteDlg::OnSetActive()
{
    // Activate runs before the controls and the airway list are filled, so they show page_'s state
    // after activation.
    page_.Activate();
    ShowMembers();
    ShowList(airwayBox_, page_.airwayList);
}

QWidget* CRouteDlg::FirstInput() const { return routeEdit_; }

void CRouteDlg::ReadControls()
{
    page_.routeText = TypedText(routeEdit_->text());
    // IFR is stored as 1 and VFR as 0; ShowMembers treats any nonzero index as IFR.
    page_.flightPlanTypeIndex = ifrRadio_->isChecked() ? 1 : 0;
    page_.cruiseAltitudeText = TypedText(altitudeEdit_->text());
}

void CRouteDlg::ShowMembers()
{
    routeEdit_->setText(ShownText(page_.routeText));
    (page_.flightPlanTypeIndex != 0 ? ifrRadio_ : vfrRadio_)->setChecked(true);
    altitudeEdit_->setText(ShownText(page_.cruiseAltitudeText));
}

void CRouteDlg::Confirm()
{
    // Reading first makes page_.Confirm expand the text as typed now, even if it was never read
    // before.
    ReadControls();
    page_.Confirm();
    // The edit keeps what was typed until the page is shown again.
    ShowExpansionReport();
}

void CRouteDlg::FindRoute()
{
    ReadControls();
    // On success FindRoute has replaced routeText, so the edit is refreshed from page_ before the
    // report.
    const RouteFindStatus status = page_.FindRoute();
    if (status == RouteFindStatus::kFound) {
        routeEdit_->setText(ShownText(page_.routeText));
        ShowExpansionReport();
        return;
    }
    std::string_view message;
    switch (status) {
    // Listed only so the switch covers every status; kFound has already returned above.
    case RouteFindStatus::kFound: break;
    case RouteFindStatus::kNoDeparture: message = ui::kFindRouteNoDeparture; break;
    case RouteFindStatus::kNoArrival: message = ui::kFindRouteNoArrival; break;
    case RouteFindStatus::kNoFixNearStart: message = ui::kFindRouteNoFixNearStart; break;
    case RouteFindStatus::kNoFixNearEnd: message = ui::kFindRouteNoFixNearEnd; break;
    case RouteFindStatus::kNoConnection: message = ui::kFindRouteNoConnection; break;
    case RouteFindStatus::kTooLong: message = ui::kFindRouteTooLong; break;
    }
    // The failure reason replaces any earlier expansion report in the label and tooltip.
    report_->setText(UiText(message));
    report_->setToolTip(UiText(message));
}

void CRouteDlg::ShowOpenedPlan()
{
    // Members go into the controls first, then the report of the expansion the opened plan left in
    // page_.
    ShowMembers();
    ShowExpansionReport();
}

void CRouteDlg::ShowExpansionReport()
{
    const RouteExpansionResult& result = page_.lastExpansion;
    QStringList lines;
    // For example, two unmatched segments and 3 ignored tokens with 0 dropped points give two
    // lines. An all-empty result gives empty text, which clears the label and its tooltip.
    if (!result.segmentsNotFound.empty()) {
        QStringList segments;
        for (const std::string& segment : result.segmentsNotFound)
            segments.push_back(ShownText(segment));
        lines.push_back(UiText(ui::kSegmentsNotFound) + QLatin1Char(' ') + segments.join(QStringLiteral(", ")));
    }
    if (result.tokensIgnored > 0)
        lines.push_back(Counted(UiFormat(ui::kTokensIgnoredFormat).c_str(), result.tokensIgnored));
    if (result.pointsDropped > 0)
        lines.push_back(Counted(UiFormat(ui::kPointsDroppedFormat).c_str(), result.pointsDropped));
    const QString text = lines.join(QLatin1Char('\n'));
    report_->setText(text);
    report_->setToolTip(text);
}

bool CRouteDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == altitudeEdit_ && event->type() == QEvent::FocusOut) {
        // All controls are read, not only the altitude, before the page stores it.
        ReadControls();
        page_.StoreCruiseAltitude();
    }
    // The event is passed on in every case, so the edit still receives its focus-out.
    return CSheetPage::eventFilter(watched, event);
}

}  // namespace corvane
