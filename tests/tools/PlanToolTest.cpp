/*
 * Runs the built plan tool end to end, each test on a fresh copy of the test world inside its own
 * temporary folder. RunTool runs the tool through the shell, and each test then either compares
 * the saved file byte for byte with the files under the fixture's "expected" folder or checks the
 * exit status and standard error. The statuses checked are 0 for success, 1 for a data or write
 * failure, 2 for a usage mistake and 255 for a missing configuration. Parameterised suites repeat
 * one plan across every output format. MeridianPlan adds a second world that crosses longitude
 * zero. Write failures are made with a file-size limit under bash and, where root may mount one, a
 * small tmpfs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRunner.h"
#include "tests/support/WriteFailure.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ShellQuoted;
using testing::ToolRun;

// The root of the tool fixtures: the test world, the meridian world and the expected output files.
const fs::path kFixture = fs::path(CORVANE_TEST_DATA_DIR) / "tools";

// A copy of the test world in a temporary folder; the tool runs with that
// folder as its current directory and "world" as its working folder.
class PlanToolTest : public ::testing::Test {
protected:
    // The member dir is built before this body runs, so the copy has a target. Because each test
    // gets its own copy, tests that edit RKPK.txt, wpNavAPT.txt or Corvane.ini never affect the
    // others.
    PlanToolTest() { fs::copy(kFixture / "world", dir.path() / "world", fs::copy_options::recursive); }

    ToolRun Plan(const std::vector<std::string>& args, const std::vector<std::string>& more = {})
    {
        // The two lists are joined in order, so the output options in more come after the plan's
        // own choices.
        return testing::RunTool(dir, CORVANE_PLAN_TOOL, {&args, &more});
    }

    // Every choice of the pages, as a pilot makes them for the test world.
    static std::vector<std::string> FullPlan()
    {
        // The lower-case "rksi" and "karbu y711 romeo" still produce the expected files, so the
        // tool has to match these words whatever their case.
        return {"--workdir", "world", "--departure", "rksi", "--runway", "33", "--sid", "NOLKA1",
                "--sid-transition", "KARBU", "--arrival", "RKPK", "--approach", "ILS36",
                "--approach-transition", "SIERA", "--star", "DOTOL1", "--star-transition", "GIMPA",
                "--route", "karbu y711 romeo Z52 GIMPA", "--plan-type", "IFR", "--cruise-altitude", "FL350"};
    }

    testing::TempDir dir;
};

// The format value, the output name relative to the folder, and the expected file's name;
// MeridianPlan leaves expected empty.
struct FormatCase {
    const char* format;
    const char* output;
    const char* expected;

    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " " << c.output; }
};

// Each parameterised test gets its own copied world through the PlanToolTest base.
class PlanToolFormats : public PlanToolTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PlanToolFormats, WritesTheBytesOfTheDesktopSave)
{
    const FormatCase& c = GetParam();
    fs::create_directories(dir.path() / "out");
    // The file goes into its own "out" folder, so the count of entries that follows sees nothing
    // but this save.
    const ToolRun run = Plan(FullPlan(), {"--format", c.format, "--output", std::string("out/") + c.output});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(dir.path() / "out" / c.output), ReadFile(kFixture / "expected" / c.expected));
    // Only the file itself: the temporary file has been renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "out"), fs::directory_iterator()), 1);
    // First start in the world: the cache is built, with the desktop's message.
    EXPECT_NE(run.err.find(ui::kCacheMissing), std::string::npos) << run.err;
    EXPECT_EQ(fs::file_size(dir.path() / "world" / "Corvane.dat"), 688'050u);
}

// The last two cases carry the rules: XPLANE under a .txt name still writes its own file, and FSX
// with a lower-case ".pln" writes the 747 route file.
INSTANTIATE_TEST_SUITE_P(Formats, PlanToolFormats,
                         ::testing::Values(FormatCase{"747", "plan.RTE", "plan747.RTE"},
                                           FormatCase{"737TNG", "plan.RTE", "plan737.RTE"},
                                           FormatCase{"FSX", "plan.PLN", "planFSX.PLN"},
                                           FormatCase{"fs9", "plan.PLN", "planFS9.PLN"},
                                           FormatCase{"XPLANE", "plan.fms", "planXPLANE.fms"},
                                           FormatCase{"msfs", "plan.pln", "planMSFS.pln"},
                                           FormatCase{"FlightGear", "plan.xml", "planFLIGHTGEAR.xml"},
                                           // Those three under any name.
                                           FormatCase{"XPLANE", "plan.txt", "planXPLANE.fms"},
                                           // The PLN writers need the extension in upper case.
                                           FormatCase{"FSX", "plan.pln", "plan747.RTE"}),
                         [](const ::testing::TestParamInfo<FormatCase>& param) {
                             // gtest names allow only letters, digits and underscores, so "fs9"
                             // with "plan.PLN" becomes "fs9_plan_PLN".
                             std::string name = std::string(param.param.format) + "_" + param.param.output;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

TEST_F(PlanToolTest, SecondStartUsesTheCacheAndReplacesTheFile)
{
    ASSERT_EQ(Plan(FullPlan(), {"--format", "747", "--output", "plan.RTE"}).status, 0);
    // The time stamp is taken after the first run has built the cache.
    const auto stamp = fs::last_write_time(dir.path() / "world" / "Corvane.dat");
    const ToolRun run = Plan(FullPlan(), {"--format", "FS9", "--output", "plan.RTE"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find(ui::kCacheMissing), std::string::npos) << run.err;
    // An unchanged modification time shows that the second run read the cache without writing it
    // again.
    EXPECT_EQ(fs::last_write_time(dir.path() / "world" / "Corvane.dat"), stamp);
    // FS9 under another extension than PLN: an FMC route file, 747 variant.
    EXPECT_EQ(dir.Read("plan.RTE"), ReadFile(kFixture / "expected" / "plan747.RTE"));
    EXPECT_NE(run.err.find("does not end in \".PLN\""), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, ListsWhatThePagesOffer)
{
    // The output is a tree: each level of indentation lists what the choice above it offers next.
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "rkpk", "--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "departure RKSI (TEST INCHEON)\n"
              "runway 15\n"
              "  sid NOLKA2\n"
              "runway 33\n"
              "  sid NOLKA1\n"
              "    sid-transition KARBU\n"
              "  sid TOBUL1\n"
              "arrival RKPK (김해 TEST)\n"
              "approach ILS36\n"
              "  star DOTOL1\n"
              "    star-transition GIMPA\n"
              "  approach-transition SIERA\n"
              "    star DOTOL1\n"
              "      star-transition GIMPA\n"
              "approach VOR18\n"
              "  star DOTOL1\n"
              "    star-transition GIMPA\n"
              "  star MOKPO1\n");
}

// Replaces the first occurrence of from in a file of the copied world.
void ReplaceInFile(const fs::path& path, const std::string& from, const std::string& to)
{
    // The ASSERT only returns from this helper; the calling test goes on and is marked failed.
    std::string bytes = ReadFile(path);
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << path;
    bytes.replace(at, from.size(), to);
    // A temporary stream rewrites the whole file in binary, so no line endings are changed.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The Windows code page's pair A2 E8, which glibc's table lacks, at the end
// of an airport title once crashed the listing and the FSX save.
TEST_F(PlanToolTest, TitleWithTheCodePagePairGlibcLacksIsListedAndSaved)
{
    struct Case {
        const char* title;
        const char* shown;
    };
    // The tool must print the title in UTF-8 as "shown". The "김해 " comes from the part of the
    // fixture title that is not replaced.
    for (const Case& c : {Case{"TEST\xA2\xE8)", "김해 TEST\xE3\x89\xBE"},
                          Case{"TEST\xA2\xE8X)", "김해 TEST\xE3\x89\xBEX"}}) {
        // The original file is restored before each case, because once replaced the title no
        // longer contains "TEST)" and the next ReplaceInFile would find nothing.
        fs::copy_file(kFixture / "world" / "sidstars" / "RKPK.txt", dir.path() / "world" / "sidstars" / "RKPK.txt",
                      fs::copy_options::overwrite_existing);
        ReplaceInFile(dir.path() / "world" / "sidstars" / "RKPK.txt", "TEST)", c.title);
        ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK", "--list"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("arrival RKPK (") + c.shown + ")\n"), std::string::npos) << run.out;

        // The same title must also reach the FSX file's DestinationName unchanged.
        run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                   {"--format", "FSX", "--output", "plan.PLN"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(dir.Read("plan.PLN").find(std::string("<DestinationName>") + c.shown + "</DestinationName>"),
                  std::string::npos);
    }
}

TEST_F(PlanToolTest, ChoiceTheListDoesNotOfferNamesWhatItOffers)
{
    // An unknown runway ends with status 2, a message listing the runways on offer, and no file
    // written.
    ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--runway", "99", "--arrival", "RKPK"},
                       {"--format", "747", "--output", "plan.RTE"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the runway list of RKSI does not offer \"99\"; it offers: 15 33"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.RTE"));

    // The STAR list follows the chosen approach: VOR18 offers DOTOL1 and MOKPO1, as the listing
    // test shows.
    run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK", "--approach", "VOR18",
                    "--star", "DOTOL2"},
                   {"--format", "747", "--output", "plan.RTE"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the STAR list of RKPK does not offer \"DOTOL2\"; it offers: DOTOL1 MOKPO1"),
              std::string::npos)
        << run.err;

    // The SID list is only filled by a runway.
    run = Plan({"--workdir", "world", "--departure", "RKSI", "--sid", "NOLKA1", "--arrival", "RKPK"},
                   {"--format", "747", "--output", "plan.RTE"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the SID list of RKSI does not offer \"NOLKA1\"; it offers nothing"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.RTE"));
}

TEST_F(PlanToolTest, MissingDepartureAirportShowsTheDesktopMessage)
{
    // ZZZZ is a well-formed code that the data lacks, which gives status 1 and the desktop
    // message, not a usage error.
    const ToolRun run = Plan({"--workdir", "world", "--departure", "ZZZZ", "--arrival", "RKPK"},
                             {"--format", "FSX", "--output", "plan.PLN"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string(ui::kNoMatchingAirport) + "\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.PLN"));
}

TEST_F(PlanToolTest, MissingConfigurationEndsAsTheDesktopProgramDoes)
{
    // Without the configuration file the tool ends with status 255.
    fs::remove(dir.path() / "world" / "Corvane.ini");
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                             {"--format", "FSX", "--output", "plan.PLN"});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.err.find("Corvane.ini" + std::string(ui::kIniMissingSuffix)), std::string::npos) << run.err;
}

// "--find-route" finds over the airways the route the test world's plan
// types by hand, and saves the same bytes.
TEST_P(PlanToolFormats, FindRouteSavesTheRouteTypedByHand)
{
    const FormatCase& c = GetParam();
    std::vector<std::string> plan = FullPlan();
    const auto route = std::find(plan.begin(), plan.end(), "--route");
    ASSERT_NE(route, plan.end());
    // Erases "--route" together with its value, two elements in all, before --find-route is added.
    plan.erase(route, route + 2);
    plan.push_back("--find-route");
    const ToolRun run = Plan(plan, {"--format", c.format, "--output", c.output});
    ASSERT_EQ(run.status, 0) << run.err;
    // The found route is reported in upper case, even though FullPlan typed it partly in lower
    // case.
    EXPECT_NE(run.err.find("corvane-plan: route found: KARBU Y711 ROMEO Z52 GIMPA\n"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(dir.path() / c.output), ReadFile(kFixture / "expected" / c.expected));
}

TEST_F(PlanToolTest, FindRouteWithoutAirwaysNearTheArrivalSavesNothing)
{
    // Jeju lies some 160 NM from the nearest airway fix of the test world.
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPC", "--find-route"},
                             {"--format", "747", "--output", "plan.RTE"});
    // Exit status 1, with the distance limit named in the message and no file saved.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no route found: no airway fix within 100 NM of RKPC"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.RTE"));
}

TEST_F(PlanToolTest, ArgumentsReachThePlanInTheDataCodePage)
{
    // X99 is an airway the world lacks, and the cruise altitude is non-ASCII text.
    const std::vector<std::string> plan{"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK", "--route",
                                        "KARBU Y711 ROMEO X99 GIMPA", "--cruise-altitude", "순항 350"};
    // The FS9 file keeps the texts in the code page of the data.
    ToolRun run = Plan(plan, {"--format", "FS9", "--output", "plan.PLN"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string file = dir.Read("plan.PLN");
    // Expected bytes come from Utf8ToCp949. With no --plan-type given, the FS9 file says VFR.
    EXPECT_NE(file.find("\r\ncruising_altitude=" + Utf8ToCp949("순항 350") + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\ntype=VFR\r\n"), std::string::npos);
    // The segment on an unknown airway adds nothing, and is named.
    EXPECT_NE(run.err.find("route segment \"ROMEO X99\" adds no point"), std::string::npos) << run.err;
    // GIMPA, reached only through the unknown segment, must not be in the file at all.
    EXPECT_EQ(file.find("GIMPA"), std::string::npos);

    // The FSX file, which declares UTF-8, holds the same text in UTF-8.
    run = Plan(plan, {"--format", "FSX", "--output", "plan.PLN"});
    ASSERT_EQ(run.status, 0) << run.err;
    file = dir.Read("plan.PLN");
    EXPECT_NE(file.find("<CruisingAlt>순항 350</CruisingAlt>\r\n"), std::string::npos);
}

TEST_F(PlanToolTest, FileThatCannotBeWrittenIsAFailure)
{
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                             {"--format", "747", "--output", "no/such/folder/plan.RTE"});
    // A missing folder fails as "cannot write" with status 1, not as a usage error.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

// A full disk: the plan written before stays, the failure is reported with
// exit status 1. On a real tmpfs of 64 KiB where the test may mount one,
// and always with the file-size limit of the tool's process (the same
// failed write: bytes accepted into no file).
TEST_F(PlanToolTest, FullDiskKeepsThePlanThatWasThere)
{
    const std::vector<std::string> plan = FullPlan();
    // The cache is built here, without a limit, so that the limited run below fails on the plan
    // file and not on the cache.
    ASSERT_EQ(Plan(plan, {"--format", "FSX", "--output", "plan.PLN"}).status, 0);  // builds the cache

    dir.Write("old.PLN", "the pilot's plan");
    const std::string limited = "trap '' XFSZ; ulimit -f 1; ";  // 1,024 bytes
    std::string command = "cd " + ShellQuoted(dir.str()) + " && " + limited + ShellQuoted(CORVANE_PLAN_TOOL);
    for (const std::string& arg : plan)
        command += " " + ShellQuoted(arg);
    command += " --format FSX --output old.PLN 2>err.txt";
    // The command is run under bash explicitly, so that its trap and ulimit act as written
    // whatever sh is.
    const int raw = std::system(("bash -c " + ShellQuoted(command)).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    // The message names the full path and the system's text for EFBIG.
    EXPECT_NE(dir.Read("err.txt").find("cannot write " + dir.str() + "/old.PLN: File too large"), std::string::npos)
        << dir.Read("err.txt");
    // The old bytes survive because the tool writes the new file beside the old one and renames it
    // only once it is complete.
    EXPECT_EQ(dir.Read("old.PLN"), "the pilot's plan");

    // From here on the test needs root. GTEST_SKIP marks it skipped, but the expectations above
    // have already been checked.
    testing::TinyFileSystem disk(dir.path() / "tiny", "64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::ofstream(dir.path() / "tiny" / "plan.PLN", std::ios::binary) << "the pilot's plan";
    // The filler leaves only part of the 64 KiB free, so the new plan's write runs out of space.
    std::ofstream(dir.path() / "tiny" / "filler", std::ios::binary) << std::string(60 * 1024, 'f');
    const ToolRun run = Plan(plan, {"--format", "FSX", "--output", "tiny/plan.PLN"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(dir.Read("tiny/plan.PLN"), "the pilot's plan");
    // Two entries remain, plan.PLN and the filler, so no half-written file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "tiny"), fs::directory_iterator()), 2);
}

// Special files as the output: a link is written through to its target, a
// FIFO and a device get the bytes directly, "-" is standard output, and a
// folder or socket is refused.
TEST_F(PlanToolTest, SpecialOutputFilesAreWrittenThroughOrRefused)
{
    const std::string expected = ReadFile(kFixture / "expected" / "planFSX.PLN");
    fs::create_directories(dir.path() / "plans");
    dir.Write("plans/target.PLN", "old");
    // The relative link target resolves from the link's own folder, so link.PLN points at
    // plans/target.PLN.
    fs::create_symlink("plans/target.PLN", dir.path() / "link.PLN");
    ToolRun run = Plan(FullPlan(), {"--format", "FSX", "--output", "link.PLN"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.PLN"));
    EXPECT_EQ(dir.Read("plans/target.PLN"), expected);
    // Only the target is in plans: its replacement was renamed over it, leaving no extra file in
    // that folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "plans"), fs::directory_iterator()), 1);

    // "-" sends the FSX file to standard output and creates no file named "-".
    run = Plan(FullPlan(), {"--format", "FSX", "--output", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_FALSE(fs::exists(dir.path() / "-"));
    run = Plan(FullPlan(), {"--format", "747", "--output", "-"});
    EXPECT_EQ(run.out, ReadFile(kFixture / "expected" / "plan747.RTE"));

    run = Plan(FullPlan(), {"--format", "747", "--output", "/dev/null"});
    EXPECT_EQ(run.status, 0) << run.err;
    // /dev/null is still a character device, so it was written to directly and not replaced by a
    // rename.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(mkfifo((dir.path() / "pipe.PLN").c_str(), 0600), 0);
    // cat opens the FIFO in the background, because opening it for writing waits for a reader. "||
    // exit 9" stops the command if cd fails, and the wait makes sure from-pipe.txt is complete
    // before the tool's status is returned.
    std::string command = "cd " + ShellQuoted(dir.str()) + " || exit 9; cat pipe.PLN > from-pipe.txt & reader=$!; " +
                          ShellQuoted(CORVANE_PLAN_TOOL);
    for (const std::string& arg : FullPlan())
        command += " " + ShellQuoted(arg);
    command += " --format FSX --output pipe.PLN 2>err.txt; status=$?; wait $reader; exit $status";
    ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("err.txt");
    EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.PLN"));
    EXPECT_EQ(dir.Read("from-pipe.txt"), expected);

    fs::create_directories(dir.path() / "folder.PLN");
    // A folder under the output name is refused with status 1 and left in place.
    run = Plan(FullPlan(), {"--format", "FSX", "--output", "folder.PLN"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write " + dir.str() + "/folder.PLN: Is a directory"), std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.PLN"));
}

// An airport without runway ends once got its departure runway written at
// S 0.000000W 0.000000 without a word.
TEST_F(PlanToolTest, DepartureWithoutRunwaysIsNamed)
{
    const fs::path runways = dir.path() / "world" / "navdata" / "wpNavAPT.txt";
    std::string kept;
    std::istringstream lines(ReadFile(runways));
    // Every line that mentions RKSI is dropped, so the departure airport has no runways left.
    for (std::string line; std::getline(lines, line);)
        if (line.find("RKSI") == std::string::npos)
            kept += line + "\n";
    std::ofstream(runways, std::ios::binary) << kept;
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                             {"--format", "747", "--output", "plan.RTE"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The run still succeeds with status 0, but it names the missing runways on standard error.
    EXPECT_NE(run.err.find("RKSI has no runway in wpNavAPT.txt"), std::string::npos) << run.err;
    // With runways and none chosen, nothing is said.
    fs::copy_file(kFixture / "world" / "navdata" / "wpNavAPT.txt", runways, fs::copy_options::overwrite_existing);
    const ToolRun withRunways = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                                     {"--format", "747", "--output", "plan.RTE"});
    EXPECT_EQ(withRunways.err.find("has no runway"), std::string::npos) << withRunways.err;
}

TEST_F(PlanToolTest, CommandLineMistakesAreUsageErrors)
{
    // In order, the cases are: no --format, an unknown format, no --arrival, an unknown option,
    // --list with --runway, --list with --find-route, --route with --find-route, and --departure
    // with no value.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--departure", "RKSI", "--arrival", "RKPK", "--output", "x.RTE"},
             {"--departure", "RKSI", "--arrival", "RKPK", "--format", "A380", "--output", "x.RTE"},
             {"--departure", "RKSI", "--format", "747", "--output", "x.RTE"},
             {"--departure", "RKSI", "--arrival", "RKPK", "--format", "747", "--output", "x.RTE", "--bogus"},
             {"--departure", "RKSI", "--list", "--runway", "33"},
             {"--departure", "RKSI", "--list", "--find-route"},
             {"--departure", "RKSI", "--arrival", "RKPK", "--format", "747", "--output", "x.RTE", "--route", "A B C",
              "--find-route"},
             {"--departure"},
         }) {
        const ToolRun run = Plan(args);
        EXPECT_EQ(run.status, 2) << run.err;
        // Every usage error must point to --help.
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

TEST_F(PlanToolTest, HelpDocumentsEveryOption)
{
    // Help goes to standard output with status 0 and leaves standard error empty.
    const ToolRun run = Plan({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--workdir", "--departure", "--runway", "--sid", "--sid-transition", "--arrival",
                               "--approach", "--approach-transition", "--star", "--star-transition", "--route", "--find-route",
                               "--plan-type", "--cruise-altitude", "--format", "--output", "--list", "--help",
                               "--version", "737TNG", "Exit status", "255"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
}

TEST_F(PlanToolTest, VersionPrintsNameAndVersionOnly)
{
    const ToolRun run = Plan({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "corvane-plan " CORVANE_VERSION "\n");
    EXPECT_EQ(run.err, "");
    // Nothing else may ride along with it.
    EXPECT_EQ(Plan({"--version", "--frobnicate"}).status, 2);
}

// The entries about the formats are built from the format table: every
// format is offered, and the file-name rule is spelled out.
TEST_F(PlanToolTest, HelpDescribesTheFormatsOfTheSaveDialog)
{
    const ToolRun run = Plan({"--help"});
    // Checks the exact line wrapping of the usage line and of the Saving section, up to the
    // Listing heading.
    EXPECT_NE(run.out.find("[--cruise-altitude TEXT]\n"
                           "               --format 747|737TNG|FSX|FS9|XPLANE|MSFS|FLIGHTGEAR --output FILE\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("Saving\n"
                           "  --format 747|737TNG|FSX|FS9|XPLANE|MSFS|FLIGHTGEAR\n"
                           "                     File type chosen in the save dialog: 747 and 737TNG\n"
                           "                     write an FMC route file (.RTE) for the PMDG 747 or\n"
                           "                     737NG, FSX and FS9 a flight-plan file (.PLN), XPLANE an\n"
                           "                     X-Plane flight plan (.fms) for X-Plane 11 and 12, MSFS\n"
                           "                     an MSFS flight plan (.pln) for MSFS 2020 and 2024,\n"
                           "                     FLIGHTGEAR a route-manager file (.xml) for FlightGear.\n"
                           "  --output FILE      File to write, used as given (no extension is added).\n"
                           "                     As in Corvane, a PLN file is written only when the name\n"
                           "                     ends in exactly \".PLN\" (upper case) and the format is\n"
                           "                     FSX or FS9, otherwise an FMC route file; XPLANE, MSFS\n"
                           "                     and FLIGHTGEAR write their own file under any name. The\n"
                           "                     file is replaced only by a complete new one (written\n"
                           "                     beside it, then renamed); a symbolic link is followed\n"
                           "                     and its target replaced; a FIFO or device is written\n"
                           "                     directly; other special files are refused. \"-\" writes to\n"
                           "                     standard output, as a PLN file for FSX and FS9.\n"
                           "\n"
                           "Listing\n"),
              std::string::npos)
        << run.out;
}

TEST_F(PlanToolTest, UnknownFormatNamesTheFormatsOnOffer)
{
    const ToolRun run =
        Plan({"--departure", "RKSI", "--arrival", "RKPK", "--format", "A380", "--output", "x.RTE"});
    EXPECT_EQ(run.status, 2);
    // The formats are named in upper case, even though the case of the value given does not
    // matter.
    EXPECT_NE(run.err.find("--format takes 747, 737TNG, FSX, FS9, XPLANE, MSFS or FLIGHTGEAR, not \"A380\"\n"), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, NoteNamesTheFileWrittenInsteadOfAPlanWithoutUpperCasePln)
{
    // A lower-case "fsx" with a ".pln" name writes a route file and prints a note that names it.
    const ToolRun run = Plan(FullPlan(), {"--format", "fsx", "--output", "plan.pln"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("corvane-plan: note: the file name does not end in \".PLN\", so an FMC route file "
                           "(747) is written\n"),
              std::string::npos)
        << run.err;
    // An upper-case ".PLN" with FS9 prints no note.
    const ToolRun suited = Plan(FullPlan(), {"--format", "FS9", "--output", "plan.PLN"});
    ASSERT_EQ(suited.status, 0) << suited.err;
    EXPECT_EQ(suited.err.find("note:"), std::string::npos) << suited.err;
}

// A world across the prime meridian (tests/data/tools/meridian): the SID,
// the route on A34, the STAR, the approach and the arrival runway each
// have a point at longitude 0.000000, and points after it.
class MeridianPlan : public PlanToolTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    // The meridian world is copied beside the test world, and Choices selects it with --workdir.
    MeridianPlan() { fs::copy(kFixture / "meridian", dir.path() / "meridian", fs::copy_options::recursive); }

    static std::vector<std::string> Choices()
    {
        return {"--workdir", "meridian", "--departure", "ZPAR", "--runway", "28", "--sid", "MER1",
                "--arrival", "ZLON", "--approach", "ILS28", "--star", "MID1",
                "--plan-type", "IFR", "--cruise-altitude", "FL350"};
    }

    // Every name, in this order, in the file.
    static void ExpectInOrder(const std::string& file, const std::vector<std::string>& names)
    {
        // Each search starts where the last match ended, so the names must appear in order with
        // any text between them. For example, "ZPAR" found at byte 10 moves the next search to
        // byte 14.
        std::size_t at = 0;
        for (const std::string& name : names) {
            const std::size_t found = file.find(name, at);
            // This ASSERT only returns from the helper; the calling test is still marked failed.
            ASSERT_NE(found, std::string::npos) << name << " missing after byte " << at << " of\n" << file;
            at = found + name.size();
        }
    }

    // SID MERID (x 0) LGX, route SITEX (x 0) DRAKX, STAR MIDXX ZEROA (x 0),
    // approach ZEROB (x 0) FINAL, then the runway (its threshold at x 0).
    static inline const std::vector<std::string> kFlown{"ZPAR", "MERID", "LGX",   "SITEX", "DRAKX",
                                                        "MIDXX", "ZEROA", "ZEROB", "FINAL", "ZLON"};

    // X-Plane's and FlightGear's plans name the procedures and list only
    // the airports and the route's points; FlightGear's both airports first.
    static std::vector<std::string> Flown(const FormatCase& c)
    {
        const std::string_view format = c.format;
        // The comparison is exact, so it relies on the upper-case format values used in this
        // suite's parameters.
        if (format == "XPLANE")
            return {"ZPAR", "LGX", "SITEX", "DRAKX", "MIDXX", "ZLON"};
        if (format == "FLIGHTGEAR")
            return {"ZPAR", "ZLON", "LGX", "SITEX", "DRAKX", "MIDXX"};
        return kFlown;
    }
};

TEST_P(MeridianPlan, EveryWriterKeepsThePointsAtLongitudeZeroAndAfterThem)
{
    const FormatCase& c = GetParam();
    std::vector<std::string> plan = Choices();
    // The route runs from LGX along A34 to MIDXX.
    plan.insert(plan.end(), {"--route", "LGX A34 MIDXX"});
    const ToolRun run = Plan(plan, {"--format", c.format, "--output", c.output});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = ReadFile(dir.path() / c.output);
    ExpectInOrder(file, Flown(c));
    // Only the 747 and 737TNG cases save to ".RTE", so only they check the missed approach and the
    // header.
    if (std::string_view(c.output).ends_with(".RTE")) {
        // The route file goes on to the missed approach; its header counts
        // every record: departure, 2 SID, 2 route, 2 STAR, 2 approach,
        // runway, missed approach.
        ExpectInOrder(file, {"ZLON", "MISSA"});
        EXPECT_TRUE(file.starts_with("PMDG737NGFMC *2.1* and PMDGFMC *3.0*\r\n\r\n11\r\n\r\nZPAR\r\n")) << file;
    }
}

TEST_P(MeridianPlan, FoundRouteCrossesTheMeridianOnItsFix)
{
    // The only way from LGX to MIDXX is A34 over SITEX at longitude 0.
    const FormatCase& c = GetParam();
    std::vector<std::string> plan = Choices();
    plan.push_back("--find-route");
    const ToolRun run = Plan(plan, {"--format", c.format, "--output", c.output});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("corvane-plan: route found: LGX A34 MIDXX\n"), std::string::npos) << run.err;
    ExpectInOrder(ReadFile(dir.path() / c.output), Flown(c));
}

// These cases have no expected file; only the order of points is checked. Each format appears
// once, so it is enough to name the test.
INSTANTIATE_TEST_SUITE_P(Formats, MeridianPlan,
                         ::testing::Values(FormatCase{"747", "plan.RTE", ""}, FormatCase{"737TNG", "plan.RTE", ""},
                                           FormatCase{"FSX", "plan.PLN", ""}, FormatCase{"FS9", "plan.PLN", ""},
                                           FormatCase{"XPLANE", "plan.fms", ""},
                                           FormatCase{"MSFS", "plan.pln", ""},
                                           FormatCase{"FLIGHTGEAR", "plan.xml", ""}),
                         [](const ::testing::TestParamInfo<FormatCase>& param) {
                             return std::string(param.param.format);
                         });

}  // namespace
}  // namespace corvane
