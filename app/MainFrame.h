#pragma once

#include <QMainWindow>

#include <array>
#include <map>
#include <string>

#include "export/CorvaneDoc.h"

class QAction;
class QLabel;
class QToolBar;

namespace corvane {

class CCorvaneApp;
class CCorvaneView;
class CLegTableDock;
struct LayerCommand;
class FrameworkServices;

// The main frame: title, menu, toolbar, status bar and the map view as its
// client. The display-layer commands act on the view's store.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Builds the title, the bars and the view. The view's data is not
    // loaded yet (CCorvaneApp does that before showing the frame).
    CMainFrame(CCorvaneApp& app, FrameworkServices& services, CCorvaneDoc& doc);
    ~CMainFrame() override;

    // "Corvane v1.20 - " and the AIRAC identification of the navigation
    // data the configuration in workingDirectory names.
    static QString FrameTitle(const std::string& workingDirectory);

    CCorvaneView* ActiveView() const { return view_; }
    CCorvaneDoc* ActiveDocument() const { return &doc_; }

    // The action of a command (menu item, toolbar button or accelerator),
    // null for a command without one.
    QAction* Action(int commandId) const;
    // Runs a command as its menu item, button or key would.
    void RunCommand(int commandId);

    QToolBar* ToolBar() const { return toolBar_; }
    // The leg table under the map ("비행계획표"), hidden until the pilot
    // opens it from the view menu.
    CLegTableDock* LegTable() const { return legTable_; }
    // Pane 0 shows prompts ("준비" when idle); panes 1 to 3 the map's texts.
    QLabel* StatusPane(int pane) const;
    void SetPaneText(int pane, const QString& text);

    // Shows each layer button pressed while its flag is not 0; runs
    // whenever the event loop goes idle.
    void UpdateCommandUi();

private:
    QAction* AddCommand(int commandId, std::string_view prompt);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void OnToggleLayer(const LayerCommand& layer);
    void OnClearQueriedAirway();

    CCorvaneApp& app_;
    FrameworkServices& services_;
    CCorvaneDoc& doc_;
    CCorvaneView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    CLegTableDock* legTable_ = nullptr;
    std::array<QLabel*, 4> panes_{};
    std::map<int, QAction*> actions_;
};

}  // namespace corvane
