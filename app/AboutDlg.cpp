/*
 * Builds the fixed-size about box, with every control placed in dialog units measured from the
 * dialog's own 9-point font, so the whole layout grows or shrinks with that font.
 */
#include "app/AboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <string_view>

#include "mapview/gl/BitmapFont.h"
#include "pages/widgets/PageControls.h"
#include "app/ShellIcons.h"
#include "resources/ShellTexts.h"

namespace corvane {
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(UiText(ui::kAboutCaption));
    // The family comes from CBitmapFont::InstalledFamily for the about font face, and the font is
    // set on the dialog before DialogUnits measures it.
    QFont font(QString::fromStdString(CBitmapFont::InstalledFamily(ui::kAboutFontFace)));
    font.setPointSize(9);
    setFont(font);
    // Dialog 100 in dialog units of its own font, converted as the pages are.
    const DialogUnits units(font);
    setFixedSize(units.X(235), units.Y(65));

    auto* icon = new QLabel(this);
    const QRect iconRect = units.Rect(11, 17, 20, 20);
    // The pixmap is sized to the shorter side of its rectangle, so the icon stays square and fits
    // inside the label.
    icon->setPixmap(ProgramIconPixmap(std::min(iconRect.width(), iconRect.height())));
    icon->setGeometry(iconRect);

    struct Line {
        std::string_view text;
        int x, y, w, h;
    };
    // Each text line's position and size are given in dialog units, in the same order as Rect's
    // arguments: x, y, width, height.
    const Line lines[] = {
        {ui::kAboutVersion, 46, 9, 119, 8},
        {ui::kAboutLine1, 45, 23, 69, 8},
        {ui::kAboutLine2, 45, 33, 157, 8},
        {ui::kAboutLine3, 46, 44, 181, 8},
    };
    for (const Line& line : lines) {
        auto* label = new QLabel(UiText(line.text), this);
        label->setGeometry(units.Rect(line.x, line.y, line.w, line.h));
    }

    auto* ok = new QPushButton(UiText(ui::kAboutOk), this);
    ok->setGeometry(units.Rect(178, 7, 50, 16));
    // As the default and auto-default button, OK is pressed by Enter.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace corvane
