/*
 * Tests PickAtPoint, which maps a click through the last paint's mapper and then looks for an
 * airport label and airway fix labels in boxes around their anchors. Both picks are gated by zoom
 * and by the view's layer flags. An airport hit returns its ICAO code. When a sheet with a window
 * is on its departure or arrival page, the code is written into the plan and that page is asked to
 * find it. Fix hits replace the plan's queried airway with runs of records from the airway table,
 * and a fix pick that runs asks for one redraw whether or not it hits.
 */
#include "mapview/Picking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeServices.h"
#include "tests/support/FixedMapper.h"

namespace corvane {
namespace {

using testing::FakeServices;
using testing::FixedMapper;

// A click with the map view's parts and the sheet it holds, if any.
PickResult Pick(NavigationStore& store, FrameworkServices& services, const ScreenMapper& lastPaint, int32_t x, int32_t y,
                SheetLink* sheet = nullptr)
{
    // Hands the store's database, plan and view over as separate parts. The sheet defaults to
    // none, so most tests pick without any hand-over.
    return PickAtPoint(store.database, store.plan, store.view, sheet, services, lastPaint, x, y);
}

// Each test sets the window and page. Every FindAirportOnPage call is logged together with the
// plan's departure and arrival codes at that moment, so a test can tell whether the store was
// written before the call.
class FakeSheet : public SheetLink {
public:
    bool windowExists = true;
    int activePage = kDeparturePage;
    struct Call {
        int page;
        std::string icao;
        std::string departureIcaoThen;
        std::string arrivalIcaoThen;
    };
    std::vector<Call> calls;
    // This must point at the picked store before any pick reaches FindAirportOnPage, which reads
    // through it.
    const NavigationStore* store = nullptr;

    bool WindowExists() const override { return windowExists; }
    int ActivePageIndex() const override { return activePage; }
    void FindAirportOnPage(int page, const std::string& icao) override
    {
        calls.push_back({page, icao, store->plan.departureIcao, store->plan.arrivalIcao});
    }
};

// Fills consecutive records from index first, numbering them 1, 2, 3 within the airway. Indices
// past the last record stay unloaded.
void AddAirway(NavigationStore& store, std::size_t first, const std::string& name,
               const std::vector<std::pair<std::string, GeoPoint>>& fixes)
{
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        store.database.airwaySequence[first + i] = static_cast<int32_t>(i + 1);
        store.database.airwayNames[first + i] = name;
        store.database.airwayFixNames[first + i] = fixes[i].first;
        store.database.airwayFixPositions[first + i] = fixes[i].second;
    }
}

// Joins airway and fix names as "airway/fix" in query order, so a whole query compares in one
// expectation.
std::vector<std::string> QueryText(const NavigationStore& store)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < store.plan.queryAirwayNames.size(); ++i)
        out.push_back(store.plan.queryAirwayNames[i] + "/" + store.plan.queryFixNames[i]);
    return out;
}

// Micro-degrees: 127 degrees east, 37 degrees north. This point anchors both the RKSS airport and
// the SEL fix, so one click can hit both.
constexpr GeoPoint kSel{127'000'000, 37'000'000};

// Airport RKSS and fix SEL at the same point, on airways A1 and B2.
std::unique_ptr<NavigationStore> SampleStore(int32_t zoom)
{
    // A1 fills indices 0..2 and B2 fills 3..4, sharing SEL. RJTT lies far off at index 0, ahead of
    // RKSS at index 1.
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = zoom;
    store->database.airportIcaos[0] = "RJTT";
    store->database.airportPositions[0] = {139'780'000, 35'550'000};
    store->database.airportIcaos[1] = "RKSS";
    store->database.airportPositions[1] = kSel;
    AddAirway(*store, 0, "A1", {{"OSN", {127'030'000, 37'090'000}}, {"SEL", kSel}, {"KAE", {128'000'000, 36'000'000}}});
    AddAirway(*store, 3, "B2", {{"SEL", kSel}, {"GOL", {126'000'000, 36'000'000}}});
    return store;
}

