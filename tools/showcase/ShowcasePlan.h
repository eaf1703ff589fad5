#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "pages/PageContext.h"

namespace corvane::showcase {

// The choices of a plan, in the legacy code page, in the order a pilot
// makes them on the three pages. An empty choice is left unmade.
struct PlanChoices {
    std::string departure = "RKSI";
    std::string runway = "15L";
    std::string sid = "OLMIK1S";
    std::string sidTransition = "KAMSO";
    std::string route = "KAMSO Y711 SAKUN Y722 HAMAZ";
    std::string arrival = "RJTT";
    std::string approach = "ILS34L";
    std::string approachTransition = "UMIBE";
    std::string star = "KAIRI1A";
    std::string starTransition = "HAMAZ";
};

// Exit statuses, as the plan tool uses them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;  // an airport was not found, or a picture not written
inline constexpr int kExitUsage = 2;   // a wrong command line, or a choice no list offers

// Makes the plan with the departure, arrival and route pages, calling their
// handlers as the selection sheet does when the pilot types and clicks.
// Returns kExitSuccess, or the status to end with after the message in err.
int MakePlan(const PlanChoices& choices, PageContext context, std::ostream& err);

}  // namespace corvane::showcase
