#pragma once

// Runs a built command-line tool through the shell, as a user's script
// would, from a test's temporary folder.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace corvane::testing {

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One word for sh, whatever bytes it holds.
inline std::string ShellQuoted(const std::string& arg)
{
    std::string out = "'";
    for (const char c : arg) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

struct ToolRun {
    int status = -1;  // the exit status, -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// `tool` with the arguments of every list in turn, run with `dir` as its
// current directory; standard output and error are caught in files there.
inline ToolRun RunTool(const TempDir& dir, const std::string& tool,
                       std::initializer_list<const std::vector<std::string>*> argumentLists)
{
    std::string command = "cd " + ShellQuoted(dir.str()) + " && " + ShellQuoted(tool);
    for (const std::vector<std::string>* list : argumentLists)
        for (const std::string& arg : *list)
            command += " " + ShellQuoted(arg);
    command += " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = dir.Read("stdout.txt");
    run.err = dir.Read("stderr.txt");
    return run;
}

}  // namespace corvane::testing
