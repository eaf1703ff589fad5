#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include "export/CorvaneDoc.h"
#include "legs/LegTable.h"

class QPainter;
class QPrinter;
class QWidget;

namespace corvane {

class CCorvaneView;

// The plan on one printed page, to clip to a kneeboard: a header with the
// airports, runway, procedures and their transitions, route text, plan
// type, cruise altitude and totals; the leg table; and a picture of the
// route as the map draws it. A plan with nothing chosen prints the header
// alone.
class CKneeboard {
public:
    CKneeboard(CCorvaneView& view, const CCorvaneDoc& doc, const LegOptions& options);

    // The map framed on the plan, drawn by the map view itself; the view's
    // zoom and pan are put back afterwards. Null when the plan has no point.
    static QImage RoutePicture(CCorvaneView& view, const LegTable& table);

    // Draws the page into the rectangle (device pixels of the painter).
    void Paint(QPainter& painter, const QRectF& page) const;
    void Print(QPrinter& printer) const;

    // Writes the page as a PDF file. False when it could not be written.
    bool WritePdf(const QString& path) const;

    // Command 57607: the print preview, from which the page is printed or
    // saved as a PDF file.
    static void RunPrintCommand(QWidget* parent, CCorvaneView& view, const CCorvaneDoc& doc,
                                const LegOptions& options);

    const LegTable& Table() const { return table_; }

private:
    const CCorvaneDoc& doc_;
    LegTable table_;
    QImage picture_;
};

}  // namespace corvane
