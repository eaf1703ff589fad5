#pragma once

// Texts of the leg table panel, the print command and the kneeboard. UTF-8;
// the desktop shows them through Qt.

#include <string_view>

namespace corvane::ui {

inline constexpr std::string_view kLegTableTitle = "비행계획표";
inline constexpr std::string_view kGroundSpeed = "대지속도";
inline constexpr std::string_view kKnots = " kt";
inline constexpr std::string_view kLegTotalDistance = "총거리";
inline constexpr std::string_view kLegTotalTime = "소요시간";
inline constexpr std::string_view kLegDirect = "직선거리";
inline constexpr std::string_view kLegRatio = "비율";

// The print command replaces the placeholder that said printing was not
// built; prompt, then tooltip.
inline constexpr std::string_view kCmdPrintPlan = "비행계획표와 경로 그림을 한 장으로 인쇄합니다.\n비행계획 인쇄";
inline constexpr std::string_view kMenuFilePrint = "인쇄(&P)...";
inline constexpr std::string_view kPrintPreviewTitle = "인쇄 미리 보기";
inline constexpr std::string_view kSavePdf = "PDF로 저장";
inline constexpr std::string_view kPdfFilter = "PDF 파일 (*.pdf)";
inline constexpr std::string_view kPdfNotWritten = "PDF 파일을 쓰지 못했습니다.";

// Kneeboard header.
inline constexpr std::string_view kKneeboardTitle = "Corvane 비행계획";
inline constexpr std::string_view kKneeDeparture = "출발";
inline constexpr std::string_view kKneeArrival = "도착";
inline constexpr std::string_view kKneeRunway = "활주로";
inline constexpr std::string_view kKneeApproach = "접근";
inline constexpr std::string_view kKneeRoute = "경로";
inline constexpr std::string_view kKneePlanType = "계획";
inline constexpr std::string_view kKneeCruise = "순항고도";
inline constexpr std::string_view kKneeNothingChosen = "선택된 계획이 없습니다.";

}  // namespace corvane::ui