TEST(PickingTest, ZoomGatesAirportFromFourAndFixesFromEight)
{
    struct Case {
        int32_t zoom;
        bool airport;
        bool fixes;
    };
    // Airport labels count from zoom 4 and fix labels from zoom 8. From zoom 8 on, the click on
    // SEL hits both A1's and B2's SEL record, giving two fix hits.
    for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{4, true, false}, Case{8, true, true},
                         Case{8'192, true, true}}) {
        auto store = SampleStore(c.zoom);
        FakeServices services;
        // The click is taken to land on kSel.
        const PickResult result = Pick(*store, services, FixedMapper(kSel), 0, 0);
        EXPECT_EQ(result.icao, c.airport ? "RKSS" : "") << "zoom " << c.zoom;
        EXPECT_EQ(result.fixHits, c.fixes ? 2 : 0) << "zoom " << c.zoom;
        EXPECT_EQ(store->plan.showQueriedAirway, c.fixes ? 1 : 0) << "zoom " << c.zoom;
        // The map is redrawn whenever the fix pick ran.
        EXPECT_EQ(services.redrawRequests, c.fixes ? 1 : 0) << "zoom " << c.zoom;
    }
}

TEST(PickingTest, LayerFlagsGateTheirPicks)
{
    auto store = SampleStore(8);
    // With both flags off nothing is picked, and because the fix pick never runs, no redraw is
    // asked for.
    store->view.showIcaoCodes = 0;
    store->view.showFixNames = 2;  // only 1 counts as on
    FakeServices services;
    const PickResult result = Pick(*store, services, FixedMapper(kSel), 0, 0);
    EXPECT_EQ(result.icao, "");
    EXPECT_EQ(result.fixHits, 0);
    EXPECT_TRUE(store->plan.queryAirwayNames.empty());
    EXPECT_EQ(services.redrawRequests, 0);
}

// Box edges: from inclusive, to exclusive, in units of k = 8,192 / zoom.
TEST(PickingTest, LabelBoxesInUnitsOfK)
{
    // At zoom 8, k = 8,192 / 8 = 1,024 micro-degrees. Relative to the anchor, the fix box spans x
    // -50k..600k and y -50k..150k. The airport box spans x -60k..550k and y -60k..250k. Lower
    // edges are inside and upper edges outside.
    constexpr int32_t k = 1'024;  // zoom 8
    struct Case {
        const char* name;
        int32_t dx, dy;
        bool airport, fix;
    };
    const Case cases[] = {
        {"anchor", 0, 0, true, true},
        {"fix left edge", -50 * k, 0, true, true},
        {"left of fix box", -50 * k - 1, 0, true, false},
        {"airport left edge", -60 * k, -60 * k, true, false},
        {"left of airport box", -60 * k - 1, 0, false, false},
        {"fix right edge", 600 * k - 1, 150 * k - 1, false, true},
        {"fix right, exclusive", 600 * k, 0, false, false},
        {"fix top, exclusive", 0, 150 * k, true, false},
        {"airport top edge", 549 * k, 250 * k - 1, true, false},
        {"airport top, exclusive", 0, 250 * k, false, false},
        {"airport right, exclusive", 550 * k, 0, false, true},
        {"fix bottom edge", 0, -50 * k, true, true},
        {"below fix box", 0, -50 * k - 1, true, false},
    };
    for (const Case& c : cases) {
        auto store = std::make_unique<NavigationStore>();
        store->view.zoom = 8;
        store->database.airportIcaos[0] = "RKSS";
        store->database.airportPositions[0] = kSel;
        AddAirway(*store, 0, "A1", {{"SEL", kSel}});
        FakeServices services;
        // The click lands dx, dy from the shared anchor. A fresh store for each case keeps earlier
        // queries out.
        const PickResult result =
            Pick(*store, services, FixedMapper({kSel.x + c.dx, kSel.y + c.dy}), 0, 0);
        EXPECT_EQ(result.icao == "RKSS", c.airport) << c.name;
        EXPECT_EQ(result.fixHits == 1, c.fix) << c.name;
    }
}

