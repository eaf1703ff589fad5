#pragma once

// Texts of the main frame: menus, toolbar prompts and tooltips, status bar,
// about box, file dialogs. UTF-8; the shell shows them through Qt.

#include <string_view>

namespace corvane::ui {

inline constexpr std::string_view kAppTitle = "Corvane";
inline constexpr std::string_view kFrameTitlePrefix = "Corvane v1.20 - ";

// Menu 128.
inline constexpr std::string_view kMenuFile = "파일(&F)";
inline constexpr std::string_view kMenuFileExit = "끝내기(&X)";
inline constexpr std::string_view kMenuFileSaveRoute = "경로저장";
inline constexpr std::string_view kMenuView = "보기(&V)";
inline constexpr std::string_view kMenuViewToolbar = "도구 모음(&T)";
inline constexpr std::string_view kMenuViewStatusBar = "상태 표시줄(&S)";
inline constexpr std::string_view kMenuViewSelectSheet = "공항선택박스";
inline constexpr std::string_view kMenuHelp = "도움말(&H)";
inline constexpr std::string_view kMenuHelpAbout = "Corvane 정보(&A)...";

// Command strings: the status-bar prompt, "\n", the tooltip.
inline constexpr std::string_view kCmdSelectSheet = "출발/도착 공항 및 경로설정 창을 엽니다.\n출발/도착/경로설정창";
inline constexpr std::string_view kCmdFixNames = "FIXNAME 보기/감추기를 합니다.\nFIX보기/감추기";
inline constexpr std::string_view kCmdRunways = "공항전체 활주로 및 ILS 보기/감추기\n활주로 및 ILS 보기/감추기";
inline constexpr std::string_view kCmdIcao = "ICAO 보기/감추기를 합니다.\nICAO 보기/감추기";
inline constexpr std::string_view kCmdClearQuery =
    "Fix를 클릭하여 조회한 경로를 지웁니다\nFix를 클릭하여 조회한 경로를 지움";
inline constexpr std::string_view kCmdNdb = "NDB주파수를 화면에 표시합니다.\nNDB주파수 보기/감추기";
inline constexpr std::string_view kCmdVor = "VOR주파수를 화면에 표시합니다.\nVOR주파수 보기/감추기";
inline constexpr std::string_view kCmdGrid = "위도/경도 선을 표시합니다.\n위도/경도 보기/감추기";
inline constexpr std::string_view kCmdAirways = "AirWay를 화면에 표시합니다.\nAirWay 보기/감추기";
inline constexpr std::string_view kCmdSaveRoute = "설정된 경로를 FMC 또는 비행계획 파일로 저장합니다.\n비행경로 저장";
inline constexpr std::string_view kCmdAbout = "프로그램 정보, 버전 번호, 저작권을 표시합니다.\n정보";
inline constexpr std::string_view kCmdExit = "문서를 저장할지를 묻고 응용 프로그램을 끝냅니다.\n끝내기";
inline constexpr std::string_view kCmdToolbar = "도구 모음을 표시하거나 숨깁니다.\n도구 모음 설정/해제";
inline constexpr std::string_view kCmdStatusBar = "상태 표시줄을 표시하거나 숨깁니다.\n상태 표시줄 설정/해제";

// The idle status-bar prompt.
inline constexpr std::string_view kReady = "준비";

// Command 57601: the file-open dialog.
inline constexpr std::string_view kOpenInitialName = "RKSS_LFPG";
inline constexpr std::string_view kOpenFilter = "PLN파일(*.PLN) | *.PLN |";

// About box, dialog 100.
inline constexpr std::string_view kAboutCaption = "Corvane 정보";
inline constexpr std::string_view kAboutVersion = "Corvane 버전 1.20";
inline constexpr std::string_view kAboutLine1 = "대부분의 데이터는 ";
inline constexpr std::string_view kAboutLine2 = "PMDG의 SIDSTARS와 NavData에 의존합니다.";
inline constexpr std::string_view kAboutLine3 = "AIRAC 버전에 따라 데이터값이 달라질 수 있습니다.";
inline constexpr std::string_view kAboutOk = "확인";
inline constexpr std::string_view kAboutFontFace = "MS 셸 대화 상자";

// The window framework's own messages of the document save and open.
inline constexpr std::string_view kSaveFailed = "파일을 저장하지 못했습니다.";
inline constexpr std::string_view kOpenFailed = "파일을 열 수 없습니다.";

}  // namespace corvane::ui
