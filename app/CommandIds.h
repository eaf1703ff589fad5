#pragma once

namespace corvane {

// The program's command numbers, as its menu, toolbar and accelerators
// address them.
enum CommandId : int {
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileSave = 57603,
    kCmdSaveRoute = 57604,  // takes the place of the framework's save-as
    kCmdFilePrint = 57607,
    kCmdAppAbout = 57664,
    kCmdAppExit = 57665,
    kCmdViewToolbar = 59392,
    kCmdViewStatusBar = 59393,
    kCmdOpenSelectSheet = 32773,
    kCmdToggleFixNames = 32777,
    kCmdToggleRunways = 32778,
    kCmdToggleIcaoCodes = 32779,
    kCmdClearQueriedAirway = 32780,
    kCmdToggleNdbFrequencies = 32781,
    kCmdToggleVorFrequencies = 32782,
    kCmdToggleGrid = 32783,
    kCmdToggleAirways = 32784,
    // Beyond the original resources: the choice of the navigation data.
    kCmdChooseNavData = 32790,
};

}  // namespace corvane
