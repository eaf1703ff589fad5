/*
 * Produces one printable A5 page of the plan. The constructor builds the leg table from the
 * document and the view's store, then grabs a picture of the map framed on the route. Paint lays
 * out the header lines, the leg table and the picture in proportion to the page height. Print and
 * WritePdf open a painter on a printer and hand Paint the page rectangle. RunPrintCommand wraps
 * this in a print preview with an extra save-as-PDF action. The page keeps a reference to the
 * document, which must outlive it.
 */
#include "app/Kneeboard.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "legs/LegText.h"
#include "mapview/Framing.h"
#include "mapview/gl/CorvaneView.h"
#include "desktop/UiText.h"
#include "resources/LegTableTexts.h"
#include "resources/ShellTexts.h"

namespace corvane {
namespace {

// "OLMIK1S.KAMSO": a procedure and its transition as charts write them.
QString Procedure(const std::string& name, const std::string& transition)
{
    // A transition is shown only together with its procedure name; a missing name prints as "-"
    // even if a transition is set.
    if (name.empty())
        return QStringLiteral("-");
    QString text = ShownText(name);
    if (!transition.empty())
        text += QLatin1Char('.') + ShownText(transition);
    return text;
}

// An empty text prints as "-", so a header field never looks blank.
QString OrDash(const std::string& cp949) { return cp949.empty() ? QStringLiteral("-") : ShownText(cp949); }

QString Cell(const LegTable& table, std::size_t i, int column)
{
    // legText::Cell takes the leg's index as an int, together with the leg itself.
    return QString::fromStdString(legText::Cell(table.legs[i], static_cast<int>(i), column));
}

// Both the preview and the PDF use this A5 portrait setup with 8 mm margins, so they lay out
// identically.
void PreparePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Corvane"));
    printer.setCreator(QStringLiteral("Corvane"));
}

}  // namespace

// picture_ is computed from table_, which works only because table_ is declared before picture_.
CKneeboard::CKneeboard(CCorvaneView& view, const CCorvaneDoc& doc, const LegOptions& options)
    : doc_(doc),
      table_(BuildLegTable(doc, view.Store().database, view.Store().plan, options)),
      picture_(RoutePicture(view, table_))
{
}

QImage CKneeboard::RoutePicture(CCorvaneView& view, const LegTable& table)
{
    // An empty table gives a null image, which Paint treats as no picture.
    if (table.legs.empty())
        return {};
    MapViewState& state = view.Store().view;
    // The frame covers the whole plan's points and also every leg's position.
    std::vector<GeoPoint> points = PlanPoints(view.Store().plan, PlanPart::Whole);
    for (const Leg& leg : table.legs)
        points.push_back(leg.position);
    // The points are fitted to the view's client size with a 24 margin; when no frame results,
    // there is no picture.
    const std::optional<MapFrame> frame = FitPoints(points, state.clientWidth, state.clientHeight, 24);
    if (!frame)
        return {};
    // The view is drawn at the fitted zoom and pan just long enough to grab its framebuffer. The
    // old values are then put back and a repaint is requested, so the screen shows the pilot's own
    // framing again.
    const int32_t zoom = state.zoom, panX = state.panX, panY = state.panY;
    state.zoom = frame->zoom;
    state.panX = frame->panX;
    state.panY = frame->panY;
    QImage picture = view.grabFramebuffer();
    state.zoom = zoom;
    state.panX = panX;
    state.panY = panY;
    view.update();
    return picture;
}

