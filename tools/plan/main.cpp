// corvane-plan: makes and saves a flight plan without a window, driving the
// same page logic and file writers as the desktop program.

#include <iostream>

#include "PlanOptions.h"
#include "PlanRun.h"

int main(int argc, char** argv)
{
    using namespace corvane::plan;
    const ParseResult parsed = ParseArguments(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "corvane-plan: " << parsed.error << "\n"
                  << "Try 'corvane-plan --help' for more information.\n";
        return kExitUsage;
    }
    const int status = RunPlanTool(parsed.options, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
