/*
 * Checks that installing the build tree into a temporary prefix lays down the programs, the sample
 * world, the menu entry, the metainfo and the icons, and that the Debian package unpacks into a
 * working plan tool. Execute joins single-quoted arguments into one shell command, runs it through
 * popen with standard error merged, and returns the exit status and all output; ReadAll,
 * IsExecutableFile and PngSize then inspect what landed on disk. The InstallTest fixture runs the
 * install once per suite, and each test's SetUp asserts that run succeeded before looking at the
 * prefix. PackageTest builds its package separately in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    // Stays -1 when popen fails or the child does not exit normally, for example when a signal
    // ends it.
    int status = -1;
    std::string output;  // standard output and error together
};

// Wraps the argument in single quotes so the shell expands nothing; an embedded quote closes the
// quoting, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg)
{
    std::string out = "'";
    for (const char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// extraEnvironment goes in front unquoted, so it can be a command prefix such as "env -u DISPLAY";
// when empty, the command just starts with a harmless blank.
CommandRun Execute(const std::vector<std::string>& args, const std::string& extraEnvironment = {})
{
    std::string command = extraEnvironment;
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    // Merging standard error into the pipe puts the tools' error messages into output, which the
    // failing expectations print.
    command += " 2>&1";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    // fread returns zero at end of file or on error, which ends the loop.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not an exit code; WIFEXITED and WEXITSTATUS decode it, and a
    // child ended by a signal also reports -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool IsExecutableFile(const fs::path& path)
{
    struct stat info {};
    // stat follows symbolic links, and the check needs a regular file with the owner's execute bit
    // set.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) != 0;
}

// Width and height from a PNG's IHDR chunk; zero when it is no PNG.
std::pair<unsigned, unsigned> PngSize(const fs::path& path)
{
    const std::string bytes = ReadAll(path);
    // A PNG starts with its 8-byte signature, then a 4-byte chunk length and the chunk type at
    // offset 12; IHDR holds width at 16 and height at 20, so 24 bytes is the least that can be
    // read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads four bytes big-endian: bytes 00 00 01 00 give 256.
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// One installation into a temporary prefix, shared by the tests.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Allocated on the heap because it must outlive each test object and serve the whole
        // suite; TearDownTestSuite frees both.
        prefix_ = new testing::TempDir();
        installRun_ = new CommandRun(Execute({CORVANE_CMAKE, "--install", CORVANE_BINARY_DIR, "--prefix", prefix_->str()}));
    }
    static void TearDownTestSuite()
    {
        delete installRun_;
        delete prefix_;
    }
    // An assertion in SetUp skips the test body, so a failed install fails each test with the
    // installer's output instead of with misleading missing-file errors.
    void SetUp() override { ASSERT_EQ(installRun_->status, 0) << installRun_->output; }

    static fs::path Prefix() { return prefix_->path(); }
    static fs::path DesktopFile()
    {
        return Prefix() / "share" / "applications" / (std::string(CORVANE_APP_ID) + ".desktop");
    }
    static fs::path MetainfoFile()
    {
        return Prefix() / "share" / "metainfo" / (std::string(CORVANE_APP_ID) + ".metainfo.xml");
    }

    static testing::TempDir* prefix_;
    static CommandRun* installRun_;
};
testing::TempDir* InstallTest::prefix_ = nullptr;
CommandRun* InstallTest::installRun_ = nullptr;

TEST_F(InstallTest, ProgramsSampleWorldMenuEntryAndDescriptionAreInstalled)
{
    for (const char* program : {"Corvane", "corvane-plan"})
        EXPECT_TRUE(IsExecutableFile(Prefix() / "bin" / program)) << program;
    const fs::path sample = Prefix() / "share" / "corvane" / "sample";
    for (const char* file : {"Corvane.ini", "worldmap.txt", "NavData/airports.dat", "NavData/wpNavAID.txt",
                             "NavData/wpNavAPT.txt", "NavData/wpNavRTE.txt", "NavData/fmc_ident.txt",
                             "SIDSTARS/RKSI.txt", "SIDSTARS/RJTT.txt"})
        EXPECT_TRUE(fs::is_regular_file(sample / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(DesktopFile()));
    EXPECT_TRUE(fs::is_regular_file(MetainfoFile()));
}

TEST_F(InstallTest, NoRunwayCacheOrBuildLeftoverIsInstalled)
{
    // Walks the whole prefix; the iterator does not follow directory links, and any link found
    // fails the test anyway.
    for (const auto& entry : fs::recursive_directory_iterator(Prefix())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name, "Corvane.dat") << entry.path();
        EXPECT_NE(name, ".gitignore") << entry.path();
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
    }
}

TEST_F(InstallTest, IconIsInTheHicolorThemeAtEverySize)
{
    for (const unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon =
            Prefix() / "share" / "icons" / "hicolor" / folder / "apps" / (std::string(CORVANE_APP_ID) + ".png");
        const auto [width, height] = PngSize(icon);
        EXPECT_EQ(width, size) << icon;
        EXPECT_EQ(height, size) << icon;
    }
}

TEST_F(InstallTest, DesktopEntryPassesDesktopFileValidate)
{
    const CommandRun run = Execute({"desktop-file-validate", DesktopFile().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    // Empty output also rules out warnings, which desktop-file-validate prints while still exiting
    // with zero.
    EXPECT_EQ(run.output, "");
    const std::string entry = ReadAll(DesktopFile());
    // The leading and trailing newlines make these match whole lines, not a longer value that
    // merely contains them.
    EXPECT_NE(entry.find("\nExec=Corvane\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" CORVANE_APP_ID "\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, MetainfoPassesAppstreamValidateAndNamesAScreenshot)
{
    const CommandRun run = Execute({"appstreamcli", "validate", "--no-net", "--pedantic", MetainfoFile().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string xml = ReadAll(MetainfoFile());
    EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos);
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" CORVANE_APP_ID ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(xml.find("<release version=\"" CORVANE_VERSION "\""), std::string::npos);
}

TEST_F(InstallTest, InstalledProgramsAnswerVersionWithoutADisplay)
{
    const CommandRun plan = Execute({(Prefix() / "bin" / "corvane-plan").string(), "--version"});
    EXPECT_EQ(plan.status, 0);
    EXPECT_EQ(plan.output, "corvane-plan " CORVANE_VERSION "\n");
    // Running without DISPLAY shows the graphical program answers --version before it needs a
    // display.
    const CommandRun program = Execute({(Prefix() / "bin" / "Corvane").string(), "--version"}, "env -u DISPLAY");
    EXPECT_EQ(program.status, 0) << program.output;
    EXPECT_EQ(program.output, "Corvane " CORVANE_VERSION "\n");
}

// The Debian package, unpacked into a temporary root (not installed on the
// machine), with the plan tool run on the installed sample world.
TEST(PackageTest, DebianPackageUnpacksAndPlansOnItsSampleWorld)
{
    testing::TempDir dir;
    const CommandRun pack = Execute({CORVANE_CPACK, "-G", "DEB", "--config",
                              std::string(CORVANE_BINARY_DIR) + "/CPackConfig.cmake", "-B", dir.str()});
    ASSERT_EQ(pack.status, 0) << pack.output;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().extension() == ".deb")
            deb = entry.path();
    ASSERT_FALSE(deb.empty()) << pack.output;

    const CommandRun depends = Execute({"dpkg-deb", "--field", deb.string(), "Package", "Version", "Depends"});
    ASSERT_EQ(depends.status, 0) << depends.output;
    EXPECT_NE(depends.output.find("Package: corvane\n"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("Version: " CORVANE_VERSION), std::string::npos) << depends.output;
    for (const char* package : {"libqt6widgets6", "libqt6openglwidgets6", "libglu1-mesa", "libc6", "fonts-nanum"})
        EXPECT_NE(depends.output.find(package), std::string::npos) << package << " in " << depends.output;

    const fs::path root = dir.path() / "root";
    // dpkg-deb -x only extracts the files, so nothing is installed on the machine and no package
    // scripts run.
    const CommandRun unpack = Execute({"dpkg-deb", "-x", deb.string(), root.string()});
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const fs::path tool = root / "usr" / "bin" / "corvane-plan";
    const CommandRun version = Execute({tool.string(), "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "corvane-plan " CORVANE_VERSION "\n");
    EXPECT_TRUE(IsExecutableFile(root / "usr" / "bin" / "Corvane"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr" / "share" / "applications" / (std::string(CORVANE_APP_ID) + ".desktop")));

    // The installed sample is read-only for a user; a plan works in a copy,
    // as the program's own folder does.
    const fs::path world = dir.path() / "world";
    // The copy is writable, unlike the sample under the unpacked root, so the tool can create its
    // files there.
    fs::copy(root / "usr" / "share" / "corvane" / "sample", world, fs::copy_options::recursive);
    const fs::path output = dir.path() / "RKSIRJTT.PLN";
    const CommandRun plan = Execute({tool.string(), "--workdir", world.string(), "--departure", "RKSI", "--runway", "15L",
                              "--sid", "OLMIK1S", "--sid-transition", "KAMSO", "--arrival", "RJTT", "--approach",
                              "ILS34L", "--approach-transition", "UMIBE", "--star", "KAIRI1A", "--star-transition",
                              "HAMAZ", "--route", "KAMSO Y711 SAKUN Y722 HAMAZ", "--format", "FSX", "--output",
                              output.string()});
    EXPECT_EQ(plan.status, 0) << plan.output;
    const std::string saved = ReadAll(output);
    EXPECT_EQ(saved.rfind("<?xml", 0), 0u) << saved.substr(0, 200);
    for (const char* fix : {"RKSI", "KAMSO", "SAKUN", "HAMAZ", "RJTT"})
        EXPECT_NE(saved.find(fix), std::string::npos) << fix;
    // The runway cache appears only after a plan is made in the work folder, which is why the
    // install test forbids shipping it.
    EXPECT_TRUE(fs::is_regular_file(world / "Corvane.dat"));
}

}  // namespace
}  // namespace corvane
