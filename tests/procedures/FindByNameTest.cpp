// The one name lookup of the procedure tables: what it compares, where it
// stops, and which index it gives.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"

namespace corvane {
namespace {

// Names the first names.size() entries of a six-record table with the given names, so a case may
// list at most six; the other records keep the name of a default Procedure.
std::array<Procedure, 6> Table(const std::vector<std::string>& names)
{
    std::array<Procedure, 6> table;
    for (std::size_t i = 0; i < names.size(); ++i)
        table[i].name = names[i];
    return table;
}

// One lookup case: table gives the record names in order, and beforeEnd cuts the search at the end
// marker through BeforeEndMarker. expected is the index FindByName must return, or nullopt when no
// record may match.
struct LookupCase {
    std::string name;
    std::vector<std::string> table;
    std::string wanted;
    NameMatch match;
    bool beforeEnd;
    std::optional<std::size_t> expected;
};

class FindByNameCases : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindByNameCases, GivesTheFirstMatchingIndex)
{
    const LookupCase& c = GetParam();
    const auto table = Table(c.table);
    // Without the cut the whole six-record array is searched, which is why {"A", "end", "B"} finds
    // B at index 2 only when beforeEnd is false.
    const auto records = c.beforeEnd ? BeforeEndMarker(table) : std::span<const Procedure>(table);
    EXPECT_EQ(FindByName(records, c.wanted, c.match), c.expected);
}

// Whole compares the full name, so "S1" skips "S1 T1" and is found at index 1. FirstWord compares
// up to the first blank, so "B2" matches "B2 FIX 33 15", and "VOR33", which has no blank, matches
// as a whole. With duplicates the lower index wins.
INSTANTIATE_TEST_SUITE_P(
    Tables, FindByNameCases,
    ::testing::Values(
        LookupCase{"WholeNameFirstOfTwo", {"S1 T1", "S1 T2", "S1 T1"}, "S1 T1", NameMatch::Whole, false, 0},
        LookupCase{"WholeNameIsNotAPrefix", {"S1 T1", "S1"}, "S1", NameMatch::Whole, false, 1},
        LookupCase{"FirstWordOfAStarEntry", {"A1 FIX 15", "B2 FIX 33 15"}, "B2", NameMatch::FirstWord, false, 1},
        LookupCase{"FirstWordOfANameWithoutBlank", {"", "VOR33"}, "VOR33", NameMatch::FirstWord, false, 1},
        LookupCase{"EmptyFirstWordFindsTheEmptyEntry", {"X 1", " 2", ""}, "", NameMatch::FirstWord, false, 1},
        LookupCase{"NoMatch", {"S1 T1"}, "S2 T1", NameMatch::Whole, false, std::nullopt},
        LookupCase{"PastTheEndMarkerWhenGivenTheWholeTable", {"A", "end", "B"}, "B", NameMatch::Whole, false, 2},
        LookupCase{"NotPastTheEndMarker", {"A", "end", "B"}, "B", NameMatch::Whole, true, std::nullopt},
        LookupCase{"BeforeTheEndMarker", {"A", "end", "B"}, "A", NameMatch::Whole, true, 0},
        LookupCase{"WithoutEndMarkerEveryRecord", {"A", "B"}, "", NameMatch::Whole, true, 2}),
    testing::CaseName{});

// Block 1 of RunwaySids starts at kSidsPerRunway, as the address check shows. A SID at overall
// index kSidsPerRunway + 3 is therefore found at 3 within block 1, and block 2 holds no copy.
TEST(FindByName, RunwaySidsIndexesWithinTheRunwayBlock)
{
    auto store = std::make_unique<ProcedureStore>();
    store->sids[ProcedureStore::kSidsPerRunway + 3].name = "RNAV1A";
    store->sids[3].name = "RNAV1A";
    const auto sids = store->RunwaySids(1);
    ASSERT_EQ(sids.size(), ProcedureStore::kSidsPerRunway);
    EXPECT_EQ(&sids[0], &store->sids[ProcedureStore::kSidsPerRunway]);
    EXPECT_EQ(FindByName(sids, "RNAV1A"), 3u);
    EXPECT_EQ(FindByName(store->RunwaySids(2), "RNAV1A"), std::nullopt);
}

// StoreWithFixes lists two fixes and index 3 lies past them, so a cut search and FindProcedureFix
// both miss CCC, while a search of the whole fixes array reaches it.
TEST(FindByName, FixesStopAtTheirEndMarker)
{
    const auto store = testing::StoreWithFixes({{"AAA", GeoPoint{1, 2}}, {"BBB", GeoPoint{3, 4}}});
    store->fixes[3] = ProcedureFix{"CCC", GeoPoint{5, 6}};
    EXPECT_EQ(FindByName(BeforeEndMarker(store->fixes), "BBB"), 1u);
    EXPECT_EQ(FindByName(BeforeEndMarker(store->fixes), "CCC"), std::nullopt);
    EXPECT_EQ(FindByName(store->fixes, "CCC"), 3u);
    EXPECT_EQ(store->FindProcedureFix("CCC"), std::nullopt);
    EXPECT_EQ(store->FindProcedureFix("BBB"), (GeoPoint{3, 4}));
}

}  // namespace
}  // namespace corvane
