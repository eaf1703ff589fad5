#pragma once

#include <string>
#include <vector>

#include "export/PlanReaders.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/RoutePage.h"

namespace corvane {

// Opens read choices as the pilot would make them: searches both airports,
// selects runway, SID and transition, approach and transition, STAR and
// transition by name where the airport's procedure file offers them, then
// rebuilds and expands the route text. Returns what could not be matched
// (one line each, English), the rest being opened all the same.
std::vector<std::string> ApplyPlanChoices(const PlanChoices& choices, DeparturePage& departure, ArrivalPage& arrival,
                                          RoutePage& route);

}  // namespace corvane