void CKneeboard::Paint(QPainter& painter, const QRectF& page) const
{
    painter.save();
    // For example, a page 2000 pixels tall gives a unit of 20, so the 3.0 title is 60 pixels high.
    const double unit = page.height() / 100.0;  // the page is laid out in hundredths of its height
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);

    double y = page.top();
    // Each header line is one font height tall and moves y down by that height. Sizes below one
    // pixel are raised to 1.
    auto line = [&](const QString& text, double size, bool bold) {
        font.setPixelSize(std::max(1, static_cast<int>(size * unit)));
        font.setBold(bold);
        painter.setFont(font);
        const double height = QFontMetricsF(font).height();
        painter.drawText(QRectF(page.left(), y, page.width(), height), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += height;
    };

    // Header.
    QString title = UiText(ui::kKneeboardTitle);
    // The airport pair is added to the title only when at least one airport is set.
    if (!doc_.departureId.empty() || !doc_.destinationId.empty())
        title += QStringLiteral("  ") + OrDash(doc_.departureId) + QStringLiteral(" - ") + OrDash(doc_.destinationId);
    line(title, 3.0, true);
    line(UiText(ui::kKneeDeparture) + QLatin1Char(' ') + OrDash(doc_.departureId) + QStringLiteral(" (") +
             ShownText(doc_.departureName) + QStringLiteral(")   ") + UiText(ui::kKneeRunway) + QLatin1Char(' ') +
             OrDash(doc_.departureRunway) + QStringLiteral("   SID ") +
             Procedure(doc_.sidName, doc_.sidTransitionName),
         1.8, false);
    line(UiText(ui::kKneeArrival) + QLatin1Char(' ') + OrDash(doc_.destinationId) + QStringLiteral(" (") +
             ShownText(doc_.destinationName) + QStringLiteral(")   STAR ") +
             Procedure(doc_.starName, doc_.starTransitionName) + QStringLiteral("   ") + UiText(ui::kKneeApproach) +
             QLatin1Char(' ') + Procedure(doc_.approachName, doc_.approachTransitionName),
         1.8, false);
    line(UiText(ui::kKneeRoute) + QLatin1Char(' ') + OrDash(doc_.routeText), 1.8, false);
    line(UiText(ui::kKneePlanType) + QLatin1Char(' ') + OrDash(doc_.flightPlanType) + QStringLiteral("   ") +
             UiText(ui::kKneeCruise) + QLatin1Char(' ') + OrDash(doc_.cruiseAltitude) + QStringLiteral("   GS ") +
             QString::fromStdString(legText::Fixed(table_.options.groundSpeedKnots, 0)) + UiText(ui::kKnots),
         1.8, false);
    // With no legs, only the header is drawn, and the painter is restored before the early return
    // to balance the save.
    if (table_.legs.empty()) {
        line(UiText(ui::kKneeNothingChosen), 1.8, false);
        painter.restore();
        return;
    }
    line(QString::fromStdString(legText::TotalsLine(table_)), 1.8, true);
    y += unit;

    // The picture takes the bottom of the page; the table what lies between.
    const double pictureTop = picture_.isNull() ? page.bottom() : page.top() + page.height() * 0.62;
    // One row is counted for the column titles on top of the legs.
    const double rows = static_cast<double>(table_.legs.size() + 1);
    // Rows are at most 2.2 units tall and shrink to fit the space left. With unit 20, y 300, a
    // picture top of 1240 and 10 legs, (1240−20−300)/11 is 83.6, so rows are 44.
    const double rowHeight = std::min(2.2 * unit, (pictureTop - unit - y) / rows);
    font.setBold(false);
    font.setPixelSize(std::max(1, static_cast<int>(rowHeight * 0.8)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);

    // Column widths from the widest cell, spread over the page width.
    std::vector<double> widths(legText::kColumns, 0.0);
    for (int c = 0; c < legText::kColumns; ++c) {
        widths[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QString::fromStdString(legText::ColumnTitle(c)));
        for (std::size_t i = 0; i < table_.legs.size(); ++i)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], metrics.horizontalAdvance(Cell(table_, i, c)));
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // Width left over is shared equally as a gap after each column; when the columns are wider
    // than the page, the gap is 0.
    const double gap = std::max(0.0, (page.width() - total) / legText::kColumns);
    // Too-wide columns scale the font and every width by page width/(total+1). A total of 1249 on
    // a 1000-wide page gives 0.8, just under the page width.
    if (total + gap * legText::kColumns > page.width()) {
        const double shrink = page.width() / (total + 1);
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * shrink)));
        painter.setFont(font);
        for (double& w : widths)
            w *= shrink;
    }

    auto row = [&](auto cellText, bool header) {
        double x = page.left();
        for (int c = 0; c < legText::kColumns; ++c) {
            const double w = widths[static_cast<std::size_t>(c)] + gap;
            // Column 0 and columns 5 onward are right-aligned; the others are left-aligned.
            const Qt::Alignment align = (c == 0 || c >= 5) ? Qt::AlignRight : Qt::AlignLeft;
            // The cell rectangle stops half a gap short, so the gap's other half separates a cell
            // from the next.
            painter.drawText(QRectF(x, y, w - gap / 2, rowHeight), align | Qt::AlignVCenter, cellText(c));
            x += w;
        }
        y += rowHeight;
        // Only the title row is underlined across the full page width.
        if (header)
            painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    };
    font.setBold(true);
    painter.setFont(font);
    row([](int c) { return QString::fromStdString(legText::ColumnTitle(c)); }, true);
    font.setBold(false);
    painter.setFont(font);
    for (std::size_t i = 0; i < table_.legs.size(); ++i)
        row([&](int c) { return Cell(table_, i, c); }, false);

    if (!picture_.isNull()) {
        const QRectF area(page.left(), pictureTop, page.width(), page.bottom() - pictureTop);
        // The picture is scaled keeping its aspect ratio, centred horizontally, placed at the top
        // of its area and framed.
        QSizeF size = QSizeF(picture_.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.left() + (area.width() - size.width()) / 2, area.top(), size.width(), size.height());
        painter.drawImage(target, picture_);
        painter.drawRect(target);
    }
    painter.restore();
}

