#pragma once

// The texts of the selection sheet and its three pages, exactly as the
// program has always spelled them (UTF-8 here; the widgets show them as
// they are).

#include <string_view>

#include "resources/TextMark.h"

namespace corvane::ui {

inline constexpr std::string_view kSheetCaption = CORVANE_TR("Corvane", "공항설정창");
inline constexpr std::string_view kDepartureCaption = CORVANE_TR("Corvane", "출발공항");
inline constexpr std::string_view kArrivalCaption = CORVANE_TR("Corvane", "도착공항");
inline constexpr std::string_view kRouteCaption = CORVANE_TR("Corvane", "경로설정");

// Dialogs 106 and 134.
inline constexpr std::string_view kLabelIcao = "ICAO";
inline constexpr std::string_view kLabelRunway = CORVANE_TR("Corvane", "활주로");
inline constexpr std::string_view kLabelSids = "SIDS";
inline constexpr std::string_view kLabelStar = "STAR";
inline constexpr std::string_view kLabelTransition = "TRANSITION";

// Dialog 135.
inline constexpr std::string_view kGroupAirwayQuery = CORVANE_TR("Corvane", "경로조회");
inline constexpr std::string_view kClearQueriedAirway = CORVANE_TR("Corvane", "조회경로지움");
inline constexpr std::string_view kGroupRouteInput = CORVANE_TR("Corvane", "경로입력");
inline constexpr std::string_view kGroupPlnSettings = CORVANE_TR("Corvane", "PLN 저장 설정");
inline constexpr std::string_view kGroupPlanType = CORVANE_TR("Corvane", "비행계획타입");
inline constexpr std::string_view kPlanTypeVfr = "VFR";
inline constexpr std::string_view kPlanTypeIfr = "IFR";
inline constexpr std::string_view kLabelCruiseAltitude = CORVANE_TR("Corvane", "순항고도");
inline constexpr std::string_view kRouteFinderSource = CORVANE_TR("Corvane", "온라인 경로 검색기 에서 ");
inline constexpr std::string_view kRoutePasteHint = CORVANE_TR("Corvane", "경로를 긁어다가 붙여넣기 가능합니다.");

// "경로 찾기" and what the route page says when it finds no route.
inline constexpr std::string_view kFindRoute = CORVANE_TR("Corvane", "경로 찾기");
inline constexpr std::string_view kFindRouteNoDeparture = CORVANE_TR("Corvane", "경로를 찾으려면 먼저 출발공항을 설정하십시오.");
inline constexpr std::string_view kFindRouteNoArrival = CORVANE_TR("Corvane", "경로를 찾으려면 먼저 도착공항을 설정하십시오.");
inline constexpr std::string_view kFindRouteNoFixNearStart =
    CORVANE_TR("Corvane", "출발점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.");
inline constexpr std::string_view kFindRouteNoFixNearEnd =
    CORVANE_TR("Corvane", "도착점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.");
inline constexpr std::string_view kFindRouteNoConnection =
    CORVANE_TR("Corvane", "출발점과 도착점을 잇는 항로가 없어 경로를 찾지 못했습니다.");
inline constexpr std::string_view kFindRouteTooLong =
    CORVANE_TR("Corvane", "찾은 경로가 100단어 또는 500점을 넘어 경로 입력에 쓸 수 없습니다.");

// What the route page says about a route it could not expand whole.
inline constexpr std::string_view kSegmentsNotFound = CORVANE_TR("Corvane", "항로에서 입구 FIX를 찾지 못해 빠진 구간:");
// printf formats with the count.
inline constexpr const char* kTokensIgnoredFormat = CORVANE_TR("Corvane", "경로는 100단어까지 받습니다. 나머지 %zu단어는 빠졌습니다.");
inline constexpr const char* kPointsDroppedFormat = CORVANE_TR("Corvane", "경로점은 500개까지 받습니다. %zu개는 빠졌습니다.");

}  // namespace corvane::ui
