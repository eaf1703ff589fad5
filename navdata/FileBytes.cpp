/*
 * Reads a whole file into a string and saves bytes to a path. Saving first follows symbolic links
 * to the final path. A missing or regular file is then replaced by writing a temporary file in the
 * same folder and renaming it over the target. A FIFO or character device is written in place when
 * the caller allows it. Errors come back as strerror text, and an empty string means success.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace corvane {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // A write that reports 0 bytes would otherwise repeat forever, so it is treated as an I/O
        // error.
        if (n == 0) {
            error = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    // "a" gives ".", "/a" gives "/", and "x/y/a" gives "x/y".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the path they finally name, which need not
// exist yet (a dangling link is written through, creating its target).
// Empty with error set when the chain is broken or loops.
std::string FinalTarget(std::string path, int& error)
{
    // Forty hops bound the walk; after that the chain is taken as a loop and ELOOP is reported.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return path;
            error = errno;
            return {};
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        // A link may report a size of 0, in which case 255 bytes are allowed. The extra byte lets
        // a reply that fills the whole buffer be seen as cut short.
        std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) {
            error = errno;
            return {};
        }
        if (static_cast<std::size_t>(n) >= link.size()) {
            error = ENAMETOOLONG;
            return {};
        }
        const std::string target(link.data(), static_cast<std::size_t>(n));
        // A relative target is resolved against the folder of the link that holds it.
        path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    error = ELOOP;
    return {};
}

std::string WriteStream(const std::string& path, std::string_view bytes)
{
    // Opening without O_CREAT or O_TRUNC means only an existing FIFO or device is written, and
    // nothing is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return ErrorText(errno);
    int error = 0;
    const bool written = WriteAll(fd, bytes, error);
    // A close error is reported only when the write succeeded; otherwise the write's own error is
    // returned.
    if (::close(fd) != 0 && written)
        return ErrorText(errno);
    return written ? std::string() : ErrorText(error);
}

std::string ReplaceRegularFile(const std::string& path, std::string_view bytes, const struct stat* existing)
{
    // The temporary file sits beside the target with a leading dot, so the rename stays within one
    // filesystem and replaces the target in one step.
    std::string pattern = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return ErrorText(errno);
    const std::string temporary(name.data());
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        return ErrorText(error);
    };

    // mkstemp makes the file private; give it the mode of the file it
    // replaces, or the mode a new file would get.
    mode_t mode;
    if (existing != nullptr) {
        mode = existing->st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno, true);
    int error = 0;
    if (!WriteAll(fd, bytes, error))
        return fail(error, true);
    // A full disk may only show here, when the data reaches the device.
    if (::fsync(fd) != 0)
        return fail(errno, true);
    if (::close(fd) != 0)
        return fail(errno, false);
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(errno, false);
    return {};
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path)
{
    // A NUL inside the path would cut the name that open sees, so such paths are refused.
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;
    // Non-blocking open: a FIFO without a writer must not stop the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // The non-blocking flag is cleared again so that later reads wait for data as usual.
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string bytes;
    // A plain file is read straight into its place; the loop after it takes
    // what a file that grew meanwhile (or a FIFO) still has.
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got < bytes.size()) {
            bytes.resize(got);  // the file shrank
            ::close(fd);
            return bytes;
        }
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN && !S_ISREG(info.st_mode))
                break;  // a FIFO whose writer has nothing yet
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::string SaveFileBytes(const std::string& path, std::string_view bytes, SpecialFiles special)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return ErrorText(ENOENT);
    int error = 0;
    const std::string target = FinalTarget(path, error);
    if (target.empty())
        return ErrorText(error);
    struct stat info {};
    // When stat finds no file, a new one is created with the mode the umask allows.
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return ErrorText(errno);
        return ReplaceRegularFile(target, bytes, nullptr);
    }
    if (S_ISREG(info.st_mode))
        return ReplaceRegularFile(target, bytes, &info);
    if ((S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) && special == SpecialFiles::WriteDirectly)
        return WriteStream(target, bytes);
    if (S_ISDIR(info.st_mode))
        return ErrorText(EISDIR);
    // Sockets, block devices, and FIFOs or character devices when special is not WriteDirectly,
    // all end here.
    return "not a regular file";
}

}  // namespace corvane
