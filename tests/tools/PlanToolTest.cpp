#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(CORVANE_TEST_DATA_DIR) / "tools";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ShellQuoted(const std::string& arg)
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
    int status = -1;
    std::string out;
    std::string err;
};

// A copy of the test world in a temporary folder; the tool runs with that
// folder as its current directory and "world" as its working folder.
class PlanToolTest : public ::testing::Test {
protected:
    PlanToolTest() { fs::copy(kFixture / "world", dir.path() / "world", fs::copy_options::recursive); }

    ToolRun Plan(const std::vector<std::string>& args, const std::vector<std::string>& more = {})
    {
        std::string command = "cd " + ShellQuoted(dir.str()) + " && " + ShellQuoted(CORVANE_PLAN_TOOL);
        for (const auto* list : {&args, &more})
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

    // Every choice of the pages, as a pilot makes them for the test world.
    static std::vector<std::string> FullPlan()
    {
        return {"--workdir", "world", "--departure", "rksi", "--runway", "33", "--sid", "NOLKA1",
                "--sid-transition", "KARBU", "--arrival", "RKPK", "--approach", "ILS36",
                "--approach-transition", "SIERA", "--star", "DOTOL1", "--star-transition", "GIMPA",
                "--route", "karbu y711 romeo Z52 GIMPA", "--plan-type", "IFR", "--cruise-altitude", "FL350"};
    }

    testing::TempDir dir;
};

struct FormatCase {
    const char* format;
    const char* output;
    const char* expected;

    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " " << c.output; }
};

