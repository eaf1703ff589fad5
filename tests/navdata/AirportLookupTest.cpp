/*
 * Runs LookUpAirport against a runway file written into a temporary nav folder. It checks what the
 * lookup leaves in the plan: runway outlines, ILS triangles and end labels for one side, the shown
 * flags, and the redraw requests counted by the fake services. Each test gets a fresh fixture and
 * a new NavigationStore whose counts start at zero. The expected points show positions as degrees
 * times one million, longitude first, so the RKPC end at 33.0, 126.0 becomes {126000000,
 * 33000000}.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "navdata/AirportLookup.h"
#include "tests/navdata/NavDataFiles.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::RunwayRecordLine;

// Copies the first count entries of a fixed-size plan table so a whole prefix compares in one
// EXPECT; count must not exceed the table's size, which is why callers ASSERT the count first.
std::vector<GeoPoint> Points(const auto& table, int32_t count)
{
    return std::vector<GeoPoint>(table.begin(), table.begin() + count);
}

class AirportLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lookups find the runway file under this folder, so it is set before any LookUp; the file
        // uses CRLF line ends and ';' comment lines, which the expected results show are skipped.
        store->database.navDataPath = dir.str() + "/nav";
        // RKSI: 04L, 04R, 22L (ILS), 22R; its ends are interrupted by another
        // airport and a comment. The last airport of the file is RKPC.
        dir.Write("nav/wpNavAPT.txt",
                  "; runways\r\n" + RunwayRecordLine("RKSI", "04", "L", "0.0", "0.0", "000", "\r\n") +
                      RunwayRecordLine("RKSI", "04", "R", "0.002", "0.0", "000", "\r\n") +
                      RunwayRecordLine("RKSS", "14", "L", "37.0", "127.0", "000", "\r\n") +
                      "; between\r\n" +
                      RunwayRecordLine("RKSI", "22", "L", "0.002", "0.001", "110", "\r\n") +
                      RunwayRecordLine("RKSI", "22", "R", "0.0", "0.001", "000", "\r\n") +
                      RunwayRecordLine("RKSS", "32", "R", "37.0", "127.001", "109", "\r\n") +
                      RunwayRecordLine("RKPC", "07", " ", "33.0", "126.0", "000", "\r\n") +
                      RunwayRecordLine("RKPC", "25", " ", "33.0", "126.001", "110", "\r\n"));
    }

    // Passes the database and plan of the same store; the fake services' redrawRequests grows by
    // one for each call in the tests below.
    void LookUp(const std::string& icao, AirportSide side) { LookUpAirport(store->database, store->plan, icao, side, services); }

    testing::TempDir dir;
    testing::FakeServices services;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
};

TEST_F(AirportLookupTest, ParallelRunwaysPairLeftWithRight)
{
    LookUp("RKSI", AirportSide::Departure);
    EXPECT_EQ(store->plan.departureGeometryShown, 1);
    ASSERT_EQ(store->plan.departureOutlineCount, 8);
    // 04L pairs with 22R and 04R with 22L, giving 2 runways of 4 corners; each outline lies 450
    // either side of its ends, e.g. 04L at {0, 0} and 22R at {1000, 0} give y from -450 to 450.
    EXPECT_EQ(Points(store->plan.departureOutlines, 8),
              (std::vector<GeoPoint>{{0, 450}, {0, -450}, {1000, -450}, {1000, 450},  // 04L-22R
                                     {0, 2450}, {0, 1550}, {1000, 1550}, {1000, 2450}}));  // 04R-22L
    // Only 22L has a nonzero last field ("110"), so 3 ILS points are stored.
    ASSERT_EQ(store->plan.departureIlsCount, 3);
    // The ILS of 22L has its apex at the 04R end.
    EXPECT_EQ(Points(store->plan.departureIls, 3), (std::vector<GeoPoint>{{0, 2000}, {250000, 6000}, {250000, -2000}}));
    EXPECT_EQ(store->plan.runwayEndLabelCount, 4);
    EXPECT_EQ(store->plan.runwayEndLabels[0], "04L 0 , 0");
    EXPECT_EQ(store->plan.runwayEndLabels[1], "04R 0 , 2000");
    EXPECT_EQ(store->plan.runwayEndLabels[2], "22L 1000 , 2000");
    EXPECT_EQ(store->plan.runwayEndLabels[3], "22R 1000 , 0");
    EXPECT_EQ(services.redrawRequests, 1);
    EXPECT_EQ(store->plan.arrivalGeometryShown, 0);
    EXPECT_EQ(store->plan.arrivalOutlineCount, 0);
}

TEST_F(AirportLookupTest, SameCodeTwiceGivesIdenticalFields)
{
    LookUp("RKSS", AirportSide::Arrival);
    // The whole tables are copied, so entries past the counts are compared as well.
    const auto outlines = store->plan.arrivalOutlines;
    const auto ils = store->plan.arrivalIls;
    const int32_t outlineCount = store->plan.arrivalOutlineCount;
    const int32_t ilsCount = store->plan.arrivalIlsCount;
    const auto labels = store->plan.runwayEndLabels;

    LookUp("RKSS", AirportSide::Arrival);
    EXPECT_EQ(store->plan.arrivalOutlines, outlines);
    EXPECT_EQ(store->plan.arrivalIls, ils);
    EXPECT_EQ(store->plan.arrivalOutlineCount, outlineCount);
    EXPECT_EQ(store->plan.arrivalIlsCount, ilsCount);
    EXPECT_EQ(store->plan.runwayEndLabels, labels);
    // RKSS has one runway, 14L with 32R, and only 32R's "109" is nonzero, giving 4 outline points
    // and 3 ILS points.
    EXPECT_EQ(outlineCount, 4);
    EXPECT_EQ(ilsCount, 3);
    EXPECT_EQ(services.redrawRequests, 2);
}

TEST_F(AirportLookupTest, DepartureThenArrivalKeepsBoth)
{
    LookUp("RKSI", AirportSide::Departure);
    const auto departure = store->plan.departureOutlines;
    LookUp("RKPC", AirportSide::Arrival);

    EXPECT_EQ(store->plan.departureOutlineCount, 8);
    EXPECT_EQ(store->plan.departureIlsCount, 3);
    EXPECT_EQ(store->plan.departureOutlines, departure);
    EXPECT_EQ(store->plan.departureGeometryShown, 1);

    // The last airport of the file, with exactly its own two ends.
    EXPECT_EQ(store->plan.arrivalGeometryShown, 1);
    ASSERT_EQ(store->plan.arrivalOutlineCount, 4);
    EXPECT_EQ(Points(store->plan.arrivalOutlines, 4),
              (std::vector<GeoPoint>{{126000000, 33000450}, {126000000, 32999550}, {126001000, 32999550},
                                     {126001000, 33000450}}));
    ASSERT_EQ(store->plan.arrivalIlsCount, 3);
    EXPECT_EQ(store->plan.arrivalIls[0], (GeoPoint{126000000, 33000000}));
    // The labels are those of the airport looked up last; older ones stay behind them.
    EXPECT_EQ(store->plan.runwayEndLabelCount, 2);
    // The blank side letter stays in the label, hence two blanks after 07.
    EXPECT_EQ(store->plan.runwayEndLabels[0], "07  126000000 , 33000000");
    EXPECT_EQ(store->plan.runwayEndLabels[1], "25  126001000 , 33000000");
    EXPECT_EQ(store->plan.runwayEndLabels[2], "22L 1000 , 2000");
}

TEST_F(AirportLookupTest, UnknownCodeLeavesCountsZeroAndTheFlagOn)
{
    LookUp("RKSI", AirportSide::Departure);
    LookUp("rksi", AirportSide::Departure);  // codes compare byte for byte
    // An unmatched code empties this side's counts yet keeps the shown flag set and still asks for
    // a redraw.
    EXPECT_EQ(store->plan.departureOutlineCount, 0);
    EXPECT_EQ(store->plan.departureIlsCount, 0);
    EXPECT_EQ(store->plan.departureGeometryShown, 1);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 0);
    EXPECT_EQ(store->plan.runwayEndLabels[0], "04L 0 , 0");  // left over, past the count
    EXPECT_EQ(services.redrawRequests, 2);
}

TEST_F(AirportLookupTest, MissingRunwayFileGivesEmptyGeometry)
{
    LookUp("RKSI", AirportSide::Arrival);
    std::filesystem::remove(dir.path() / "nav/wpNavAPT.txt");
    // The runway file is read once per loaded data: the lookups after a new
    // load find it gone.
    store->database.lookups.Clear();
    LookUp("RKSI", AirportSide::Arrival);
    // A missing file acts as an airport with no runways: zero counts, the flag on, and no message
    // to the user.
    EXPECT_EQ(store->plan.arrivalOutlineCount, 0);
    EXPECT_EQ(store->plan.arrivalIlsCount, 0);
    EXPECT_EQ(store->plan.arrivalGeometryShown, 1);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 0);
    EXPECT_EQ(services.redrawRequests, 2);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(AirportLookupTest, OtherSelectorStoresNoGeometry)
{
    // A side value that is neither Departure nor Arrival stores no geometry, yet labels are still
    // written and one redraw is asked for.
    LookUp("RKSI", static_cast<AirportSide>(2));
    EXPECT_EQ(store->plan.departureGeometryShown, 0);
    EXPECT_EQ(store->plan.arrivalGeometryShown, 0);
    EXPECT_EQ(store->plan.departureOutlineCount, 0);
    EXPECT_EQ(store->plan.arrivalOutlineCount, 0);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 4);
    EXPECT_EQ(services.redrawRequests, 1);
}

TEST_F(AirportLookupTest, MoreThanTwentyEndsStopAtTwenty)
{
    // 01..11 then 19..29: only the first 20 ends are kept, so 10 finds no 28.
    std::string file;
    // Ends 01..11 carry "110" at latitude 1.0; ends 19..29 carry "000" at latitude 1.5, each at a
    // longitude equal to its number.
    for (int n = 1; n <= 11; ++n)
        file += RunwayRecordLine("BIGA", (n < 10 ? "0" : "") + std::to_string(n), " ", "1.0",
                                 std::to_string(n) + ".0", "110");
    for (int n = 19; n <= 29; ++n)
        file += RunwayRecordLine("BIGA", std::to_string(n), " ", "1.5", std::to_string(n) + ".0", "000");
    dir.Write("nav/wpNavAPT.txt", file);

    LookUp("BIGA", AirportSide::Departure);
    EXPECT_EQ(store->plan.runwayEndLabelCount, 20);
    // The 20th end is 27 (01 to 11, then 19 to 27), at latitude 1.5 and longitude 27.
    EXPECT_EQ(store->plan.runwayEndLabels[19], "27  27000000 , 1500000");
    // Pairs 01-19 through 09-27 make 9 runways; 10 and 11 lack 28 and 29, which were cut off.
    EXPECT_EQ(store->plan.departureOutlineCount, 9 * 4);
    EXPECT_EQ(store->plan.departureIlsCount, 9 * 3);
}

}  // namespace
}  // namespace corvane
