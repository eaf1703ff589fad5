#pragma once

#include <QDialog>

namespace corvane {

// The about box (dialog 100): program icon, version and data notes, and
// one button that closes it.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace corvane
