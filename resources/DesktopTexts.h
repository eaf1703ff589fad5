#pragma once

// Texts of what the desktop program does beyond the described window:
// starting from the menu, choosing the navigation data, the language.
// UTF-8, Korean as the program's own language; shown through UiText.

#include <string_view>

#include "resources/TextMark.h"

namespace corvane::ui {

// Menu start without a sample world to copy. Arguments: the pilot's folder,
// the folder the sample was looked for in.
inline constexpr std::string_view kNoSampleWorld =
    CORVANE_TR("Corvane", "설치된 예제 데이터를 찾지 못했습니다: %2\n"
    "%1 폴더에 Corvane.ini와 worldmap.txt를 두거나 --workdir 옵션으로 작업 폴더를 지정하십시오.");
// Argument: what went wrong.
inline constexpr std::string_view kUserFolderFailed = CORVANE_TR("Corvane", "작업 폴더를 준비하지 못했습니다: %1");
// Argument: the folder.
inline constexpr std::string_view kWorkdirMissing = CORVANE_TR("Corvane", "작업 폴더가 없습니다: %1");

// The 파일 menu's choice of the navigation data: status-bar prompt, "\n",
// tooltip, and the menu item.
inline constexpr std::string_view kCmdNavData =
    CORVANE_TR("Corvane", "항법 데이터(NavData)와 절차(SIDSTARS) 폴더를 선택합니다.\n항법 데이터 폴더 선택");
inline constexpr std::string_view kMenuFileNavData = CORVANE_TR("Corvane", "항법 데이터 폴더 선택(&D)...");

// Its dialog.
inline constexpr std::string_view kNavDataCaption = CORVANE_TR("Corvane", "항법 데이터 폴더");
inline constexpr std::string_view kNavDataFolderLabel =
    CORVANE_TR("Corvane", "NavData 폴더 (airports.dat, wpNavRTE.txt, wpNavAID.txt, wpNavAPT.txt, fmc_ident.txt):");
inline constexpr std::string_view kSidStarsFolderLabel = CORVANE_TR("Corvane", "SIDSTARS 폴더 (공항별 절차 파일 ICAO.txt):");
inline constexpr std::string_view kBrowse = CORVANE_TR("Corvane", "찾아보기...");
inline constexpr std::string_view kNavDataApplyNote =
    CORVANE_TR("Corvane", "확인을 누르면 작업 폴더의 Corvane.ini에 저장하고 새 데이터로 지도를 다시 엽니다.\n"
    "지금까지 설정한 공항과 경로는 지워집니다.");
// Followed by one missing path a line.
inline constexpr std::string_view kDataFilesMissing = CORVANE_TR("Corvane", "다음 파일 또는 폴더가 없습니다:");
// Argument: the folder.
inline constexpr std::string_view kFolderNotNameable = CORVANE_TR("Corvane", "Corvane.ini에 적을 수 없는 폴더 이름입니다: %1");
// Arguments: the file, the system's reason.
inline constexpr std::string_view kIniNotSaved = CORVANE_TR("Corvane", "%1 파일을 저장하지 못했습니다: %2");
inline constexpr std::string_view kCacheNotRemoved = CORVANE_TR("Corvane", "%1 파일을 지우지 못했습니다: %2");

// The command line (Corvane --help and its complaints). Arguments: the
// value given.
inline constexpr std::string_view kHelpDescription = CORVANE_TR(
    "Corvane", "비행계획 작성기: PMDG 항법 데이터의 지도에서 경로를 설정하고 FMC 또는 시뮬레이터용 파일로 저장합니다.");
inline constexpr std::string_view kHelpWorkdir = CORVANE_TR(
    "Corvane", "Corvane.ini와 worldmap.txt가 있는 작업 폴더 DIR에서 시작합니다 (기본: 현재 폴더에 Corvane.ini가 "
               "있으면 현재 폴더, 없으면 $XDG_DATA_HOME/corvane 사용자 폴더).");
inline constexpr std::string_view kHelpLang =
    CORVANE_TR("Corvane", "화면 언어: ko (한국어) 또는 en (영어). 기본값은 시스템 언어입니다.");
inline constexpr std::string_view kArgumentUnexpected = CORVANE_TR("Corvane", "알 수 없는 인수입니다: '%1'");
inline constexpr std::string_view kWorkdirEmpty = CORVANE_TR("Corvane", "--workdir 옵션에는 폴더가 필요합니다.");
inline constexpr std::string_view kTryHelp = CORVANE_TR("Corvane", "자세한 내용은 'Corvane --help'를 보십시오.");
inline constexpr std::string_view kLangUnknown = CORVANE_TR("Corvane", "--lang 옵션은 ko 또는 en입니다: '%1'");

// The 보기 menu's language choice. Each language is named in its own
// language, and Korean is named in English in the English program.
inline constexpr std::string_view kMenuViewLanguage = CORVANE_TR("Corvane", "언어(&L)");
inline constexpr std::string_view kLanguageKorean = CORVANE_TR("Corvane", "한국어");
inline constexpr std::string_view kLanguageEnglish = "English";
inline constexpr std::string_view kLanguageAtNextStart = CORVANE_TR("Corvane", "선택한 언어는 Corvane을 다시 시작하면 적용됩니다.");

}  // namespace corvane::ui
