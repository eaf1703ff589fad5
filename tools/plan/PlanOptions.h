#pragma once

#include <optional>
#include <string>

namespace corvane::plan {

// What the command line asks for. Texts that reach the page logic (codes,
// procedure names, route, altitude) are already in the legacy code page;
// the two paths stay as typed, for the file system.
struct PlanOptions {
    std::string workdir = ".";
    // A plan file to start from; the choices given beside it override it.
    std::optional<std::string> open;
    std::optional<std::string> departure;
    std::optional<std::string> runway;
    std::optional<std::string> sid;
    std::optional<std::string> sidTransition;
    std::optional<std::string> arrival;
    std::optional<std::string> approach;
    std::optional<std::string> approachTransition;
    std::optional<std::string> star;
    std::optional<std::string> starTransition;
    std::optional<std::string> route;
    bool findRoute = false;  // the route page's "경로 찾기" instead of --route
    std::optional<int> planTypeIndex;  // 0 = VFR, 1 = IFR
    std::optional<std::string> cruiseAltitude;
    std::optional<int> formatTypeIndex;  // file type of the save dialog, 1 to 4
    std::optional<std::string> output;
    bool list = false;
    // The leg table on standard output: "text", "csv" or "json"; none
    // when not asked for.
    std::optional<std::string> legsFormat;
    std::optional<double> groundSpeed;  // knots
    std::optional<double> legsYear;     // decimal year of the magnetic variation
    bool help = false;
    bool version = false;
};

struct ParseResult {
    PlanOptions options;
    std::string error;  // empty when the command line is usable
};

ParseResult ParseArguments(int argc, char** argv);

std::string HelpText();

}  // namespace corvane::plan
