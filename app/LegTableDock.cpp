/*
 * Keeps a docked table of the plan's legs in step with the map. The view's frameSwapped signal,
 * the panel becoming visible and a ground-speed change all call Refresh. Refresh gathers the
 * plan's waypoints, the eight airport and procedure names and the options, and returns early when
 * they equal builtFrom_. Otherwise BuildLegTable makes a new LegTable, and SameCells decides
 * whether ShowTable refills the grid or the grid is left alone; table_ takes the new table either
 * way. CentreOnRow reads table_ to pan the view's store to a clicked leg.
 */
#include "app/LegTableDock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "legs/LegText.h"
#include "mapview/gl/CorvaneView.h"
#include "desktop/UiText.h"
#include "resources/LegTableTexts.h"

namespace corvane {
namespace {

// What a row shows; two tables with the same cells need no new rows.
bool SameCells(const LegTable& a, const LegTable& b)
{
    // Differing row counts always mean new rows, and past this check the loop can index both
    // tables by the same i.
    if (a.legs.size() != b.legs.size())
        return false;
    for (std::size_t i = 0; i < a.legs.size(); ++i) {
        for (int c = 0; c < legText::kColumns; ++c) {
            const int row = static_cast<int>(i);
            // Cells are compared as the text legText::Cell makes, so a change that gives the same
            // text leaves the grid untouched.
            if (legText::Cell(a.legs[i], row, c) != legText::Cell(b.legs[i], row, c))
                return false;
        }
        // A moved waypoint counts as a change even when its cells read the same.
        if (a.legs[i].position != b.legs[i].position)
            return false;
    }
    // Rows that all match still count as changed if the totals line differs.
    return legText::TotalsLine(a) == legText::TotalsLine(b);
}

}  // namespace

QString LegTotalsText(const LegTable& table)
{
    const LegTotals& t = table.totals;
    // Three spaces separate the parts. The ratio has three decimals, or is "-" while routeRatio is
    // not above zero; a ratio of 0 gives "-".
    return UiText(ui::kLegTotalDistance) + QStringLiteral(" %1 NM   ").arg(QString::fromStdString(legText::Distance(t.distanceNm))) +
           UiText(ui::kLegTotalTime) + QStringLiteral(" %1   ").arg(QString::fromStdString(legText::Minutes(t.minutes))) +
           UiText(ui::kLegDirect) + QStringLiteral(" %1 NM   ").arg(QString::fromStdString(legText::Distance(t.directNm))) +
           UiText(ui::kLegRatio) + QLatin1Char(' ') +
           (t.routeRatio > 0 ? QString::fromStdString(legText::Fixed(t.routeRatio, 3)) : QStringLiteral("-"));
}

CLegTableDock::CLegTableDock(CCorvaneView& view, CCorvaneDoc& doc, QWidget* parent)
    : QDockWidget(UiText(ui::kLegTableTitle), parent), view_(view), doc_(doc)
{
    setObjectName(QStringLiteral("legTableDock"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    toggleViewAction()->setText(UiText(ui::kLegTableTitle));

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);

    grid_ = new QTableWidget(0, legText::kColumns, body);
    grid_->setObjectName(QStringLiteral("legTable"));
    QStringList titles;
    for (int c = 0; c < legText::kColumns; ++c)
        titles << QString::fromStdString(legText::ColumnTitle(c));
    grid_->setHorizontalHeaderLabels(titles);
    grid_->verticalHeader()->setVisible(false);
    // Rows as tight as the text, so a long plan shows many legs at once.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(grid_, 1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(UiText(ui::kGroundSpeed), body));
    groundSpeed_ = new QSpinBox(body);
    groundSpeed_->setObjectName(QStringLiteral("groundSpeed"));
    // The speed runs from 1 to 1999 knots, so zero can never be entered.
    groundSpeed_->setRange(1, 1999);
    groundSpeed_->setValue(static_cast<int>(LegOptions::kDefaultGroundSpeed));
    groundSpeed_->setSuffix(UiText(ui::kKnots));
    footer->addWidget(groundSpeed_);
    totals_ = new QLabel(body);
    totals_->setObjectName(QStringLiteral("legTotals"));
    footer->addWidget(totals_, 1);
    layout->addLayout(footer);
    setWidget(body);

    // Redraws while the panel is hidden do nothing; the visibilityChanged connection below catches
    // up when it opens.
    connect(&view_, &QOpenGLWidget::frameSwapped, this, [this] {
        if (isVisible())
            Refresh();
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            Refresh();
    });
    // A new speed changes Inputs, so this Refresh always rebuilds.
    connect(groundSpeed_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { CentreOnRow(row); });
    // Shows the empty default table, so the header and totals label are filled before the first
    // Refresh; shownOnce_ stays false, so that Refresh builds and shows without comparing.
    ShowTable(table_);
}

LegOptions CLegTableDock::Options() const
{
    LegOptions options;
    options.groundSpeedKnots = groundSpeed_->value();
    // Today's date is part of the inputs, so the table is rebuilt once the date moves on even if
    // nothing else changed.
    options.decimalYear = TodayDecimalYear();
    return options;
}

void CLegTableDock::Refresh()
{
    const PlanPaths& plan = view_.Store().plan;
    const LegOptions options = Options();
    Inputs inputs{CollectPlanWaypoints(doc_, plan),
                  {doc_.departureId, doc_.destinationId, doc_.sidName, doc_.sidTransitionName, doc_.starName,
                   doc_.starTransitionName, doc_.approachName, doc_.approachTransitionName},
                  options.groundSpeedKnots,
                  options.decimalYear};
    if (shownOnce_ && inputs == builtFrom_)
        return;
    // builtFrom_ is replaced before building, so the next frame with the same inputs returns
    // above.
    builtFrom_ = std::move(inputs);
    LegTable table = BuildLegTable(doc_, view_.Store().database, plan, options);
    // Same cells: the grid, its selection and scroll stay. table_ still takes the new table, so
    // Table() and CentreOnRow see the current data.
    if (shownOnce_ && SameCells(table, table_)) {
        table_ = std::move(table);
        return;
    }
    shownOnce_ = true;
    table_ = std::move(table);
    ShowTable(table_);
}

void CLegTableDock::ShowTable(const LegTable& table)
{
    // clearContents drops the old items, and setRowCount then trims or adds rows; zero legs leave
    // an empty grid with only the totals.
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(table.legs.size()));
    for (std::size_t i = 0; i < table.legs.size(); ++i) {
        const int row = static_cast<int>(i);
        for (int c = 0; c < legText::kColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(legText::Cell(table.legs[i], row, c)));
            // Column 0 and columns 5 onward are right aligned.
            if (c == 0 || c >= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, c, item);
        }
    }
    totals_->setText(LegTotalsText(table));
}

void CLegTableDock::CentreOnRow(int row)
{
    // A row outside table_'s legs, such as -1, is ignored.
    if (row < 0 || row >= static_cast<int>(table_.legs.size()))
        return;
    const GeoPoint p = table_.legs[static_cast<std::size_t>(row)].position;
    // The map's centre is at (-panX, -panY), as the pages centre it on an
    // airport.
    view_.Store().view.panX = -p.x;
    view_.Store().view.panY = -p.y;
    // The repaint brings another frameSwapped, and that Refresh finds the inputs unchanged, since
    // a pan is not part of them.
    view_.update();
}

}  // namespace corvane
