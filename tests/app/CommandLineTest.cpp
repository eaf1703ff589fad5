// Corvane's command line: what it reads, and the program answering --help,
// --version and a wrong line on the terminal without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace corvane {
namespace {

TEST(CommandLineTest, ReadsEachOption)
{
    // Each row gives the arguments and what should be read from them; when error is true, only the
    // presence of an error message is checked.
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<QString> workdir;
        std::optional<QString> language;
        bool help, version, error;
    };
    const QString program = QStringLiteral("Corvane");
    // The "--workdir=/w x" row keeps the space because the value arrives as one argument. "fr" is
    // refused rather than ignored. A bare positional argument such as plan.PLN is an error.
    const Case cases[] = {
        {"nothing", {program}, std::nullopt, std::nullopt, false, false, false},
        {"workdir", {program, "--workdir", "/w"}, QStringLiteral("/w"), std::nullopt, false, false, false},
        {"workdir=", {program, "--workdir=/w x"}, QStringLiteral("/w x"), std::nullopt, false, false, false},
        {"lang en", {program, "--lang", "en"}, std::nullopt, QStringLiteral("en"), false, false, false},
        {"lang ko", {program, "--lang=ko"}, std::nullopt, QStringLiteral("ko"), false, false, false},
        {"lang fr", {program, "--lang", "fr"}, std::nullopt, std::nullopt, false, false, true},
        {"help", {program, "--help"}, std::nullopt, std::nullopt, true, false, false},
        {"-h", {program, "-h"}, std::nullopt, std::nullopt, true, false, false},
        {"version", {program, "--version"}, std::nullopt, std::nullopt, false, true, false},
        {"-v", {program, "-v"}, std::nullopt, std::nullopt, false, true, false},
        {"unknown", {program, "--frobnicate"}, std::nullopt, std::nullopt, false, false, true},
        {"workdir without value", {program, "--workdir"}, std::nullopt, std::nullopt, false, false, true},
        {"empty workdir", {program, "--workdir", ""}, QString(), std::nullopt, false, false, true},
        {"stray argument", {program, "plan.PLN"}, std::nullopt, std::nullopt, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = ParseCommandLine(c.arguments);
        // An error is signalled only by a non-empty message; streaming it shows the message when
        // the expectation fails.
        EXPECT_EQ(!line.error.isEmpty(), c.error) << line.error.toStdString();
        // Rows expecting an error skip the field checks, so the QString() workdir in the "empty
        // workdir" row is never compared.
        if (c.error)
            continue;
        EXPECT_EQ(line.workdir, c.workdir);
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
    }
}

// A status of -1 means the pipe could not be opened or the program did not end by exiting.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// The built program with no display at all.
ProgramRun Program(const std::string& arguments)
{
    // Unsetting DISPLAY and WAYLAND_DISPLAY leaves the program no display. The quoted program path
    // is followed by unquoted arguments, so the shell splits "--lang fr" into two words. 2>&1
    // captures error output along with normal output.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LANG=C '" CORVANE_PROGRAM "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    // Reads in 4096-byte chunks until fread returns 0, appending only the n bytes actually read.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // A program killed by a signal has no exit status, so it is reported as -1 rather than a
    // misleading number.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(CommandLineTest, ProgramPrintsItsVersion)
{
    const ProgramRun run = Program("--version");
    EXPECT_EQ(run.status, 0);
    // The match is exact, so the output must be this single line and nothing else.
    EXPECT_EQ(run.out, "Corvane " CORVANE_VERSION "\n");
}

TEST(CommandLineTest, ProgramPrintsHelpNamingEveryOption)
{
    const ProgramRun run = Program("--help");
    EXPECT_EQ(run.status, 0);
    // "ko|en" and "DIR" check that the help shows the accepted languages and the workdir
    // placeholder, not just the option names.
    for (const char* option : {"--workdir", "--lang", "--help", "--version", "ko|en", "DIR"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option << " in " << run.out;
}

TEST(CommandLineTest, WrongLineIsReportedWithStatus2)
{
    // "--workdir" alone has no value. Every wrong line must end with status 2 and point the user
    // to "Corvane --help".
    for (const char* arguments : {"--frobnicate", "--lang fr", "--workdir", "stray"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("Corvane --help"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace corvane
