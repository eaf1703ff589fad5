#pragma once

#include <QWidget>

namespace corvane {

// One page of the selection sheet: a widget bound to the page logic. The
// sheet tells it when it becomes the active page and when it stops being
// it, as a property sheet tells its pages.
class CSheetPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The page becomes the active page: takes its texts from the document
    // and shows them.
    virtual void OnSetActive() = 0;
    // Another page becomes active: the controls are read into the members.
    virtual void OnKillActive() { ReadControls(); }

    // The controls' contents into the page logic's members.
    virtual void ReadControls() = 0;
    // The page logic's members into the controls.
    virtual void ShowMembers() = 0;

    // The control that has the keyboard focus when the page becomes active.
    virtual QWidget* FirstInput() const = 0;

protected:
    // Enter pressed on the page or any of its controls runs OnEnter and goes
    // no further. Call once the controls exist.
    void CaptureEnterKey();
    virtual void OnEnter() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane
