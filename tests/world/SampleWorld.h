// The bundled sample world as the program loads it at start-up, shared by
// the sample-world tests.

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navdata/AirportLookup.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane::world_test {

namespace fs = std::filesystem;

inline constexpr const char* kIdentification = "SAMPLE-2612 (sample data, not for navigation)";

// What the sample world holds; tools/sampledata/check.py prints the same.
inline constexpr std::size_t kCoastlinePoints = 60'630;
// 1,421 rings of the source; two of them cross the 180-degree meridian and
// are split there.
inline constexpr std::size_t kCoastlinePieces = 1'423;
inline constexpr std::size_t kAirports = 13;
inline constexpr std::size_t kAirwayRecords = 38;
inline constexpr std::size_t kVors = 17;
inline constexpr std::size_t kNdbs = 9;
inline constexpr std::size_t kRunways = 27;
inline constexpr std::size_t kIlsRunwayEnds = 42;

template <typename Table, typename Pred>
inline std::size_t CountWhile(const Table& table, Pred pred)
{
    std::size_t n = 0;
    while (n < table.size() && pred(table[n]))
        ++n;
    return n;
}

inline double DegreesBetween(GeoPoint a, GeoPoint b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y) / 1e6;
}

inline std::string Word(const std::string& text, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = text.find(' ', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    return text.substr(start, text.find(' ', start) - start);
}

// A copy of data/sample in a temporary folder, made the current directory:
// the configured folders are relative and resolve against it, and the
// runway cache is written there, not into the source tree. Loaded once per
// test program.
class SampleWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpWorld(nullptr); }

    // The copy may be changed before it is loaded (a world moved elsewhere
    // on the globe).
    static void SetUpWorld(void (*change)(const fs::path& copy))
    {
        savedDirectory = fs::current_path();
        world = std::make_unique<testing::TempDir>();
        fs::copy(fs::path(CORVANE_SOURCE_DIR) / "data" / "sample", world->path(),
                 fs::copy_options::recursive);
        fs::remove(world->path() / "Corvane.dat");
        if (change)
            change(world->path());
        fs::current_path(world->path());
        services = std::make_unique<testing::FakeServices>();
        services->workingDirectory = world->str();
        store = std::make_unique<NavigationStore>();
        loaded = LoadNavigationData(*store, *services);
        firstLoadMessages = services->messages;
    }

    static void TearDownTestSuite()
    {
        fs::current_path(savedDirectory);
        store.reset();
        services.reset();
        world.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(loaded);
        services->messages.clear();
    }

    static std::size_t AirportIndex(const std::string& icao)
    {
        const auto it = std::find(store->database.airportIcaos.begin(), store->database.airportIcaos.end(), icao);
        return static_cast<std::size_t>(it - store->database.airportIcaos.begin());
    }

    static GeoPoint AirwayFix(const std::string& airway, const std::string& fix)
    {
        for (std::size_t r = 0; r < kAirwayRecords; ++r)
            if (store->database.airwayNames[r] == airway && store->database.airwayFixNames[r] == fix)
                return store->database.airwayFixPositions[r];
        ADD_FAILURE() << fix << " is not on " << airway;
        return {};
    }

    static inline fs::path savedDirectory;
    static inline std::unique_ptr<testing::TempDir> world;
    static inline std::unique_ptr<testing::FakeServices> services;
    static inline std::unique_ptr<NavigationStore> store;
    static inline bool loaded = false;
    static inline std::vector<std::string> firstLoadMessages;
};

}  // namespace corvane::world_test