class PlanToolFormats : public PlanToolTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PlanToolFormats, WritesTheBytesOfTheDesktopSave)
{
    const FormatCase& c = GetParam();
    fs::create_directories(dir.path() / "out");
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

INSTANTIATE_TEST_SUITE_P(Formats, PlanToolFormats,
                         ::testing::Values(FormatCase{"747", "plan.RTE", "plan747.RTE"},
                                           FormatCase{"737TNG", "plan.RTE", "plan737.RTE"},
                                           FormatCase{"FSX", "plan.PLN", "planFSX.PLN"},
                                           FormatCase{"fs9", "plan.PLN", "planFS9.PLN"},
                                           // The PLN writers need the extension in upper case.
                                           FormatCase{"FSX", "plan.pln", "plan747.RTE"}),
                         [](const ::testing::TestParamInfo<FormatCase>& param) {
                             std::string name = std::string(param.param.format) + "_" + param.param.output;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

TEST_F(PlanToolTest, SecondStartUsesTheCacheAndReplacesTheFile)
{
    ASSERT_EQ(Plan(FullPlan(), {"--format", "747", "--output", "plan.RTE"}).status, 0);
    const auto stamp = fs::last_write_time(dir.path() / "world" / "Corvane.dat");
    const ToolRun run = Plan(FullPlan(), {"--format", "FS9", "--output", "plan.RTE"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find(ui::kCacheMissing), std::string::npos) << run.err;
    EXPECT_EQ(fs::last_write_time(dir.path() / "world" / "Corvane.dat"), stamp);
    // FS9 under another extension than PLN: an FMC route file, 747 variant.
    EXPECT_EQ(dir.Read("plan.RTE"), ReadFile(kFixture / "expected" / "plan747.RTE"));
    EXPECT_NE(run.err.find("does not end in \".PLN\""), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, ListsWhatThePagesOffer)
{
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

TEST_F(PlanToolTest, ChoiceTheListDoesNotOfferNamesWhatItOffers)
{
    ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--runway", "99", "--arrival", "RKPK"},
                       {"--format", "747", "--output", "plan.RTE"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the runway list of RKSI does not offer \"99\"; it offers: 15 33"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.RTE"));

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
    const ToolRun run = Plan({"--workdir", "world", "--departure", "ZZZZ", "--arrival", "RKPK"},
                             {"--format", "FSX", "--output", "plan.PLN"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string(ui::kNoMatchingAirport) + "\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "plan.PLN"));
}

TEST_F(PlanToolTest, MissingConfigurationEndsAsTheDesktopProgramDoes)
{
    fs::remove(dir.path() / "world" / "Corvane.ini");
    const ToolRun run = Plan({"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK"},
                             {"--format", "FSX", "--output", "plan.PLN"});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.err.find("Corvane.ini" + std::string(ui::kIniMissingSuffix)), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, ArgumentsReachThePlanInTheDataCodePage)
{
    const std::vector<std::string> plan{"--workdir", "world", "--departure", "RKSI", "--arrival", "RKPK", "--route",
                                        "KARBU Y711 ROMEO X99 GIMPA", "--cruise-altitude", "순항 350"};
    // The FS9 file keeps the texts in the code page of the data.
    ToolRun run = Plan(plan, {"--format", "FS9", "--output", "plan.PLN"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string file = dir.Read("plan.PLN");
    EXPECT_NE(file.find("\r\ncruising_altitude=" + Utf8ToCp949("순항 350") + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\ntype=VFR\r\n"), std::string::npos);
    // The segment on an unknown airway adds nothing, and is named.
    EXPECT_NE(run.err.find("route segment \"ROMEO X99\" adds no point"), std::string::npos) << run.err;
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
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, CommandLineMistakesAreUsageErrors)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--departure", "RKSI", "--arrival", "RKPK", "--output", "x.RTE"},
             {"--departure", "RKSI", "--arrival", "RKPK", "--format", "A380", "--output", "x.RTE"},
             {"--departure", "RKSI", "--format", "747", "--output", "x.RTE"},
             {"--departure", "RKSI", "--arrival", "RKPK", "--format", "747", "--output", "x.RTE", "--bogus"},
             {"--departure", "RKSI", "--list", "--runway", "33"},
             {"--departure"},
         }) {
        const ToolRun run = Plan(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

TEST_F(PlanToolTest, HelpDocumentsEveryOption)
{
    const ToolRun run = Plan({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--workdir", "--departure", "--runway", "--sid", "--sid-transition", "--arrival",
                               "--approach", "--approach-transition", "--star", "--star-transition", "--route",
                               "--plan-type", "--cruise-altitude", "--format", "--output", "--list", "--help",
                               "737TNG", "Exit status", "255"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
}

// The entries about the formats are built from the format table: every
// format is offered, and the file-name rule is spelled out.
TEST_F(PlanToolTest, HelpDescribesTheFormatsOfTheSaveDialog)
{
    const ToolRun run = Plan({"--help"});
    EXPECT_NE(run.out.find("[--cruise-altitude TEXT] --format 747|737TNG|FSX|FS9 --output FILE\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("Saving\n"
                           "  --format 747|737TNG|FSX|FS9\n"
                           "                     File type chosen in the save dialog: 747 and 737TNG\n"
                           "                     write an FMC route file (.RTE) for the PMDG 747 or\n"
                           "                     737NG, FSX and FS9 a flight-plan file (.PLN).\n"
                           "  --output FILE      File to write, used as given (no extension is added).\n"
                           "                     As in Corvane, a PLN file is written only when the name\n"
                           "                     ends in exactly \".PLN\" (upper case) and the format is\n"
                           "                     FSX or FS9; every other combination writes an FMC route\n"
                           "                     file. The file is replaced only by a complete new one\n"
                           "                     (written beside it, then renamed).\n"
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
    EXPECT_NE(run.err.find("--format takes 747, 737TNG, FSX or FS9, not \"A380\"\n"), std::string::npos) << run.err;
}

TEST_F(PlanToolTest, NoteNamesTheFileWrittenInsteadOfAPlanWithoutUpperCasePln)
{
    const ToolRun run = Plan(FullPlan(), {"--format", "fsx", "--output", "plan.pln"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("corvane-plan: note: the file name does not end in \".PLN\", so an FMC route file "
                           "(747) is written\n"),
              std::string::npos)
        << run.err;
    const ToolRun suited = Plan(FullPlan(), {"--format", "FS9", "--output", "plan.PLN"});
    ASSERT_EQ(suited.status, 0) << suited.err;
    EXPECT_EQ(suited.err.find("note:"), std::string::npos) << suited.err;
}

}  // namespace
}  // namespace corvane
