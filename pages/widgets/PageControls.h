#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "desktop/UiText.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace corvane {

class PageList;

// The font the page templates are laid out in: "굴림" 9 point, or a Korean
// face of the system where that Windows font is missing.
QFont DialogFont();

// Dialog units to pixels as the window system converts them: the base units
// are the average width of the Latin letters and the height of the dialog
// font; x pixels = x * baseX / 4 and y pixels = y * baseY / 8, rounded.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }

private:
    int baseX_;
    int baseY_;
};

// Places the controls of one page template at their dialog-unit positions,
// each named after its control id ("edit1001", "list1007", "button1000",
// "radio1026"); controls without an id are named by the caller. The page
// gets the dialog font and the template's size.
class DialogBuilder {
public:
    DialogBuilder(QWidget* page, int cx, int cy);

    const DialogUnits& Units() const { return units_; }

    QLabel* Label(std::string_view text, const char* name, int x, int y, int cx, int cy);
    QGroupBox* Group(std::string_view text, const char* name, int x, int y, int cx, int cy);
    QLineEdit* Edit(int id, int x, int y, int cx, int cy);
    QPushButton* Button(int id, std::string_view text, int x, int y, int cx, int cy);
    QListWidget* List(int id, int x, int y, int cx, int cy);
    QRadioButton* Radio(int id, std::string_view text, int x, int y, int cx, int cy);

private:
    QWidget* page_;
    DialogUnits units_;
};

// Makes a list box show a page list: its items in the list's order, decoded
// for display, and its selection. Emits no selection signal.
void ShowList(QListWidget* box, const PageList& list);
// Row of the box's selected item, or -1.
int SelectedRow(const QListWidget* box);

}  // namespace corvane
