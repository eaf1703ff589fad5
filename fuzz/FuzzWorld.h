#pragma once

// A small world in a temporary folder for the harnesses: a copy of the
// bundled sample world with a short coastline, made once per process and
// removed at exit. Harnesses write the fuzzed bytes over one of its files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "tests/support/FakeServices.h"

namespace corvane::fuzz {

class FuzzWorld {
public:
    static FuzzWorld& Get()
    {
        static FuzzWorld world;
        return world;
    }

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    void Write(std::string_view relative, std::string_view bytes) const
    {
        std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The world's files as they were copied.
    void Restore(std::string_view relative) const
    {
        std::filesystem::copy_file(pristine_ / relative, path_ / relative,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Loads the whole world, as the program does at start-up.
    bool Load(NavigationStore& store, testing::FakeServices& services) const
    {
        services.workingDirectory = str();
        return LoadNavigationData(store, services);
    }

    ~FuzzWorld()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    FuzzWorld()
    {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("corvane-fuzz-" + std::to_string(::getpid()));
        pristine_ = root_ / "pristine";
        path_ = root_ / "world";
        const fs::path sample = fs::path(CORVANE_SOURCE_DIR) / "data" / "sample";
        fs::create_directories(pristine_);
        fs::copy(sample, pristine_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The coastline's first lines are enough, and far quicker to load.
        std::ifstream coast(sample / "worldmap.txt", std::ios::binary);
        std::string line;
        std::string shortCoast;
        for (int i = 0; i < 200 && std::getline(coast, line); ++i)
            shortCoast += line + "\n";
        std::ofstream(pristine_ / "worldmap.txt", std::ios::binary | std::ios::trunc) << shortCoast;
        fs::copy(pristine_, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The configured folders are relative, as the program finds them
        // from its working directory.
        fs::current_path(path_);
    }

    std::filesystem::path root_;
    std::filesystem::path pristine_;
    std::filesystem::path path_;
};

// The fuzzed bytes cut at NUL bytes into at most n texts.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, std::size_t size, std::size_t n)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < n)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    return parts;
}

}  // namespace corvane::fuzz