TEST(PickingTest, FirstAirportInTheTableWins)
{
    auto store = SampleStore(4);
    store->database.airportIcaos[7] = "RKSM";
    store->database.airportPositions[7] = kSel;
    store->database.airportIcaos[0] = "RKSX";
    // At zoom 4, k = 2,048, so the airport box reaches 60k = 122,880 left of the anchor. The
    // click, 1,000 left of RKSX, is inside it. The scan keeps the first hit in table order, so
    // index 0 beats RKSS at 1 and RKSM at 7, both exactly on the click.
    store->database.airportPositions[0] = {kSel.x + 1'000, kSel.y};
    FakeServices services;
    EXPECT_EQ(Pick(*store, services, FixedMapper(kSel), 0, 0).icao, "RKSX");
}

TEST(PickingTest, SharedFixGivesBothAirwaysInTableOrder)
{
    auto store = SampleStore(8);
    FakeServices services;
    // Each hit appends its airway's whole run: A1 first, then B2, as they lie in the table.
    // Positions come along, so entry 2 is KAE's.
    Pick(*store, services, FixedMapper(kSel), 0, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"A1/OSN", "A1/SEL", "A1/KAE", "B2/SEL", "B2/GOL"}));
    ASSERT_EQ(store->plan.queryFixPositions.size(), 5u);
    EXPECT_EQ(store->plan.queryFixPositions[2], (GeoPoint{128'000'000, 36'000'000}));
    EXPECT_EQ(store->plan.showQueriedAirway, 1);
}

