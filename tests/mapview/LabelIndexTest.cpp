// The label index a frame with a label area walks in place of whole
// tables: for any area it must name every entry whose label could be
// sent there, each once.
#include "mapview/MapDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The entries the index visits for an area, in `out`; false when nothing
// was built.
bool Near(const LabelIndex& index, LabelTable table, const MapRect& area, std::vector<uint32_t>& out)
{
    out.clear();
    return index.ForEachNear(table, area, [&out](uint32_t entry) { out.push_back(entry); });
}

TEST(LabelIndex, NamesEveryEntryAnchoredInTheAreaOnce)
{
    auto database = std::make_unique<NavigationDatabase>();
    std::mt19937 rng(7);
    // Anchors over the world and past its edges (the NDB and VOR labels sit
    // up and right of the navaid), some names empty.
    std::uniform_int_distribution<int32_t> lon(-182'000'000, 182'000'000);
    std::uniform_int_distribution<int32_t> lat(-92'000'000, 92'000'000);
    std::bernoulli_distribution empty(0.1);
    const auto fill = [&](auto& positions, auto& names, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] = {lon(rng), lat(rng)};
            names[i] = empty(rng) ? "" : "N" + std::to_string(i);
        }
    };
    fill(database->airportPositions, database->airportIcaos, 3'000);
    fill(database->airwayFixPositions, database->airwayFixNames, 9'000);
    fill(database->ndbPositions, database->ndbIdents, NavigationDatabase::kNdbCapacity);
    fill(database->vorPositions, database->vorIdents, NavigationDatabase::kVorCapacity);
    // A cluster on a cell corner.
    for (std::size_t i = 9'000; i < 9'200; ++i) {
        database->airwayFixPositions[i] = {127'000'000 + static_cast<int32_t>(i % 3) - 1,
                                           37'000'000 + static_cast<int32_t>(i % 5) - 2};
        database->airwayFixNames[i] = "C";
    }

    LabelIndex index;
    std::vector<uint32_t> near;
    EXPECT_FALSE(Near(index, LabelTable::FixNames, MapRect{0, 0, 1, 1}, near)) << "nothing built yet";
    index.Build(*database);

    struct Table {
        LabelTable table;
        const GeoPoint* positions;
        const std::string* names;
        std::size_t count;
        int64_t offset;
        bool emptyNamesDraw;
    };
    const Table tables[] = {
        {LabelTable::AirportCodes, database->airportPositions.data(), database->airportIcaos.data(),
         NavigationDatabase::kAirportCapacity, 0, false},
        {LabelTable::FixNames, database->airwayFixPositions.data(), database->airwayFixNames.data(),
         NavigationDatabase::kAirwayCapacity, 0, false},
        {LabelTable::Ndbs, database->ndbPositions.data(), database->ndbIdents.data(), 7'900, 8'000, true},
        {LabelTable::Vors, database->vorPositions.data(), database->vorIdents.data(),
         NavigationDatabase::kVorCapacity, 10'000, true},
    };
    std::vector<MapRect> areas = {
        {126'999'990, 36'999'990, 127'000'010, 37'000'010},  // the cluster
        {-200'000'000, -100'000'000, 200'000'000, 100'000'000},  // everything
        {179'000'000, 10'000'000, 185'000'000, 20'000'000},  // past the east edge
        {-185'000'000, -95'000'000, -170'000'000, -80'000'000},  // past the south-west corner
    };
    std::uniform_real_distribution<double> centre(-185e6, 185e6);
    std::uniform_real_distribution<double> size(1e3, 3e7);
    for (int i = 0; i < 40; ++i) {
        const double x = centre(rng), y = centre(rng) / 2, w = size(rng), h = size(rng);
        areas.push_back({x, y, x + w, y + h});
    }
    for (const Table& t : tables) {
        for (const MapRect& area : areas) {
            ASSERT_TRUE(Near(index, t.table, area, near));
            const std::set<uint32_t> found(near.begin(), near.end());
            EXPECT_EQ(found.size(), near.size()) << "each entry once";
            for (std::size_t i = 0; i < t.count; ++i) {
                const auto x = static_cast<float>(t.positions[i].x + t.offset);
                const auto y = static_cast<float>(t.positions[i].y + t.offset);
                const bool drawable = t.emptyNamesDraw || !t.names[i].empty();
                if (drawable && area.Contains(x, y)) {
                    EXPECT_TRUE(found.count(static_cast<uint32_t>(i)) == 1)
                        << "entry " << i << " of table " << static_cast<int>(t.table) << " missed";
                }
            }
        }
    }
    // A small area names few entries: the point of the index.
    ASSERT_TRUE(Near(index, LabelTable::FixNames, areas[0], near));
    EXPECT_GE(near.size(), 200u);
    EXPECT_LT(near.size(), 400u);
}

}  // namespace
}  // namespace corvane
