// A small world across the prime meridian (tests/data/tools/meridian): a
// fix, a navaid, procedure fixes and a runway end at longitude 0.000000,
// each with points after it. Nothing at x 0 may end a list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/CorvaneDoc.h"
#include "mapview/MapDrawing.h"
#include "mapview/Picking.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "pages/PlanOpening.h"
#include "tests/mapview/RecordingPainter.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/FixedMapper.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::FixedMapper;
using testing::RecordingPainter;

constexpr Rgb kRunwayWhite{255, 255, 255};
constexpr Rgb kIlsGreen{0, 255, 0};
constexpr Rgb kPathBlue{0, 0, 255};
constexpr Rgb kRouteMagenta{255, 0, 255};

// Positions of the fixture, in micro-degrees.
constexpr GeoPoint kMerid{0, 49'200'000};
constexpr GeoPoint kLgx{-200'000, 49'600'000};
constexpr GeoPoint kSitex{0, 50'200'000};
constexpr GeoPoint kDrakx{100'000, 50'600'000};
constexpr GeoPoint kMidxx{50'000, 51'000'000};
constexpr GeoPoint kZeroA{0, 51'200'000};
constexpr GeoPoint kZeroB{0, 51'300'000};
constexpr GeoPoint kFinal{150'000, 51'470'000};
constexpr GeoPoint kZlon28{0, 51'470'000};
constexpr GeoPoint kZlon10{-40'000, 51'470'000};
constexpr GeoPoint kMissa{-200'000, 51'550'000};

std::vector<GeoPoint> Points(const RecordingPainter::Shape& shape)
{
    std::vector<GeoPoint> out;
    for (const auto& v : shape.vertices)
        out.push_back(GeoPoint{static_cast<int32_t>(v.x), static_cast<int32_t>(v.y)});
    return out;
}

// Positions read from degrees and minutes may land one micro-degree off
// the decimal value; x 0 is exact.
::testing::AssertionResult Near(const std::vector<GeoPoint>& actual, const std::vector<GeoPoint>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const bool exactX = expected[i].x == 0;
        if ((exactX ? actual[i].x != 0 : std::abs(actual[i].x - expected[i].x) > 1) ||
            std::abs(actual[i].y - expected[i].y) > 1)
            return ::testing::AssertionFailure() << "point " << i << " at " << actual[i].x << "," << actual[i].y
                                                 << ", expected " << expected[i].x << "," << expected[i].y;
    }
    return ::testing::AssertionSuccess();
}

// A copy of the world, made the current directory (its folders are
// relative), loaded as the program starts in it.
class MeridianWorld : public ::testing::Test {
protected:
    MeridianWorld()
    {
        fs::copy(fs::path(CORVANE_TEST_DATA_DIR) / "tools" / "meridian", dir.path(), fs::copy_options::recursive);
        savedDirectory_ = fs::current_path();
        fs::current_path(dir.path());
        services.workingDirectory = dir.str();
    }
    ~MeridianWorld() override { fs::current_path(savedDirectory_); }

    std::unique_ptr<NavigationStore> Load()
    {
        auto store = std::make_unique<NavigationStore>();
        EXPECT_TRUE(LoadNavigationData(*store, services));
        return store;
    }

    // The plan of the plan-tool test, chosen on the pages.
    void Choose(NavigationStore& store, const std::string& routeText)
    {
        PlanChoices choices;
        choices.departureId = "ZPAR";
        choices.departureRunway = "28";
        choices.sid = "MER1";
        choices.destinationId = "ZLON";
        choices.approach = "ILS28";
        choices.star = "MID1";
        choices.routeText = routeText;
        DeparturePage departure{PageContextOf(store, doc, services)};
        ArrivalPage arrival{PageContextOf(store, doc, services)};
        RoutePage route{PageContextOf(store, doc, services)};
        const std::vector<std::string> unmatched = ApplyPlanChoices(choices, departure, arrival, route);
        EXPECT_TRUE(unmatched.empty()) << unmatched.front();
    }

    static std::unique_ptr<RecordingPainter> Draw(const NavigationStore& store, const CCorvaneDoc& doc)
    {
        auto painter = std::make_unique<RecordingPainter>();
        DrawMap(SceneOf(store, doc.approachLegs), *painter);
        return painter;
    }

    testing::TempDir dir;
    testing::FakeServices services;
    CCorvaneDoc doc;

private:
    fs::path savedDirectory_;
};

TEST_F(MeridianWorld, RunwayCacheKeepsARunwayEndAtLongitudeZeroAndTheRunwaysAfterIt)
{
    const auto built = Load();  // first start: the cache is built and written
    ASSERT_TRUE(fs::exists(dir.path() / "Corvane.dat"));
    const auto read = Load();  // second start: read back from the file
    EXPECT_TRUE(read->database.cachedOutlines == built->database.cachedOutlines);
    EXPECT_TRUE(read->database.cachedIlsTriangles == built->database.cachedIlsTriangles);

    // ZLON's runway runs east-west from its end 28 at x 0, so its outline
    // starts at x 0 and the ILS of 10 has its apex there; ZPAR's runway
    // follows in both blocks.
    read->view.showRunways = 1;
    const auto painter = Draw(*read, doc);
    const auto outlines = painter->ShapesOf(kRunwayWhite);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(Points(*outlines[0]).front().x, 0);
    EXPECT_GT(Points(*outlines[1]).front().x, 900'000);  // ZPAR, near 1 degree east
    const auto triangles = painter->ShapesOf(kIlsGreen);
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_TRUE(Near({Points(*triangles[0]).front()}, {kZlon28}));
    EXPECT_GT(Points(*triangles[1]).front().x, 900'000);
}

TEST_F(MeridianWorld, PagesDrawEveryPointOfTheProceduresAndTheRoute)
{
    auto store = Load();
    Choose(*store, "LGX A34 MIDXX");
    store->plan.showRoute = 1;
    store->view.showRunways = 0;
    const auto painter = Draw(*store, doc);

    // The route: SITEX is a VOR on the meridian.
    const auto route = painter->ShapesOf(kRouteMagenta);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_TRUE(Near(Points(*route[0]), {kLgx, kSitex, kDrakx, kMidxx}));
    EXPECT_EQ(store->plan.routeKinds[1], "VOR");
    EXPECT_EQ(store->plan.routeFrequencies[1], "114.80");

    // SID, approach, STAR in the map's order; the SID starts at ZPAR's
    // runway 28, the approach flies ZLON's runway 28 from its end at x 0.
    const auto paths = painter->ShapesOf(kPathBlue);
    ASSERT_EQ(paths.size(), 3u);
    const std::vector<GeoPoint> sid = Points(*paths[0]);
    ASSERT_EQ(sid.size(), 4u);
    EXPECT_TRUE(Near(std::vector<GeoPoint>(sid.begin() + 2, sid.end()), {kMerid, kLgx}));
    EXPECT_TRUE(Near(Points(*paths[1]), {kZeroB, kFinal, kZlon28, kZlon10, kMissa}));
    EXPECT_TRUE(Near(Points(*paths[2]), {kMidxx, kZeroA, kZeroB}));
}

TEST_F(MeridianWorld, TerminalFixAtLongitudeZeroIsListedAndLabelled)
{
    auto store = Load();
    Choose(*store, "");
    // ZLON, looked up last, lists ZEROA first.
    const auto& names = store->plan.terminalFixNames;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"ZEROA", "MIDXX", "ZEROB", "FINAL", "MISSA", "end"}));
    EXPECT_TRUE(Near({store->plan.terminalFixPositions[0]}, {kZeroA}));

    store->view.zoom = 64;  // terminal fix names show from here on
    const auto painter = Draw(*store, doc);
    std::vector<std::string> labelled;
    for (const auto* label : painter->LabelsOf("굴림", 9))
        labelled.push_back(label->text);
    EXPECT_NE(std::find(labelled.begin(), labelled.end(), "ZEROA"), labelled.end());
    EXPECT_NE(std::find(labelled.begin(), labelled.end(), "MISSA"), labelled.end());
}

TEST_F(MeridianWorld, PickingTheFixAtLongitudeZeroQueriesItsWholeAirway)
{
    auto store = Load();
    store->view.zoom = 8;  // fix names can be picked from here on
    const FixedMapper at(kSitex);
    const PickResult result =
        PickAtPoint(store->database, store->plan, store->view, nullptr, services, at, 0, 0);
    EXPECT_EQ(result.fixHits, 1);
    EXPECT_EQ(store->plan.queryFixNames, (std::vector<std::string>{"LGX", "SITEX", "DRAKX", "MIDXX"}));
    const auto painter = Draw(*store, doc);
    const auto strips = painter->ShapesOf(Rgb{128, 255, 128});
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_TRUE(Near(Points(*strips[0]), {kLgx, kSitex, kDrakx, kMidxx}));
}

}  // namespace
}  // namespace corvane
