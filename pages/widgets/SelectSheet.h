#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "export/PlanReaders.h"
#include "navdata/SheetLink.h"
#include "pages/PageContext.h"

class QTabWidget;

namespace corvane {

class CApproachDlg;
class CDepartureDlg;
class CRouteDlg;
class CSheetPage;

// The selection sheet "공항설정창": a modeless window of three pages beside
// the map, owned by the map view. At most one exists; it deletes itself,
// with its pages, when it is closed, and then no longer appears in the
// map view's sheet slot. The map hands airport codes clicked on it to the
// active page through the SheetLink side.
class CSelectSheet : public QWidget, public SheetLink {
    Q_OBJECT

public:
    // Where the sheet is placed when it opens, in screen coordinates.
    static constexpr int kOpenX = 700;
    static constexpr int kOpenY = 200;

    // Command 32773: focuses the sheet in the map view's slot, or opens a
    // new one with the map view as its parent window, page 0 active, and
    // puts it in the slot until it closes.
    static CSelectSheet* Open(QWidget* mapView, SheetLink*& slot, PageContext context);

    // Builds the window and its three pages; Open places and shows it.
    CSelectSheet(QWidget* mapView, SheetLink*& slot, PageContext context);
    ~CSelectSheet() override;

    bool WindowExists() const override;
    int ActivePageIndex() const override;
    void FindAirportOnPage(int page, const std::string& icao) override;

    CDepartureDlg* Departure() const { return departure_; }
    CApproachDlg* Arrival() const { return arrival_; }
    CRouteDlg* Route() const { return route_; }
    QTabWidget* Tabs() const { return tabs_; }
    // Makes a page the active one, as a click on its tab does.
    void SetActivePage(int index);
    // Makes the read choices on the three pages as the pilot would and
    // shows them; returns what the pages could not match.
    std::vector<std::string> OpenPlan(const PlanChoices& choices);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CSheetPage* PageAt(int index) const;
    void OnPageChanged(int index);

    SheetLink*& slot_;
    QTabWidget* tabs_ = nullptr;
    CDepartureDlg* departure_ = nullptr;
    CApproachDlg* arrival_ = nullptr;
    CRouteDlg* route_ = nullptr;
    int activePage_ = -1;
    bool closing_ = false;
};

}  // namespace corvane
