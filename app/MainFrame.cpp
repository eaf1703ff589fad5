/*
 * Builds the program's main window around the map view and routes commands to the application, the
 * view and the leg table. Each command is a QAction kept in actions_ under its id, so the menus,
 * the toolbar and RunCommand share one object. The constructor has to create the leg table before
 * CreateMenus and call CreateMenus before CreateToolBar, which reuses its actions by id. Layer
 * buttons toggle the view-store flags that kLayerCommands names. UpdateCommandUi runs whenever the
 * event loop goes idle and keeps the buttons' and the bars' checked states in step with the flags
 * and the bars.
 */
#include "app/MainFrame.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/CommandIds.h"
#include "app/CorvaneApp.h"
#include "app/Kneeboard.h"
#include "app/Language.h"
#include "app/LayerCommands.h"
#include "app/LegTableDock.h"
#include "app/QtFrameworkServices.h"
#include "mapview/gl/CorvaneView.h"
#include "navdata/Cp949.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavDataLoader.h"
#include "navdata/ProfileReader.h"
#include "pages/widgets/SelectSheet.h"
#include "app/ShellIcons.h"
#include "resources/LegTableTexts.h"
#include "desktop/UiText.h"
#include "resources/DesktopTexts.h"
#include "resources/ShellTexts.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

// The frame reads the identification into 80 bytes (the view into 50).
constexpr std::size_t kTitleIdentificationBuffer = 80;

// Pane 0 takes all spare width, so its 0 is never used as a width.
constexpr std::array<int, 4> kPaneWidths = {0, 100, 105, 70};
// The widest text each pane shows. The widths above fit them in the
// original's 9-point dialog font; where the desktop font is wider, a pane
// grows so that a coordinate is never cut.
constexpr std::array<const char*, 4> kPaneWidestTexts = {"", "위도 : -90.000000", "경도 : -180.000000",
                                                         "비율 : x8192"};

}  // namespace

QString CMainFrame::FrameTitle(const std::string& workingDirectory)
{
    // The NavData key of [PATH] in Corvane.ini in the working directory, read with the database's
    // path capacity and an empty default.
    const std::string navDataPath = ReadProfileString(JoinPath(workingDirectory, "Corvane.ini"), "PATH", "NavData", "",
                                                      NavigationDatabase::kPathCapacity);
    const std::string identification = ReadAiracIdentification(navDataPath, kTitleIdentificationBuffer);
    // The default is the program's own text, shown in the pilot's language.
    const bool none = identification == Utf8ToCp949(ui::kNoIdentification);
    return UiText(ui::kFrameTitlePrefix) + (none ? UiText(ui::kNoIdentification) : ShownText(identification));
}

