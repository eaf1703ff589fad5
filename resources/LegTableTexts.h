/*
 * Each constant is a compile-time string_view passed through CORVANE_TR under the one context
 * "Corvane", and nothing in the file formats, joins or counts them, so every text stands alone.
 */
#pragma once

// Texts of the leg table panel, the print command and the kneeboard. UTF-8;
// the desktop shows them through Qt.

#include <string_view>

#include "resources/TextMark.h"

namespace corvane::ui {

inline constexpr std::string_view kLegTableTitle = CORVANE_TR("Corvane", "비행계획표");
inline constexpr std::string_view kGroundSpeed = CORVANE_TR("Corvane", "대지속도");
// The unit keeps its own leading blank so that it can follow a number directly, and a translation
// should keep that blank.
inline constexpr std::string_view kKnots = CORVANE_TR("Corvane", " kt");
inline constexpr std::string_view kLegTotalDistance = CORVANE_TR("Corvane", "총거리");
inline constexpr std::string_view kLegTotalTime = CORVANE_TR("Corvane", "소요시간");
inline constexpr std::string_view kLegDirect = CORVANE_TR("Corvane", "직선거리");
inline constexpr std::string_view kLegRatio = CORVANE_TR("Corvane", "비율");

// The print command replaces the placeholder that said printing was not
// built; prompt, then tooltip.
inline constexpr std::string_view kCmdPrintPlan = CORVANE_TR("Corvane", "비행계획표와 경로 그림을 한 장으로 인쇄합니다.\n비행계획 인쇄");
// The (&P) part marks P as the menu item's keyboard mnemonic, in the same way as the other menu
// texts.
inline constexpr std::string_view kMenuFilePrint = CORVANE_TR("Corvane", "인쇄(&P)...");
inline constexpr std::string_view kPrintPreviewTitle = CORVANE_TR("Corvane", "인쇄 미리 보기");
inline constexpr std::string_view kSavePdf = CORVANE_TR("Corvane", "PDF로 저장");
// Qt takes the pattern in parentheses as the file filter, so a translation must keep (*.pdf)
// exactly as it is.
inline constexpr std::string_view kPdfFilter = CORVANE_TR("Corvane", "PDF 파일 (*.pdf)");
inline constexpr std::string_view kPdfNotWritten = CORVANE_TR("Corvane", "PDF 파일을 쓰지 못했습니다.");

// Kneeboard header.
inline constexpr std::string_view kKneeboardTitle = CORVANE_TR("Corvane", "Corvane 비행계획");
// These are the field labels of the kneeboard header, each one a single word.
inline constexpr std::string_view kKneeDeparture = CORVANE_TR("Corvane", "출발");
inline constexpr std::string_view kKneeArrival = CORVANE_TR("Corvane", "도착");
inline constexpr std::string_view kKneeRunway = CORVANE_TR("Corvane", "활주로");
inline constexpr std::string_view kKneeApproach = CORVANE_TR("Corvane", "접근");
inline constexpr std::string_view kKneeRoute = CORVANE_TR("Corvane", "경로");
inline constexpr std::string_view kKneePlanType = CORVANE_TR("Corvane", "계획");
inline constexpr std::string_view kKneeCruise = CORVANE_TR("Corvane", "순항고도");
inline constexpr std::string_view kKneeNothingChosen = CORVANE_TR("Corvane", "선택된 계획이 없습니다.");

}  // namespace corvane::ui
