// The plan tool's command line: arguments from the fuzzed bytes, cut at
// NUL bytes, parsed as main() parses them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "tools/plan/PlanOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args = corvane::fuzz::SplitAtNul(data, size, 40);
    args.insert(args.begin(), "corvane-plan");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto parsed = corvane::plan::ParseArguments(static_cast<int>(args.size()), argv.data());
    if (parsed.options.help)
        (void)corvane::plan::HelpText();
    return 0;
}
