#pragma once

#include <iosfwd>

#include "PlanOptions.h"

namespace corvane::plan {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailed = 1,     // an airport not found, the file not written
    kExitUsage = 2,      // a wrong command line or a choice no list offers
};

// Runs the whole program for parsed options: help, listing or a saved plan.
// Returns the process exit status.
int RunPlanTool(const PlanOptions& options, std::ostream& out, std::ostream& err);

}  // namespace corvane::plan