void CKneeboard::Print(QPrinter& printer) const
{
    QPainter painter;
    // When the painter cannot start on the printer, nothing is printed and no error is reported.
    if (!painter.begin(&printer))
        return;
    Paint(painter, QRectF(QPointF(0, 0), QSizeF(printer.pageRect(QPrinter::DevicePixel).size())));
    painter.end();
}

bool CKneeboard::WritePdf(const QString& path) const
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    Paint(painter, QRectF(QPointF(0, 0), QSizeF(printer.pageRect(QPrinter::DevicePixel).size())));
    // The PDF counts as written only when end() succeeds.
    return painter.end();
}

void CKneeboard::RunPrintCommand(QWidget* parent, CCorvaneView& view, const CCorvaneDoc& doc,
                                 const LegOptions& options)
{
    // The table and picture are taken once, when the command starts. The lambdas below hold page
    // and doc by reference, which works because preview.exec() blocks within this scope.
    const CKneeboard page(view, doc, options);
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(UiText(ui::kPrintPreviewTitle));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&page](QPrinter* target) { page.Print(*target); });

    // Saving the page as a PDF file sits beside the preview's own print
    // button, so no printer is needed to carry the plan to a tablet.
    auto* savePdf = new QAction(UiText(ui::kSavePdf), &preview);
    savePdf->setObjectName(QStringLiteral("savePdf"));
    QObject::connect(savePdf, &QAction::triggered, &preview, [&preview, &page, &doc] {
        QFileDialog dialog(&preview);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(UiText(ui::kPdfFilter));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // The name offered is the departure and destination identifiers joined, and the default
        // suffix adds ".pdf".
        dialog.selectFile(ShownText(doc.departureId + doc.destinationId));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        if (!page.WritePdf(dialog.selectedFiles().constFirst())) {
            QMessageBox box(QMessageBox::NoIcon, UiText(ui::kAppTitle), UiText(ui::kPdfNotWritten), QMessageBox::Ok,
                            &preview);
            box.exec();
        }
    });
    // The action goes on the preview's toolbar when one is found; otherwise it is only added to
    // the dialog itself.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(savePdf);
    } else {
        preview.addAction(savePdf);
    }
    preview.exec();
}

}  // namespace corvane