CMainFrame::CMainFrame(CCorvaneApp& app, FrameworkServices& services, CCorvaneDoc& doc)
    : app_(app), services_(services), doc_(doc)
{
    // The title is fixed before the frame has a window and never changes.
    setWindowTitle(FrameTitle(services_.WorkingDirectory()));
    setWindowIcon(ProgramIcon());

    // The view comes first: the leg table, the sheet opener and the menus all reach it.
    view_ = new CCorvaneView(services_, this);
    view_->SetDocument(&doc_);
    setCentralWidget(view_);
    // Command 32773: the sheet's pages act on this frame's view and document.
    view_->SetSheetOpener([this](CCorvaneView& view) {
        CSelectSheet::Open(&view, view.SelectSheetSlot(), PageContextOf(view.Store(), doc_, services_));
    });

    // The leg table starts hidden, so the window looks as it always has
    // until the pilot asks for the numbers.
    legTable_ = new CLegTableDock(*view_, doc_, this);
    addDockWidget(Qt::BottomDockWidgetArea, legTable_);
    legTable_->hide();

    // The order matters. CreateMenus reads legTable_, CreateToolBar picks up actions that
    // CreateMenus registered, and UpdateCommandUi needs toolBar_.
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    resize(1100, 800);

    // Button states follow the flags whenever the program goes idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::UpdateCommandUi);
    // One pass now, since aboutToBlock fires only once the event loop runs.
    UpdateCommandUi();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::AddCommand(int commandId, std::string_view prompt)
{
    const QString text = UiText(prompt);
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    auto* action = new QAction(this);
    action->setStatusTip(split < 0 ? text : text.left(split));
    if (split >= 0) {
        action->setToolTip(text.mid(split + 1));
        action->setText(text.mid(split + 1));
    }
    action->setData(commandId);
    addAction(action);  // keys work wherever the focus is in the frame
    // A second AddCommand with the same id replaces the map entry, while the first action stays on
    // the frame.
    actions_[commandId] = action;
    return action;
}

QAction* CMainFrame::Action(int commandId) const
{
    const auto found = actions_.find(commandId);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::RunCommand(int commandId)
{
    // Unknown ids and disabled actions do nothing.
    if (QAction* action = Action(commandId); action != nullptr && action->isEnabled())
        action->trigger();
}

void CMainFrame::CreateMenus()
{
    QAction* exitAction = AddCommand(kCmdAppExit, ui::kCmdExit);
    exitAction->setText(UiText(ui::kMenuFileExit));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QAction* saveRoute = AddCommand(kCmdSaveRoute, ui::kCmdSaveRoute);
    saveRoute->setIcon(ToolbarIcon(kCmdSaveRoute));
    saveRoute->setText(UiText(ui::kMenuFileSaveRoute));
    connect(saveRoute, &QAction::triggered, this, [this] { app_.OnSaveRoute(); });

    // Printing prints the plan as a kneeboard page.
    QAction* print = AddCommand(kCmdFilePrint, ui::kCmdPrintPlan);
    print->setIcon(ToolbarIcon(kCmdFilePrint));
    print->setText(UiText(ui::kMenuFilePrint));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Application-wide, so Ctrl+P works from the selection sheet too.
    print->setShortcutContext(Qt::ApplicationShortcut);
    connect(print, &QAction::triggered, this,
            [this] { CKneeboard::RunPrintCommand(this, *view_, doc_, legTable_->Options()); });

    QAction* toolbarAction = AddCommand(kCmdViewToolbar, ui::kCmdToolbar);
    toolbarAction->setText(UiText(ui::kMenuViewToolbar));
    toolbarAction->setCheckable(true);
    // If the bar is hidden some other way, UpdateCommandUi unchecks this item at the next idle.
    connect(toolbarAction, &QAction::triggered, this, [this](bool on) { toolBar_->setVisible(on); });

    QAction* statusAction = AddCommand(kCmdViewStatusBar, ui::kCmdStatusBar);
    statusAction->setText(UiText(ui::kMenuViewStatusBar));
    statusAction->setCheckable(true);
    connect(statusAction, &QAction::triggered, this, [this](bool on) { statusBar()->setVisible(on); });

    QAction* sheet = AddCommand(kCmdOpenSelectSheet, ui::kCmdSelectSheet);
    sheet->setIcon(ToolbarIcon(kCmdOpenSelectSheet));
    sheet->setText(UiText(ui::kMenuViewSelectSheet));
    connect(sheet, &QAction::triggered, this, [this] { view_->OnOpenSelectSheet(); });

    QAction* about = AddCommand(kCmdAppAbout, ui::kCmdAbout);
    about->setIcon(ToolbarIcon(kCmdAppAbout));
    about->setText(UiText(ui::kMenuHelpAbout));
    connect(about, &QAction::triggered, this, [this] { app_.OnAppAbout(); });

    // Accelerators without a menu item. The frame's accelerators also work
    // while the selection sheet, a window of its own here, has the focus.
    QAction* open = new QAction(this);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setShortcutContext(Qt::ApplicationShortcut);
    addAction(open);
    actions_[kCmdFileOpen] = open;
    connect(open, &QAction::triggered, this, [this] { app_.OnFileOpen(); });

    QAction* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::ApplicationShortcut);
    addAction(save);
    actions_[kCmdFileSave] = save;
    connect(save, &QAction::triggered, this, [this] { app_.OnFileSave(); });

    QAction* navData = AddCommand(kCmdChooseNavData, ui::kCmdNavData);
    navData->setText(UiText(ui::kMenuFileNavData));
    connect(navData, &QAction::triggered, this, [this] { app_.OnChooseNavData(); });

    QMenu* file = menuBar()->addMenu(UiText(ui::kMenuFile));
    file->addAction(exitAction);
    file->addAction(saveRoute);
    file->addAction(print);
    file->addSeparator();
    file->addAction(navData);
    QMenu* viewMenu = menuBar()->addMenu(UiText(ui::kMenuView));
    viewMenu->addAction(toolbarAction);
    viewMenu->addAction(statusAction);
    viewMenu->addAction(sheet);
    // The dock's own toggle action, which follows the panel's visibility without UpdateCommandUi.
    viewMenu->addAction(legTable_->toggleViewAction());
    viewMenu->addSeparator();
    viewMenu->addMenu(CreateLanguageMenu(this));
    QMenu* help = menuBar()->addMenu(UiText(ui::kMenuHelp));
    help->addAction(about);
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolbar128"));
    toolBar_->setIconSize(QSize(19, 19));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);

    toolBar_->addAction(Action(kCmdSaveRoute));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(kCmdOpenSelectSheet));
    toolBar_->addSeparator();
    // Buttons follow the order of kLayerCommands.
    for (const LayerCommand& layer : kLayerCommands) {
        QAction* action = AddCommand(layer.id, layer.prompt);
        action->setIcon(ButtonIcon(layer.icon));
        action->setCheckable(true);
        // The captured reference stays valid: layer names an element of kLayerCommands, which has
        // static storage.
        connect(action, &QAction::triggered, this, [this, &layer] { OnToggleLayer(layer); });
        toolBar_->addAction(action);
    }
    QAction* clearQuery = AddCommand(kCmdClearQueriedAirway, ui::kCmdClearQuery);
    clearQuery->setIcon(ToolbarIcon(kCmdClearQueriedAirway));
    // Not checkable: clearing has no state for UpdateCommandUi to show.
    connect(clearQuery, &QAction::triggered, this, &CMainFrame::OnClearQueriedAirway);
    toolBar_->addAction(clearQuery);
    toolBar_->addSeparator();
    toolBar_->addAction(Action(kCmdFilePrint));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(kCmdAppAbout));

    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(bar);
        panes_[i] = pane;
        // Pane 0 stretches over the free space on the left; the others are permanent widgets on
        // the right.
        if (i == 0) {
            pane->setText(UiText(ui::kReady));
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            const int textWidth = pane->fontMetrics().horizontalAdvance(QString::fromUtf8(kPaneWidestTexts[i]));
            const int frame = pane->width() - pane->contentsRect().width();
            // The width is the larger of the table's width and the widest text plus the label's
            // frame and 6 pixels. A 110-pixel text with a 2-pixel frame gives max(100, 118) = 118.
            pane->setFixedWidth(std::max(kPaneWidths[i], textWidth + frame + 6));
            bar->addPermanentWidget(pane);
        }
    }
}

