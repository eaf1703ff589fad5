#pragma once

#include <QDockWidget>

#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "export/PlanWaypoints.h"
#include "legs/LegTable.h"

class QLabel;
class QSpinBox;
class QTableWidget;

namespace corvane {

class CCorvaneView;

// The plan in numbers, docked under the map: one row a waypoint in flight
// order with what it is reached by, position, frequency, leg distance,
// true and magnetic course, cumulative distance and times, and under it
// the ground speed the times are flown at and the totals.
//
// Every change the pages make asks the map for a redraw, so the table is
// rebuilt after each frame the map draws while the panel is shown; a frame
// that changed nothing of the plan leaves the rows (and the selection) as
// they are. A click on a row centres the map on that waypoint.
class CLegTableDock : public QDockWidget {
    Q_OBJECT

public:
    CLegTableDock(CCorvaneView& view, CCorvaneDoc& doc, QWidget* parent);

    // Builds the table from the plan as it stands now.
    void Refresh();

    const LegTable& Table() const { return table_; }
    QTableWidget* TableWidget() const { return grid_; }
    QSpinBox* GroundSpeed() const { return groundSpeed_; }
    QLabel* Totals() const { return totals_; }
    // The options the table was built with: ground speed and today's date.
    LegOptions Options() const;

private:
    void ShowTable(const LegTable& table);
    void CentreOnRow(int row);

    CCorvaneView& view_;
    CCorvaneDoc& doc_;
    QTableWidget* grid_ = nullptr;
    QSpinBox* groundSpeed_ = nullptr;
    QLabel* totals_ = nullptr;
    LegTable table_;
    bool shownOnce_ = false;
    // What the shown table was built from. The panel is asked after every
    // frame; the geodesics and the magnetic model run only when the plan,
    // its names or the options changed since.
    struct Inputs {
        std::vector<PlanWaypoint> waypoints;
        std::vector<std::string> names;
        double groundSpeedKnots = 0;
        double decimalYear = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs builtFrom_;
};

// The totals as the panel and the kneeboard write them.
QString LegTotalsText(const LegTable& table);

}  // namespace corvane
