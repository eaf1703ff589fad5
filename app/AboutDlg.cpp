#include "app/AboutDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "mapview/gl/BitmapFont.h"
#include "resources/ShellIcons.h"
#include "resources/ShellTexts.h"

namespace corvane {
namespace {

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Dialog units to pixels with the dialog font: a horizontal unit is a
// quarter of the average character width, a vertical one an eighth of the
// character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        baseX_ = metrics.horizontalAdvance(sample) / 52.0;
        baseY_ = metrics.height();
    }
    QRect Rect(int x, int y, int w, int h) const
    {
        return QRect(X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y));
    }
    int X(int units) const { return static_cast<int>(std::lround(units * baseX_ / 4.0)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * baseY_ / 8.0)); }

private:
    double baseX_ = 7;
    double baseY_ = 16;
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(ui::kAboutCaption));
    QFont font(QString::fromStdString(CBitmapFont::InstalledFamily(ui::kAboutFontFace)));
    font.setPointSize(9);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.X(235), units.Y(65));

    auto* icon = new QLabel(this);
    const QRect iconRect = units.Rect(11, 17, 20, 20);
    icon->setPixmap(ProgramIconPixmap(std::min(iconRect.width(), iconRect.height())));
    icon->setGeometry(iconRect);

    struct Line {
        std::string_view text;
        int x, y, w, h;
    };
    const Line lines[] = {
        {ui::kAboutVersion, 46, 9, 119, 8},
        {ui::kAboutLine1, 45, 23, 69, 8},
        {ui::kAboutLine2, 45, 33, 157, 8},
        {ui::kAboutLine3, 46, 44, 181, 8},
    };
    for (const Line& line : lines) {
        auto* label = new QLabel(Text(line.text), this);
        label->setGeometry(units.Rect(line.x, line.y, line.w, line.h));
    }

    auto* ok = new QPushButton(Text(ui::kAboutOk), this);
    ok->setGeometry(units.Rect(178, 7, 50, 16));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace corvane
