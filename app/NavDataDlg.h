#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

// The 파일 menu's choice of the navigation data folder and the procedure
// folder. On OK it checks that the files Corvane reads are there (and names
// the missing ones), removes the runway cache Corvane.dat when the data
// folder changes, and writes both folders into Corvane.ini in the working
// folder so that start-up reads them back; the caller then reloads.
class CNavDataDlg : public QDialog {
    Q_OBJECT

public:
    // navDataPath, sidStarsPath: the folders as Corvane.ini names them now
    // (file-system bytes, relative to workingFolder or absolute).
    CNavDataDlg(const QString& workingFolder, const std::string& navDataPath, const std::string& sidStarsPath,
                QWidget* parent = nullptr);

    QLineEdit* NavDataEdit() const { return navDataEdit_; }
    QLineEdit* SidStarsEdit() const { return sidStarsEdit_; }

    // What the last OK found wrong; empty after a successful one.
    const QString& Problem() const { return problem_; }

    void accept() override;

private:
    void Browse(QLineEdit* edit);
    // The folder as Corvane.ini names it: relative when inside the working
    // folder (so a copied world stays whole), otherwise absolute.
    QString IniFolder(const QString& typed) const;
    bool Apply();
    void Refuse(const QString& problem);

    QString workingFolder_;
    std::string oldNavDataPath_;
    QLineEdit* navDataEdit_ = nullptr;
    QLineEdit* sidStarsEdit_ = nullptr;
    QString problem_;
};

}  // namespace corvane
