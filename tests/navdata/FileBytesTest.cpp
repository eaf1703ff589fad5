/*
 * Exercises ReadFileBytes, which gives a file's bytes or nullopt, and SaveFileBytes, which gives
 * an empty string on success or the reason it failed. Saves of regular files are checked only from
 * outside. The mode stays, symbolic links still point where they did, no extra entry is left in
 * the folder, and a failed write keeps the old bytes. FIFOs and character devices are written
 * directly unless SpecialFiles::Refuse is passed, and other kinds are refused.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "navdata/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFailure.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so CR and NUL bytes compare exactly; a file that cannot be
// opened reads as empty.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts a folder's entries, so a temporary file left beside the saved one shows as one more.
std::size_t Entries(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadFileBytes, FilesThatOpenButCannotBeReadGiveNothing)
{
    testing::TempDir dir;
    dir.Write("plain.txt", std::string("a\0b\r\n", 5));
    fs::create_directories(dir.path() / "folder");
    fs::create_symlink("/proc/self/mem", dir.path() / "eio");  // answers EIO at offset 0

    // Bytes come back unchanged, including NUL and CRLF.
    EXPECT_EQ(ReadFileBytes(dir.str() + "/plain.txt"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(ReadFileBytes(dir.str() + "/folder"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.str() + "/eio"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.str() + "/missing"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(""), std::nullopt);
    // A NUL cuts a path short: "plain.txt\0junk" must not read plain.txt.
    EXPECT_EQ(ReadFileBytes(dir.str() + std::string("/plain.txt\0junk", 15)), std::nullopt);
}

TEST(ReadFileBytes, FifoWithoutWriterReadsAsEmptyInsteadOfWaiting)
{
    testing::TempDir dir;
    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return ReadFileBytes(fifo); });
    // The 20-second wait bounds the test: a read that blocked waiting for a writer fails this
    // assertion instead of hanging.
    ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(read.get(), std::string());
}

TEST(SaveFileBytes, ReplacesARegularFileKeepingItsModeAndLeavesNoTemporaryFile)
{
    testing::TempDir dir;
    const std::string path = dir.Write("plan.RTE", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // An empty result means success; the mode set just above must survive, and the folder must
    // hold only the one file.
    EXPECT_EQ(SaveFileBytes(path, "new bytes"), "");
    EXPECT_EQ(Contents(path), "new bytes");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SaveFileBytes, SymbolicLinkIsWrittenThroughBesideItsTarget)
{
    testing::TempDir dir;
    dir.Write("plans/real.RTE", "old");
    fs::create_directories(dir.path() / "links");
    fs::create_symlink("../plans/real.RTE", dir.path() / "links" / "first");
    fs::create_symlink("first", dir.path() / "links" / "second");  // a chain of two
    fs::create_symlink("../plans/new.RTE", dir.path() / "links" / "dangling");

    // Saving through the two-link chain writes into real.RTE and leaves both links as links; the
    // links folder keeps exactly its three entries.
    EXPECT_EQ(SaveFileBytes(dir.str() + "/links/second", "through"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "second"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "first"));
    EXPECT_EQ(Contents(dir.path() / "plans" / "real.RTE"), "through");
    EXPECT_EQ(Entries(dir.path() / "links"), 3u);

    EXPECT_EQ(SaveFileBytes(dir.str() + "/links/dangling", "created"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "dangling"));
    EXPECT_EQ(Contents(dir.path() / "plans" / "new.RTE"), "created");
    // The dangling link's target is created, and plans ends with real.RTE and new.RTE only.
    EXPECT_EQ(Entries(dir.path() / "plans"), 2u);

    fs::create_symlink("loop", dir.path() / "links" / "loop");
    // A link pointing at itself cannot be resolved, so the save reports a problem.
    EXPECT_NE(SaveFileBytes(dir.str() + "/links/loop", "x"), "");
}

TEST(SaveFileBytes, FifoAndCharacterDeviceAreWrittenDirectly)
{
    testing::TempDir dir;
    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto reader = std::async(std::launch::async, [&] {
        std::ifstream in(fifo, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    });
    // The reader thread opens the FIFO, so the save's write finds a reader and the bytes arrive
    // unchanged.
    EXPECT_EQ(SaveFileBytes(fifo, "into the pipe"), "");
    EXPECT_EQ(reader.get(), "into the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // As root a rename over /dev/null would replace the device itself.
    EXPECT_EQ(SaveFileBytes("/dev/null", "gone"), "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // /dev/full answers every write with ENOSPC: reported, not saved.
    EXPECT_NE(SaveFileBytes("/dev/full", "full"), "");
}

TEST(SaveFileBytes, OtherSpecialFilesAndRefusedKindsAreLeftAlone)
{
    testing::TempDir dir;
    fs::create_directories(dir.path() / "folder");
    EXPECT_NE(SaveFileBytes(dir.str() + "/folder", "x"), "");
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

    const std::string socketPath = dir.str() + "/socket";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A socket is refused with this exact text and left in place.
    EXPECT_EQ(SaveFileBytes(socketPath, "x"), "not a regular file");
    EXPECT_TRUE(fs::is_socket(socketPath));
    close(fd);

    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With SpecialFiles::Refuse, the kinds written directly above are refused with the same text.
    EXPECT_EQ(SaveFileBytes(fifo, "x", SpecialFiles::Refuse), "not a regular file");
    EXPECT_EQ(SaveFileBytes("/dev/null", "x", SpecialFiles::Refuse), "not a regular file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A write that fails after the first bytes (here the file-size limit, as a
// full disk does) leaves the old file as it was and says why.
TEST(SaveFileBytes, FailedWriteKeepsTheOldFile)
{
    testing::TempDir dir;
    const std::string path = dir.Write("plan.PLN", "the pilot's plan");
    std::string problem;
    {
        // The limit is lifted when this block ends, before the file is read back.
        testing::FileSizeLimit limit(100);
        problem = SaveFileBytes(path, std::string(5000, 'x'));
    }
    EXPECT_EQ(problem, "File too large");
    EXPECT_EQ(Contents(path), "the pilot's plan");
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SaveFileBytes, FullDiskKeepsTheOldFile)
{
    testing::TempDir dir;
    testing::TinyFileSystem disk(dir.path() / "tiny", "64k");
    // Mounting needs rights the runner may lack; the test is then skipped, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string path = (dir.path() / "tiny" / "plan.RTE").string();
    ASSERT_EQ(SaveFileBytes(path, "the pilot's plan"), "");
    // 200,000 bytes do not fit in 64k, so the second save fails with the system's text and the
    // first save's bytes remain.
    EXPECT_EQ(SaveFileBytes(path, std::string(200'000, 'x')), "No space left on device");
    EXPECT_EQ(Contents(path), "the pilot's plan");
    EXPECT_EQ(Entries(dir.path() / "tiny"), 1u);
}

}  // namespace
}  // namespace corvane
