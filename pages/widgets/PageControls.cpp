/*
 * Turns dialog-template coordinates into Qt widgets. DialogUnits measures the dialog font to get
 * its base units. DialogBuilder fixes the page's font and size and places each control by
 * converting its dialog-unit rectangle through those units. ShowList and SelectedRow move a
 * PageList's items and selection into a list box and read the chosen row back. A builder must
 * exist before its controls, since its constructor sets the page's font and size.
 */
#include "pages/widgets/PageControls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "pages/PageList.h"

namespace corvane {
namespace {

// MulDiv of the window system: rounds half away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    // The product is held in long long so value times numerator cannot overflow int. For example,
    // 15*7/4 gives (105+2)/4 = 26, and -15/2 gives (-15-1)/2 = -8.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

QString ControlName(const char* kind, int id)
{
    return QString::fromLatin1(kind) + QString::number(id);
}

}  // namespace

QFont DialogFont()
{
    QFont font;
    // "굴림" exists on Korean Windows only; the faces after it carry Hangul
    // on other systems, with metrics close to it.
    font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic"),
                      QStringLiteral("Nanum Gothic"), QStringLiteral("Noto Sans CJK KR")});
    font.setPointSize(9);
    return font;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The window system's average character width: the 52 Latin letters
    // measured together, halved twice with rounding.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // letters/26 is twice the average letter width, and (x+1)/2 halves it with rounding. For
    // example, letters = 364 gives 14, then 7.
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
    // These fallbacks apply when the font metrics give zero or less, so controls still get a
    // nonzero size.
    if (baseX_ <= 0)
        baseX_ = 6;
    if (baseY_ <= 0)
        baseY_ = 12;
}

// With baseX 7: X(45) = (315+2)/4 = 79 pixels.
int DialogUnits::X(int units) const { return ScaleRounded(units, baseX_, 4); }
// With baseY 12: Y(14) = (168+4)/8 = 21 pixels.
int DialogUnits::Y(int units) const { return ScaleRounded(units, baseY_, 8); }

DialogBuilder::DialogBuilder(QWidget* page, int cx, int cy) : page_(page), units_(DialogFont())
{
    // Controls created later with this page as parent take over this font.
    page_->setFont(DialogFont());
    page_->setFixedSize(units_.X(cx), units_.Y(cy));
}

QLabel* DialogBuilder::Label(std::string_view text, const char* name, int x, int y, int cx, int cy)
{
    auto* label = new QLabel(UiText(text), page_);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(units_.Rect(x, y, cx, cy));
    return label;
}

QGroupBox* DialogBuilder::Group(std::string_view text, const char* name, int x, int y, int cx, int cy)
{
    auto* group = new QGroupBox(UiText(text), page_);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(units_.Rect(x, y, cx, cy));
    return group;
}

QLineEdit* DialogBuilder::Edit(int id, int x, int y, int cx, int cy)
{
    auto* edit = new QLineEdit(page_);
    edit->setObjectName(ControlName("edit", id));
    edit->setGeometry(units_.Rect(x, y, cx, cy));
    return edit;
}

QPushButton* DialogBuilder::Button(int id, std::string_view text, int x, int y, int cx, int cy)
{
    auto* button = new QPushButton(UiText(text), page_);
    button->setObjectName(ControlName("button", id));
    button->setGeometry(units_.Rect(x, y, cx, cy));
    // The window's Enter belongs to the page, never to a default button.
    button->setAutoDefault(false);
    return button;
}

QListWidget* DialogBuilder::List(int id, int x, int y, int cx, int cy)
{
    auto* list = new QListWidget(page_);
    list->setObjectName(ControlName("list", id));
    list->setGeometry(units_.Rect(x, y, cx, cy));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);  // the page list holds the order
    return list;
}

QRadioButton* DialogBuilder::Radio(int id, std::string_view text, int x, int y, int cx, int cy)
{
    auto* radio = new QRadioButton(UiText(text), page_);
    radio->setObjectName(ControlName("radio", id));
    radio->setGeometry(units_.Rect(x, y, cx, cy));
    return radio;
}

void ShowList(QListWidget* box, const PageList& list)
{
    // ShowList is called from inside selection handlers, and without the blocker the clear and
    // setCurrentRow below would fire itemSelectionChanged again.
    const QSignalBlocker blocker(box);
    bool same = box->count() == static_cast<int>(list.Size());
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(list.Size()));
    for (const std::string& item : list.Items())
        shown.push_back(ShownText(item));
    for (int row = 0; same && row < box->count(); ++row)
        same = box->item(row)->text() == shown[row];
    // The box is cleared and refilled only when the count or any text differs, so a list that did
    // not change keeps its items.
    if (!same) {
        box->clear();
        box->addItems(shown);
    }
    const auto selected = list.Selected();
    // A selection index past the box's rows is shown as no selection.
    if (selected && *selected < static_cast<std::size_t>(box->count())) {
        box->setCurrentRow(static_cast<int>(*selected), QItemSelectionModel::ClearAndSelect);
    } else {
        box->clearSelection();
        // Row -1 also drops the current item, not just the highlight.
        box->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
}

int SelectedRow(const QListWidget* box)
{
    const QList<QListWidgetItem*> items = box->selectedItems();
    // The boxes are single-selection, so at most one item is selected.
    return items.isEmpty() ? -1 : box->row(items.constFirst());
}

}  // namespace corvane
