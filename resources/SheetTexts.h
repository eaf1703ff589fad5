#pragma once

// The texts of the selection sheet and its three pages, exactly as the
// program has always spelled them (UTF-8 here; the widgets show them as
// they are).

#include <string_view>

namespace corvane::ui {

inline constexpr std::string_view kSheetCaption = "공항설정창";
inline constexpr std::string_view kDepartureCaption = "출발공항";
inline constexpr std::string_view kArrivalCaption = "도착공항";
inline constexpr std::string_view kRouteCaption = "경로설정";

// Dialogs 106 and 134.
inline constexpr std::string_view kLabelIcao = "ICAO";
inline constexpr std::string_view kLabelRunway = "활주로";
inline constexpr std::string_view kLabelSids = "SIDS";
inline constexpr std::string_view kLabelStar = "STAR";
inline constexpr std::string_view kLabelTransition = "TRANSITION";

// Dialog 135.
inline constexpr std::string_view kGroupAirwayQuery = "경로조회";
inline constexpr std::string_view kClearQueriedAirway = "조회경로지움";
inline constexpr std::string_view kGroupRouteInput = "경로입력";
inline constexpr std::string_view kGroupPlnSettings = "PLN 저장 설정";
inline constexpr std::string_view kGroupPlanType = "비행계획타입";
inline constexpr std::string_view kPlanTypeVfr = "VFR";
inline constexpr std::string_view kPlanTypeIfr = "IFR";
inline constexpr std::string_view kLabelCruiseAltitude = "순항고도";
inline constexpr std::string_view kRouteFinderSource = "온라인 경로 검색기 에서 ";
inline constexpr std::string_view kRoutePasteHint = "경로를 긁어다가 붙여넣기 가능합니다.";

// "경로 찾기" and what the route page says when it finds no route.
inline constexpr std::string_view kFindRoute = "경로 찾기";
inline constexpr std::string_view kFindRouteNoDeparture = "경로를 찾으려면 먼저 출발공항을 설정하십시오.";
inline constexpr std::string_view kFindRouteNoArrival = "경로를 찾으려면 먼저 도착공항을 설정하십시오.";
inline constexpr std::string_view kFindRouteNoFixNearStart =
    "출발점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.";
inline constexpr std::string_view kFindRouteNoFixNearEnd =
    "도착점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.";
inline constexpr std::string_view kFindRouteNoConnection =
    "출발점과 도착점을 잇는 항로가 없어 경로를 찾지 못했습니다.";
inline constexpr std::string_view kFindRouteTooLong =
    "찾은 경로가 100단어 또는 500점을 넘어 경로 입력에 쓸 수 없습니다.";

// What the route page says about a route it could not expand whole.
inline constexpr std::string_view kSegmentsNotFound = "항로에서 입구 FIX를 찾지 못해 빠진 구간:";
// printf formats with the count.
inline constexpr const char* kTokensIgnoredFormat = "경로는 100단어까지 받습니다. 나머지 %zu단어는 빠졌습니다.";
inline constexpr const char* kPointsDroppedFormat = "경로점은 500개까지 받습니다. %zu개는 빠졌습니다.";

}  // namespace corvane::ui
