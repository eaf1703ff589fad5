/*
 * Paints the toolbar and program icons at run time with QPainter onto transparent pixmaps. Each
 * button painter draws in a 19 by 19 coordinate space; ButtonIcon and ToolbarIcon create the
 * pixmap, switch on antialiasing, call the painter and end painting before wrapping the image in a
 * QIcon. The layer painters are public so that callers can pass them to ButtonIcon, while the
 * command images are chosen by ToolbarIcon's switch. The program icon is drawn on a 32-unit design
 * scaled to each requested size.
 */
#include "app/ShellIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

#include "app/CommandIds.h"

namespace corvane {
namespace {

// Side of every button image in pixels; all painters below assume coordinates from 0 to 19.
constexpr int kButtonImage = 19;

void DrawFloppy(QPainter& p)
{
    p.setPen(QPen(QColor(20, 30, 90), 1));
    p.setBrush(QColor(50, 70, 160));
    // Half-pixel positions such as 2.5 put a 1-pixel pen on pixel centres, so the antialiased
    // outline covers whole pixels instead of blurring over two.
    p.drawRect(QRectF(2.5, 2.5, 14, 14));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(5.5, 2.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 10.5, 8, 6));
}

void DrawSheet(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(2.5, 5.5, 14, 11));
    p.setBrush(QColor(60, 110, 200));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(2.5 + i * 4.5, 2.5, 4, 3));
    p.setPen(QPen(QColor(60, 110, 200), 1.5));
    p.drawLine(QPointF(5, 10), QPointF(14, 10));
    p.drawLine(QPointF(5, 13), QPointF(11, 13));
}

// The apex lies size above the centre and the base 0.8 times size below; for centre (6, 12) and
// size 4 that gives (6, 8), (10, 15.2) and (2, 15.2).
void DrawFixTriangle(QPainter& p, QPointF centre, double size, const QColor& colour)
{
    QPolygonF triangle;
    triangle << QPointF(centre.x(), centre.y() - size) << QPointF(centre.x() + size, centre.y() + size * 0.8)
             << QPointF(centre.x() - size, centre.y() + size * 0.8);
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(triangle);
}

}  // namespace

// The buttons of the map's layers, in the table of layer commands.
namespace layerIcons {

void FixNames(QPainter& p)
{
    DrawFixTriangle(p, QPointF(6, 12), 4, QColor(120, 120, 120));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.drawLine(QPointF(11, 4), QPointF(17, 4));
    p.drawLine(QPointF(11, 8), QPointF(16, 8));
}

void Airways(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.drawLine(QPointF(4, 15), QPointF(15, 4));
    // The line's ends lie inside the two small triangles, so each end appears to join one of them.
    DrawFixTriangle(p, QPointF(4.5, 14.5), 2.5, QColor(30, 30, 30));
    DrawFixTriangle(p, QPointF(14.5, 4.5), 2.5, QColor(30, 30, 30));
}

void IcaoCodes(QPainter& p)
{
    p.setPen(QPen(QColor(20, 120, 180), 1.5));
    p.setBrush(QColor(86, 206, 255));
    p.drawEllipse(QPointF(9.5, 9.5), 7, 7);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(6, 13), QPointF(13, 6));
}

void Grid(QPainter& p)
{
    p.setPen(QPen(QColor(85, 85, 85), 1));
    for (int i = 0; i < 4; ++i) {
        // Lines at 3.5, 7.5, 11.5 and 15.5, drawn both ways.
        const double at = 3.5 + i * 4;
        p.drawLine(QPointF(at, 2), QPointF(at, 17));
        p.drawLine(QPointF(2, at), QPointF(17, at));
    }
}

void Runways(QPainter& p)
{
    p.setPen(QPen(QColor(0, 170, 0), 1));
    p.setBrush(QColor(0, 220, 0));
    QPolygonF ils;
    ils << QPointF(9.5, 10) << QPointF(6, 18) << QPointF(13, 18);
    p.drawPolygon(ils);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(7.5, 1.5, 4, 11));
}

void NdbFrequencies(QPainter& p)
{
    p.setPen(QPen(QColor(220, 0, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QPointF(9.5, 9.5), 1.5, 1.5);
}

void VorFrequencies(QPainter& p)
{
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        // Vertices every 60 degrees at radius 7 around (9.5, 9.5); i = 0 gives (16.5, 9.5).
        const double a = i * M_PI / 3.0;
        hexagon << QPointF(9.5 + 7 * std::cos(a), 9.5 + 7 * std::sin(a));
    }
    p.setPen(QPen(QColor(160, 0, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(hexagon);
}

}  // namespace layerIcons

namespace {

void DrawClearQuery(QPainter& p)
{
    p.setPen(QPen(QColor(60, 170, 60), 2));
    p.drawPolyline(QPolygonF() << QPointF(2, 15) << QPointF(8, 8) << QPointF(16, 11));
    p.setPen(QPen(QColor(210, 0, 0), 2));
    p.drawLine(QPointF(10, 2), QPointF(17, 9));
    p.drawLine(QPointF(17, 2), QPointF(10, 9));
}

void DrawPrinter(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(5.5, 2.5, 8, 6));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(2.5, 8.5, 14, 6));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(5.5, 12.5, 8, 4));
}

void DrawAbout(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 160), 1.5));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QPointF(9.5, 9.5), 7.5, 7.5);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box covers the whole image, so AlignCenter centres the glyph on the disc.
    p.drawText(QRectF(0, 0, kButtonImage, kButtonImage), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

QIcon ButtonIcon(IconPainter paint)
{
    QPixmap image(kButtonImage, kButtonImage);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // Painting must end before the pixmap goes into the QIcon, or the icon would be built from a
    // pixmap still being painted.
    p.end();
    return QIcon(image);
}

QIcon ToolbarIcon(int commandId)
{
    QPixmap image(kButtonImage, kButtonImage);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (commandId) {
    case kCmdSaveRoute:
        DrawFloppy(p);
        break;
    case kCmdOpenSelectSheet:
        DrawSheet(p);
        break;
    case kCmdClearQueriedAirway:
        DrawClearQuery(p);
        break;
    case kCmdFilePrint:
        DrawPrinter(p);
        break;
    case kCmdAppAbout:
        DrawAbout(p);
        break;
    // Any other command gets an empty transparent image.
    default:
        break;
    }
    p.end();
    return QIcon(image);
}

QPixmap ProgramIconPixmap(int size)
{
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit design onto size pixels; for size 16 the factor is 0.5, so the disc of
    // radius 15 becomes 7.5 pixels.
    p.scale(size / 32.0, size / 32.0);
    // A night map: black disc, a yellow coast, a grid line, a magenta route.
    p.setPen(QPen(QColor(85, 85, 85), 1.5));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 15, 15);
    p.drawLine(QPointF(16, 1.5), QPointF(16, 30.5));
    p.drawLine(QPointF(1.5, 16), QPointF(30.5, 16));
    p.setPen(QPen(QColor(255, 255, 0), 1.5));
    p.drawPolyline(QPolygonF() << QPointF(6, 8) << QPointF(11, 12) << QPointF(9, 19) << QPointF(14, 26));
    p.setPen(QPen(QColor(255, 0, 255), 2.5));
    p.drawLine(QPointF(8, 24), QPointF(25, 8));
    p.setPen(QPen(QColor(86, 206, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 24), 2.5, 2.5);
    p.drawEllipse(QPointF(25, 8), 2.5, 2.5);
    p.end();
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Three sizes let QIcon pick the closest when a menu, a title bar or a task list asks for one.
    for (const int size : {16, 32, 48})
        icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}

}  // namespace corvane
