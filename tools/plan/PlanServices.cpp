#include "PlanServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "navdata/Cp949.h"

namespace corvane::plan {

PlanServices::PlanServices(std::ostream& errors, int typeIndex, std::string outputPath)
    : errors_(errors), typeIndex_(typeIndex), outputPath_(std::move(outputPath)),
      outputPathCp949_(Utf8ToCp949(outputPath_))
{
}

void PlanServices::ShowMessage(const std::string& text) { errors_ << Cp949ToUtf8(text) << '\n'; }

void PlanServices::ExitProcess(int status)
{
    // The loader returns after asking; the tool ends with this status then.
    if (!exitStatus)
        exitStatus = status;
}

std::string PlanServices::WorkingDirectory()
{
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string(".") : path.string();
}

std::string PlanServices::ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return path.substr(dot + 1);
}

std::optional<FrameworkServices::SaveChoice> PlanServices::AskSaveFile(const std::string&, const std::string&,
                                                                       const std::string&)
{
    SaveChoice choice;
    choice.typeIndex = typeIndex_;
    choice.path = outputPathCp949_;
    choice.extension = Utf8ToCp949(ExtensionOf(outputPath_));
    return choice;
}

bool PlanServices::SaveDocument(const std::string& path, const std::string& bytes)
{
    // The path is the one the dialog answered; write to the file-system
    // spelling of it rather than a round trip through the code page.
    const std::string target = path == outputPathCp949_ ? outputPath_ : Cp949ToUtf8(path);
    const std::string problem = WriteFileAtomically(target, bytes);
    if (!problem.empty()) {
        errors_ << "corvane-plan: cannot write " << target << ": " << problem << '\n';
        saveFailed = true;
        return false;
    }
    saved = true;
    return true;
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = mkstemp(name.data());
    if (fd < 0)
        return std::strerror(errno);
    const std::string temporary(name.data());
    auto fail = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        return std::string(std::strerror(error));
    };

    // mkstemp makes the file private; give it the mode a new file would get,
    // or the mode of the file it replaces.
    mode_t mode;
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0)
        return fail(errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0)
        return fail(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

}  // namespace corvane::plan
