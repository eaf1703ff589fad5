// corvane-plan --legs on the bundled sample world: the leg table of the
// README's plans lists exactly the waypoints of the flight-plan file the
// same run saves, and asking for the table changes no byte of that file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ToolRunner.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Adds the empty last field that getline drops: "a,b," gives {"a", "b", ""}, while an empty line
// gives no fields at all.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// Drops a trailing CR, so the lines of a CRLF file such as the saved PLN compare with the tool's
// LF output.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One plan of the README: its name becomes the test's name, its choices are the tool's arguments,
// and rows is the number of leg rows expected below the header.
struct ReadmePlan {
    const char* name;
    std::vector<std::string> choices;
    std::size_t rows;
};

// Lets gtest show a failing parameter by its plan name instead of its raw bytes.
void PrintTo(const ReadmePlan& plan, std::ostream* out) { *out << plan.name; }

class PlanLegs : public ::testing::TestWithParam<ReadmePlan> {
protected:
    // Runs once for the whole suite, so every test and every plan shares this single copy of the
    // sample data.
    static void SetUpTestSuite()
    {
        world = std::make_unique<testing::TempDir>();
        fs::copy(fs::path(CORVANE_SOURCE_DIR) / "data" / "sample", world->path() / "world",
                 fs::copy_options::recursive);
        // Corvane.dat is removed from the copy, so the tool does not start from a copy of that
        // file that the sample folder may hold.
        fs::remove(world->path() / "world" / "Corvane.dat");
    }
    static void TearDownTestSuite() { world.reset(); }

    static testing::ToolRun Tool(const std::vector<std::string>& args)
    {
        // Each run puts "--workdir world" first; the path is relative because RunTool changes into
        // the temporary folder.
        static const std::vector<std::string> workdir = {"--workdir", "world"};
        return testing::RunTool(*world, CORVANE_PLAN_TOOL, {&workdir, &args});
    }

    // Shared by every test of the suite and released in TearDownTestSuite.
    static inline std::unique_ptr<testing::TempDir> world;
};

TEST_P(PlanLegs, TableListsTheWaypointsOfTheSavedPlan)
{
    std::vector<std::string> args = GetParam().choices;
    // A single run writes the CSV table to standard output and the FS9 file to legs.PLN, so the
    // two can be compared.
    for (const char* more : {"--legs-format", "csv", "--legs-date", "2026-06-01", "--format", "FS9", "--output"})
        args.emplace_back(more);
    args.push_back("legs.PLN");
    const testing::ToolRun run = Tool(args);
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::vector<std::string>> legs;
    for (const std::string& line : LinesOf(run.out))
        legs.push_back(Split(line, ','));
    ASSERT_FALSE(legs.empty());
    // Column 1 of the header row reads "ident"; the header is then dropped, so that legs holds
    // data rows only.
    EXPECT_EQ(legs[0][1], "ident");
    legs.erase(legs.begin());

    std::vector<std::vector<std::string>> file;
    // Only the "waypoint." lines of the PLN file are kept, and each is split after its '=' sign.
    for (const std::string& line : LinesOf(world->Read("legs.PLN")))
        if (line.rfind("waypoint.", 0) == 0)
            file.push_back(Split(line.substr(line.find('=') + 1), ','));

    EXPECT_EQ(legs.size(), GetParam().rows);
    ASSERT_EQ(legs.size(), file.size()) << run.out;
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(legs[i].size(), 15u);
        // The file's ident field carries a leading space. Table columns 4 and 5 must equal file
        // fields 5 and 6 as numbers.
        EXPECT_EQ(" " + legs[i][1], file[i][1]);
        EXPECT_DOUBLE_EQ(std::stod(legs[i][4]), std::stod(file[i][5]));
        EXPECT_DOUBLE_EQ(std::stod(legs[i][5]), std::stod(file[i][6]));
        if (i > 0) {
            // For every leg after the first, column 8 must be positive and column 12 must not
            // decrease.
            EXPECT_GT(std::stod(legs[i][8]), 0.0);
            EXPECT_GE(std::stod(legs[i][12]), std::stod(legs[i - 1][12]));
        }
    }

    // The same choices without the table save the same bytes.
    std::vector<std::string> plain = GetParam().choices;
    for (const char* more : {"--format", "FS9", "--output", "plain.PLN"})
        plain.emplace_back(more);
    // The same choices without the table options must save exactly the same bytes.
    ASSERT_EQ(Tool(plain).status, 0);
    EXPECT_EQ(world->Read("plain.PLN"), world->Read("legs.PLN"));
}

