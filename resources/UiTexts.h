#pragma once

// Every text the program shows or writes of its own, exactly as the
// program has always spelled them. Kept in UTF-8 here; the core converts
// them to the legacy code page with Utf8ToCp949 where it mixes them with
// data bytes.

#include <string_view>

#include "resources/TextMark.h"

namespace corvane::ui {

// Start-up and data loading.
inline constexpr std::string_view kIniMissingSuffix = CORVANE_TR("Corvane", " 파일이 존재하지 않습니다.!!");
inline constexpr std::string_view kDataFileMissingSuffix = CORVANE_TR("Corvane", "파일이 없습니다!!");
// A configuration that was read but named no navigation data folder (empty,
// another encoding, lines not ended by LF): shown before the missing
// airports.dat message, after the configuration's path.
inline constexpr std::string_view kIniWithoutDataFolderSuffix =
    CORVANE_TR("Corvane", " 파일에서 [PATH] NavData 항목을 읽을 수 없습니다.");
// Corvane.dat could not be written; followed by the path and the reason.
inline constexpr std::string_view kCacheWriteFailed = CORVANE_TR("Corvane", "Corvane.dat 파일을 저장하지 못했습니다.");
inline constexpr std::string_view kNoIdentification = CORVANE_TR("Corvane", "버젼 정보가 없음");
inline constexpr std::string_view kCacheMissing = CORVANE_TR("Corvane", "Airports.dat 파일이 존재하지 않아 새로 생성합니다.");
inline constexpr std::string_view kCacheOutdated =
    CORVANE_TR("Corvane", "AIRAC 버전 정보가 일치하지 않아 Corvane.dat 파일을 새로 생성합니다.");

// Procedure files: "%s.txt 파일이 존재하지 않습니다!!" with the ICAO code.
inline constexpr std::string_view kProcedureFileMissingSuffix = CORVANE_TR("Corvane", ".txt 파일이 존재하지 않습니다!!");

// Pages.
inline constexpr std::string_view kNoMatchingAirport = CORVANE_TR("Corvane", "일치하는 항목이 없습니다.");
inline constexpr std::string_view kFind = CORVANE_TR("Corvane", "찾기");
inline constexpr std::string_view kConfirm = CORVANE_TR("Corvane", "확인");

// Save command.
inline constexpr std::string_view kNoDepartureAirport = CORVANE_TR("Corvane", "출발공항 설정을 하지 않았습니다.");
inline constexpr std::string_view kNoArrivalAirport = CORVANE_TR("Corvane", "도착공항 설정을 하지 않았습니다.");
// The dialog's file types are the rows of the plan-format table
// (export/PlanFormats.cpp), each with its description.
inline constexpr std::string_view kSaveDefaultExtension = CORVANE_TR("Corvane", "PLN파일(*.PLN)");

// Status bar panes 1 to 3 (printf formats).
inline constexpr const char* kLatitudeFormat = CORVANE_TR("Corvane", "위도 : %3.6f");
inline constexpr const char* kLongitudeFormat = CORVANE_TR("Corvane", "경도 : %3.6f");
inline constexpr const char* kZoomFormat = CORVANE_TR("Corvane", "비율 : x%d");

}  // namespace corvane::ui
