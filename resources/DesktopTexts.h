#pragma once

// Texts of what the desktop program does beyond the described window:
// starting from the menu, choosing the navigation data, the language.
// UTF-8, Korean as the program's own language; shown through UiText.

#include <string_view>

namespace corvane::ui {

// Menu start without a sample world to copy. Arguments: the pilot's folder,
// the folder the sample was looked for in.
inline constexpr std::string_view kNoSampleWorld =
    "설치된 예제 데이터를 찾지 못했습니다: %2\n"
    "%1 폴더에 Corvane.ini와 worldmap.txt를 두거나 --workdir 옵션으로 작업 폴더를 지정하십시오.";
// Argument: what went wrong.
inline constexpr std::string_view kUserFolderFailed = "작업 폴더를 준비하지 못했습니다: %1";
// Argument: the folder.
inline constexpr std::string_view kWorkdirMissing = "작업 폴더가 없습니다: %1";

// The 파일 menu's choice of the navigation data: status-bar prompt, "\n",
// tooltip, and the menu item.
inline constexpr std::string_view kCmdNavData =
    "항법 데이터(NavData)와 절차(SIDSTARS) 폴더를 선택합니다.\n항법 데이터 폴더 선택";
inline constexpr std::string_view kMenuFileNavData = "항법 데이터 폴더 선택(&D)...";

// Its dialog.
inline constexpr std::string_view kNavDataCaption = "항법 데이터 폴더";
inline constexpr std::string_view kNavDataFolderLabel =
    "NavData 폴더 (airports.dat, wpNavRTE.txt, wpNavAID.txt, wpNavAPT.txt, fmc_ident.txt):";
inline constexpr std::string_view kSidStarsFolderLabel = "SIDSTARS 폴더 (공항별 절차 파일 ICAO.txt):";
inline constexpr std::string_view kBrowse = "찾아보기...";
inline constexpr std::string_view kNavDataApplyNote =
    "확인을 누르면 작업 폴더의 Corvane.ini에 저장하고 새 데이터로 지도를 다시 엽니다.\n"
    "지금까지 설정한 공항과 경로는 지워집니다.";
// Followed by one missing path a line.
inline constexpr std::string_view kDataFilesMissing = "다음 파일 또는 폴더가 없습니다:";
// Argument: the folder.
inline constexpr std::string_view kFolderNotNameable = "Corvane.ini에 적을 수 없는 폴더 이름입니다: %1";
// Arguments: the file, the system's reason.
inline constexpr std::string_view kIniNotSaved = "%1 파일을 저장하지 못했습니다: %2";
inline constexpr std::string_view kCacheNotRemoved = "%1 파일을 지우지 못했습니다: %2";

// The 보기 menu's language choice. Each language is named in its own
// language, and Korean is named in English in the English program.
inline constexpr std::string_view kMenuViewLanguage = "언어(&L)";
inline constexpr std::string_view kLanguageKorean = "한국어";
inline constexpr std::string_view kLanguageEnglish = "English";
inline constexpr std::string_view kLanguageAtNextStart = "선택한 언어는 Corvane을 다시 시작하면 적용됩니다.";

}  // namespace corvane::ui
