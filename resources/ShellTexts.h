#pragma once

// Texts of the main frame: menus, toolbar prompts and tooltips, status bar,
// about box, file dialogs. UTF-8; the shell shows them through Qt.

#include <string_view>

#include "resources/TextMark.h"

namespace corvane::ui {

inline constexpr std::string_view kAppTitle = "Corvane";
inline constexpr std::string_view kFrameTitlePrefix = "Corvane v1.20 - ";

// Menu 128.
inline constexpr std::string_view kMenuFile = CORVANE_TR("Corvane", "파일(&F)");
inline constexpr std::string_view kMenuFileExit = CORVANE_TR("Corvane", "끝내기(&X)");
inline constexpr std::string_view kMenuFileSaveRoute = CORVANE_TR("Corvane", "경로저장");
inline constexpr std::string_view kMenuView = CORVANE_TR("Corvane", "보기(&V)");
inline constexpr std::string_view kMenuViewToolbar = CORVANE_TR("Corvane", "도구 모음(&T)");
inline constexpr std::string_view kMenuViewStatusBar = CORVANE_TR("Corvane", "상태 표시줄(&S)");
inline constexpr std::string_view kMenuViewSelectSheet = CORVANE_TR("Corvane", "공항선택박스");
inline constexpr std::string_view kMenuHelp = CORVANE_TR("Corvane", "도움말(&H)");
inline constexpr std::string_view kMenuHelpAbout = CORVANE_TR("Corvane", "Corvane 정보(&A)...");

// Command strings: the status-bar prompt, "\n", the tooltip.
inline constexpr std::string_view kCmdSelectSheet = CORVANE_TR("Corvane", "출발/도착 공항 및 경로설정 창을 엽니다.\n출발/도착/경로설정창");
inline constexpr std::string_view kCmdFixNames = CORVANE_TR("Corvane", "FIXNAME 보기/감추기를 합니다.\nFIX보기/감추기");
inline constexpr std::string_view kCmdRunways = CORVANE_TR("Corvane", "공항전체 활주로 및 ILS 보기/감추기\n활주로 및 ILS 보기/감추기");
inline constexpr std::string_view kCmdIcao = CORVANE_TR("Corvane", "ICAO 보기/감추기를 합니다.\nICAO 보기/감추기");
inline constexpr std::string_view kCmdClearQuery =
    CORVANE_TR("Corvane", "Fix를 클릭하여 조회한 경로를 지웁니다\nFix를 클릭하여 조회한 경로를 지움");
inline constexpr std::string_view kCmdNdb = CORVANE_TR("Corvane", "NDB주파수를 화면에 표시합니다.\nNDB주파수 보기/감추기");
inline constexpr std::string_view kCmdVor = CORVANE_TR("Corvane", "VOR주파수를 화면에 표시합니다.\nVOR주파수 보기/감추기");
inline constexpr std::string_view kCmdGrid = CORVANE_TR("Corvane", "위도/경도 선을 표시합니다.\n위도/경도 보기/감추기");
inline constexpr std::string_view kCmdAirways = CORVANE_TR("Corvane", "AirWay를 화면에 표시합니다.\nAirWay 보기/감추기");
inline constexpr std::string_view kCmdSaveRoute = CORVANE_TR("Corvane", "설정된 경로를 FMC 또는 비행계획 파일로 저장합니다.\n비행경로 저장");
inline constexpr std::string_view kCmdAbout = CORVANE_TR("Corvane", "프로그램 정보, 버전 번호, 저작권을 표시합니다.\n정보");
inline constexpr std::string_view kCmdExit = CORVANE_TR("Corvane", "문서를 저장할지를 묻고 응용 프로그램을 끝냅니다.\n끝내기");
inline constexpr std::string_view kCmdToolbar = CORVANE_TR("Corvane", "도구 모음을 표시하거나 숨깁니다.\n도구 모음 설정/해제");
inline constexpr std::string_view kCmdStatusBar = CORVANE_TR("Corvane", "상태 표시줄을 표시하거나 숨깁니다.\n상태 표시줄 설정/해제");

// The idle status-bar prompt.
inline constexpr std::string_view kReady = CORVANE_TR("Corvane", "준비");

// Command 57601: the file-open dialog.
inline constexpr std::string_view kOpenInitialName = "RKSS_LFPG";
inline constexpr std::string_view kOpenFilter = CORVANE_TR("Corvane", "PLN파일(*.PLN) | *.PLN |");

// About box, dialog 100.
inline constexpr std::string_view kAboutCaption = CORVANE_TR("Corvane", "Corvane 정보");
inline constexpr std::string_view kAboutVersion = CORVANE_TR("Corvane", "Corvane 버전 1.20");
inline constexpr std::string_view kAboutLine1 = CORVANE_TR("Corvane", "대부분의 데이터는 ");
inline constexpr std::string_view kAboutLine2 = CORVANE_TR("Corvane", "PMDG의 SIDSTARS와 NavData에 의존합니다.");
inline constexpr std::string_view kAboutLine3 = CORVANE_TR("Corvane", "AIRAC 버전에 따라 데이터값이 달라질 수 있습니다.");
inline constexpr std::string_view kAboutOk = CORVANE_TR("Corvane", "확인");
inline constexpr std::string_view kAboutFontFace = "MS 셸 대화 상자";

// The window framework's own messages of the document save and open.
inline constexpr std::string_view kSaveFailed = CORVANE_TR("Corvane", "파일을 저장하지 못했습니다.");
inline constexpr std::string_view kOpenFailed = CORVANE_TR("Corvane", "파일을 열 수 없습니다.");

// Opening a plan file: %1 is the line, %2 what is wrong there.
inline constexpr std::string_view kOpenNotAPlan =
    CORVANE_TR("Corvane", "비행계획 파일이 아니거나 손상된 파일입니다. %1번째 줄: %2");
// Above the list of what the navigation data and procedure files lack.
inline constexpr std::string_view kOpenUnmatched =
    CORVANE_TR("Corvane", "현재 항법 데이터나 절차 파일에 없는 다음 항목은 빼고 열었습니다:");
// A save over a file of another format; %1 is the format to be written.
inline constexpr std::string_view kReplaceOtherFormat =
    CORVANE_TR("Corvane", "이 파일은 다른 형식의 파일입니다. %1 형식으로 바꾸어 저장할까요?");

}  // namespace corvane::ui
