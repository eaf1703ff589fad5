/*
 * Makes a uniquely named folder under the system temp folder when constructed and deletes it, with
 * everything in it, when destroyed; Write and Read move raw bytes in and out by paths relative to
 * that folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace corvane::testing {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("corvane-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // Uses the error_code overload, so a removal that fails is ignored rather than thrown out
        // of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    // Writes bytes exactly as given (no line-end conversion).
    std::string Write(std::string_view relative, std::string_view bytes) const
    {
        const auto file = path_ / relative;
        // Missing parent folders are created first, so a name such as "plans/target.PLN" can be
        // written in one call.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    std::string Read(std::string_view relative) const
    {
        // A missing file gives an empty string, because the failed stream yields no characters.
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace corvane::testing