TEST_P(PlanLegs, TextAndJsonCarryTheSameTotals)
{
    std::vector<std::string> args = GetParam().choices;
    for (const char* more : {"--legs", "--ground-speed", "300", "--legs-date", "2026-06-01"})
        args.emplace_back(more);
    // Runs the text table first, then the same arguments with JSON added, so only the output form
    // differs between the two runs.
    const testing::ToolRun text = Tool(args);
    ASSERT_EQ(text.status, 0) << text.err;
    args.push_back("--legs-format");
    args.push_back("json");
    const testing::ToolRun json = Tool(args);
    ASSERT_EQ(json.status, 0) << json.err;

    const std::vector<std::string> lines = LinesOf(text.out);
    // Two lines more than the plan's rows: the header line and the TOTAL line.
    ASSERT_EQ(lines.size(), GetParam().rows + 2);
    EXPECT_EQ(lines.front().substr(0, 10), " #  IDENT ");
    const std::string& totals = lines.back();
    ASSERT_EQ(totals.rfind("TOTAL ", 0), 0u) << totals;
    // "TOTAL 736.8 NM ...": the JSON's distance rounds to the same tenth.
    const double textDistance = std::stod(totals.substr(6));
    const std::size_t at = json.out.find("\"totals\": {\"distance_nm\": ");
    ASSERT_NE(at, std::string::npos);
    // 26 is the length of the key text that was searched for, so stod starts right at the number.
    const double jsonDistance = std::stod(json.out.substr(at + 26));
    // A tolerance of 0.05 allows for the text form rounding to one tenth.
    EXPECT_NEAR(textDistance, jsonDistance, 0.05);
    EXPECT_NE(totals.find(" at 300 KT"), std::string::npos);
    EXPECT_NE(json.out.find("\"ground_speed_kt\": 300.0"), std::string::npos);
}

// The last value of each plan is the leg row count that both tests check; the name lambda turns
// each plan's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Readme, PlanLegs,
    ::testing::Values(
        ReadmePlan{"RKSI_RJTT",
                   {"--departure", "RKSI", "--runway", "15L", "--sid", "OLMIK1S", "--sid-transition", "KAMSO",
                    "--route", "KAMSO Y711 SAKUN Y722 HAMAZ", "--arrival", "RJTT", "--approach", "ILS34L",
                    "--approach-transition", "UMIBE", "--star", "KAIRI1A", "--star-transition", "HAMAZ"},
                   25},
        ReadmePlan{"RJBB_RKSI",
                   {"--departure", "RJBB", "--runway", "24L", "--sid", "SHIRO1", "--sid-transition", "ONOMI",
                    "--route", "ONOMI Y722 SAKUN Y711 DOTRA", "--arrival", "RKSI", "--approach", "ILS33R",
                    "--approach-transition", "SAPAL", "--star", "GOMTA1A", "--star-transition", "DOTRA"},
                   19},
        ReadmePlan{"RJTT_RJBB",
                   {"--departure", "RJTT", "--runway", "16R", "--sid", "SAGMI1", "--sid-transition", "TSUGO",
                    "--route", "TSUGO Y722 NARUK", "--arrival", "RJBB", "--approach", "ILS24R",
                    "--approach-transition", "SENBA", "--star", "IGAKO1A", "--star-transition", "NARUK"},
                   16}),
    [](const ::testing::TestParamInfo<ReadmePlan>& plan) { return std::string(plan.param.name); });

// Every case must end with exit status 2 and the stated rule on standard error; the last case
// gives --format without --output.
TEST(PlanLegsOptions, WrongValuesAreUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--legs-format", "xml"}, "--legs-format takes text, csv or json"},
        {{"--legs", "--ground-speed", "0"}, "--ground-speed takes knots above 0"},
        {{"--legs", "--ground-speed", "fast"}, "--ground-speed takes knots above 0"},
        {{"--legs", "--legs-date", "2026-02-30"}, "--legs-date takes a date YYYY-MM-DD"},
        {{"--ground-speed", "300"}, "--ground-speed and --legs-date need --legs"},
        {{"--legs", "--format", "FS9"}, "--output is required"},
    };
    for (const Case& c : cases) {
        // Departure and arrival are always given, so only the case's own options can be at fault.
        static const std::vector<std::string> airports = {"--departure", "RKSI", "--arrival", "RJTT"};
        // Each case runs in an empty folder of its own, with no world copied in.
        testing::TempDir dir;
        const testing::ToolRun run = testing::RunTool(dir, CORVANE_PLAN_TOOL, {&airports, &c.args});
        // Marks which case failed, because the assertions run inside one loop.
        SCOPED_TRACE(testing::ShellQuoted(c.message));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace corvane