TEST(PickingTest, TwoLabelsOfOneAirwayUnderTheClickAppendItTwice)
{
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = 8;
    AddAirway(*store, 10, "W1", {{"AAA", kSel}, {"BBB", {kSel.x + 10'000, kSel.y}}, {"CCC", {130'000'000, 30'000'000}}});
    FakeServices services;
    // W1 sits at indices 10..12. The click is 20,000 east of AAA and 10,000 east of BBB, inside
    // both fix boxes (600k = 614,400), so each hit appends the full run again.
    const PickResult result = Pick(*store, services, FixedMapper({kSel.x + 20'000, kSel.y}), 0, 0);
    EXPECT_EQ(result.fixHits, 2);
    EXPECT_EQ(QueryText(*store),
              (std::vector<std::string>{"W1/AAA", "W1/BBB", "W1/CCC", "W1/AAA", "W1/BBB", "W1/CCC"}));
}

TEST(PickingTest, NewHitReplacesTheQueryAndAMissKeepsIt)
{
    auto store = SampleStore(8);
    store->plan.queryAirwayNames = {"OLD"};
    store->plan.queryFixNames = {"FIX"};
    store->plan.queryFixPositions = {{1, 1}};
    store->plan.showQueriedAirway = 0;
    FakeServices services;

    // Empty map: nothing changes, but the map is redrawn.
    Pick(*store, services, FixedMapper({-50'000'000, -10'000'000}), 0, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"OLD/FIX"}));
    EXPECT_EQ(store->plan.showQueriedAirway, 0);
    EXPECT_EQ(services.redrawRequests, 1);

    // KAE lies only on A1, so the new query holds A1's three records and the show flag is set.
    Pick(*store, services, FixedMapper({128'000'000, 36'000'000}), 0, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"A1/OSN", "A1/SEL", "A1/KAE"}));
    EXPECT_EQ(store->plan.showQueriedAirway, 1);
}

TEST(PickingTest, LongAirwayRunStopsAt230RecordsPastTheHit)
{
    auto store = std::make_unique<NavigationStore>();
    // With k = 1, fixes 10,000 apart each have their own box. A run starts at the airway's first
    // record and ends 229 records past the hit, at the airway's last record, whichever comes
    // first.
    store->view.zoom = 8'192;  // k = 1: boxes of a few hundred micro-degrees
    std::vector<std::pair<std::string, GeoPoint>> fixes;
    for (int32_t i = 0; i < 300; ++i)
        fixes.push_back({"F" + std::to_string(i), {1'000'000 + i * 10'000, 1'000'000}});
    AddAirway(*store, 0, "LONG", fixes);
    AddAirway(*store, 300, "NEXT", {{"N0", {5'000'000, 5'000'000}}});
    FakeServices services;

    // A hit on F0 runs through 0 + 229 = F229, which is 230 records.
    Pick(*store, services, FixedMapper({1'000'000, 1'000'000}), 0, 0);
    ASSERT_EQ(store->plan.queryFixNames.size(), 230u);
    EXPECT_EQ(store->plan.queryFixNames.back(), "F229");

    // Clicked on its 11th fix: from the airway's first record up to 229
    // records past the hit.
    Pick(*store, services, FixedMapper({1'100'000, 1'000'000}), 0, 0);
    ASSERT_EQ(store->plan.queryFixNames.size(), 240u);
    EXPECT_EQ(store->plan.queryFixNames.front(), "F0");
    EXPECT_EQ(store->plan.queryFixNames.back(), "F239");

    // Near its end the run stops before the next airway.
    Pick(*store, services, FixedMapper({1'000'000 + 299 * 10'000, 1'000'000}), 0, 0);
    // F299 + 229 would reach past NEXT at index 300. The run stops at F299 instead, giving 300
    // records.
    ASSERT_EQ(store->plan.queryFixNames.size(), 300u);
    EXPECT_EQ(store->plan.queryFixNames.back(), "F299");
}

TEST(PickingTest, RunAtTheEndOfTheTableStopsAtTheLastRecord)
{
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = 8'192;
    std::vector<std::pair<std::string, GeoPoint>> fixes;
    for (int32_t i = 0; i < 100; ++i)
        fixes.push_back({"E" + std::to_string(i), {2'000'000 + i * 10'000, 1'000'000}});
    // END occupies indices 98,900..98,999. A click on its last fix, E99, yields exactly E0..E99.
    AddAirway(*store, 98'900, "END", fixes);
    FakeServices services;
    Pick(*store, services, FixedMapper({2'000'000 + 99 * 10'000, 1'000'000}), 0, 0);
    ASSERT_EQ(store->plan.queryFixNames.size(), 100u);
    EXPECT_EQ(store->plan.queryFixNames.front(), "E0");
    EXPECT_EQ(store->plan.queryFixNames.back(), "E99");
}

TEST(PickingTest, SequenceNumberBeyondTheTableStartStartsTheRunAtRecordZero)
{
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = 8;
    AddAirway(*store, 0, "BAD", {{"X0", {3'000'000, 3'000'000}}, {"X1", kSel}});
    // X1 at index 1 normally has sequence 2, so its run starts at 1 - (2 - 1) = 0. With 50 the
    // start would be 1 - 49 = -48; the expectation shows the start is held at record 0.
    store->database.airwaySequence[1] = 50;  // would point 48 records before the table
    FakeServices services;
    Pick(*store, services, FixedMapper(kSel), 0, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"BAD/X0", "BAD/X1"}));
}

// The airway last in the file is followed by records never loaded
// (sequence 0): its run ends at its own last record instead of running on
// into empty entries at (0, 0).
TEST(PickingTest, LastAirwayRunEndsBeforeTheUnloadedRecords)
{
    auto store = SampleStore(8);
    FakeServices services;
    // The click is on GOL, B2's last record at index 4. Nothing from index 5 on was filled, so the
    // run holds only SEL and GOL.
    Pick(*store, services, FixedMapper({126'000'000, 36'000'000}), 0, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"B2/SEL", "B2/GOL"}));
}

// Records never loaded lie at (0, 0) without names: they are no labels.
TEST(PickingTest, UnloadedRecordsAtTheOriginAreNotPicked)
{
    auto store = SampleStore(8);
    store->plan.queryAirwayNames = {"OLD"};
    store->plan.queryFixNames = {"FIX"};
    store->plan.queryFixPositions = {{1, 1}};
    FakeServices services;
    // A click at the origin, where unloaded records lie. No fix counts, and the old query stays.
    const PickResult result = Pick(*store, services, FixedMapper({0, 0}), 0, 0);
    EXPECT_EQ(result.fixHits, 0);
    EXPECT_EQ(QueryText(*store), (std::vector<std::string>{"OLD/FIX"}));
}

TEST(PickingTest, AirportCodeGoesToTheActiveDepartureOrArrivalPage)
{
    struct Case {
        const char* name;
        bool sheet;
        bool window;
        int page;
        // calledPage is the page argument FindAirportOnPage must receive: 0 for the departure
        // page, 1 for the arrival page.
        int calledPage;  // -1: no hand-over
    };
    const Case cases[] = {
        {"departure page", true, true, SheetLink::kDeparturePage, 0},
        {"arrival page", true, true, SheetLink::kArrivalPage, 1},
        {"route page", true, true, SheetLink::kRoutePage, -1},
        {"sheet without window", true, false, SheetLink::kDeparturePage, -1},
        {"no sheet", false, true, SheetLink::kDeparturePage, -1},
    };
    for (const Case& c : cases) {
        auto store = SampleStore(8);
        store->plan.departureIcao = "OLDD";
        store->plan.arrivalIcao = "OLDA";
        FakeSheet sheet;
        sheet.store = store.get();
        sheet.windowExists = c.window;
        sheet.activePage = c.page;
        SheetLink* const link = c.sheet ? &sheet : nullptr;
        FakeServices services;
        const PickResult result = Pick(*store, services, FixedMapper(kSel), 0, 0, link);

        // The click on both labels does both things.
        EXPECT_EQ(result.icao, "RKSS") << c.name;
        EXPECT_EQ(result.fixHits, 2) << c.name;
        if (c.calledPage < 0) {
            EXPECT_TRUE(sheet.calls.empty()) << c.name;
            EXPECT_EQ(store->plan.departureIcao, "OLDD") << c.name;
            EXPECT_EQ(store->plan.arrivalIcao, "OLDA") << c.name;
            continue;
        }
        ASSERT_EQ(sheet.calls.size(), 1u) << c.name;
        EXPECT_EQ(sheet.calls[0].page, c.calledPage) << c.name;
        EXPECT_EQ(sheet.calls[0].icao, "RKSS") << c.name;
        // The store holds the code before the page searches it.
        if (c.calledPage == 0) {
            EXPECT_EQ(sheet.calls[0].departureIcaoThen, "RKSS");
            EXPECT_EQ(store->plan.arrivalIcao, "OLDA");
        } else {
            EXPECT_EQ(sheet.calls[0].arrivalIcaoThen, "RKSS");
            EXPECT_EQ(store->plan.departureIcao, "OLDD");
        }
    }
}

TEST(PickingTest, ClickWithoutAnAirportHandsNothingOver)
{
    auto store = SampleStore(8);
    FakeSheet sheet;
    sheet.store = store.get();
    FakeServices services;
    // KAE carries no airport, so a sheet on the departure page gets no call.
    Pick(*store, services, FixedMapper({128'000'000, 36'000'000}), 0, 0, &sheet);
    EXPECT_TRUE(sheet.calls.empty());
}

// Through the projection of a real paint: a click a few pixels up and right
// of a fix name's anchor hits it; a few pixels left and down misses it.
TEST(PickingTest, ThroughTheViewportTheFixBoxKeepsItsScreenSize)
{
    // Each zoom gets its own store and a viewport from FromState. The pixel offsets stay the same
    // at every zoom, so the fix box's size on screen does not depend on zoom.
    for (int32_t zoom : {8, 64, 1'024}) {
        auto store = std::make_unique<NavigationStore>();
        store->view.zoom = zoom;
        store->view.clientWidth = 1000;
        store->view.clientHeight = 500;
        store->view.panX = -kSel.x;
        store->view.panY = -kSel.y;
        AddAirway(*store, 0, "A1", {{"SEL", kSel}});
        const Viewport paint = Viewport::FromState(store->view);
        FakeServices services;
        // The anchor is at pixel (500, 250); the box reaches about 27
        // pixels right, 7 up, 2 left and down.
        EXPECT_EQ(Pick(*store, services, paint, 526, 244).fixHits, 1) << zoom;
        EXPECT_EQ(Pick(*store, services, paint, 528, 250).fixHits, 0) << zoom;
        EXPECT_EQ(Pick(*store, services, paint, 500, 242).fixHits, 0) << zoom;
        EXPECT_EQ(Pick(*store, services, paint, 497, 250).fixHits, 0) << zoom;
    }
}

}  // namespace
}  // namespace corvane