QLabel* CMainFrame::StatusPane(int pane) const
{
    // Panes outside 0 to 3 give null, which SetPaneText ignores.
    if (pane < 0 || pane >= static_cast<int>(panes_.size()))
        return nullptr;
    return panes_[static_cast<std::size_t>(pane)];
}

void CMainFrame::SetPaneText(int pane, const QString& text)
{
    if (QLabel* label = StatusPane(pane)) {
        label->setText(text);
        // repaint draws at once rather than on a later pass of the event loop, so the text shows
        // even while long work holds the loop.
        label->repaint();
    }
}

void CMainFrame::OnToggleLayer(const LayerCommand& layer)
{
    // ToggleFlag acts on the view-store flag that the member pointer selects. The redraw request
    // lets the map show the change, and UpdateCommandUi updates the button now instead of at the
    // next idle.
    ToggleFlag(view_->Store().view.*layer.flag);
    services_.RequestRedraw();
    UpdateCommandUi();
}

void CMainFrame::OnClearQueriedAirway()
{
    // This clears a flag on the plan, not on the view; the button has no checked state to update.
    view_->Store().plan.showQueriedAirway = 0;
    services_.RequestRedraw();
}

void CMainFrame::UpdateCommandUi()
{
    for (const LayerCommand& layer : kLayerCommands) {
        if (QAction* action = Action(layer.id))
            action->setChecked(view_->Store().view.*layer.flag != 0);
    }
    if (QAction* action = Action(kCmdViewToolbar))
        action->setChecked(toolBar_->isVisibleTo(this));
    if (QAction* action = Action(kCmdViewStatusBar))
        action->setChecked(statusBar()->isVisibleTo(this));
}

}  // namespace corvane
