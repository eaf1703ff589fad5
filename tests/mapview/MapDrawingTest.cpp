/*
 * Tests DrawMap by painting into a RecordingPainter, which keeps shapes with their colour, width
 * and vertices, labels, fonts and, on request, a text log of every call. Each test enables a few
 * layers on a store and reads back what those layers emitted. The tests cover the frame's opening
 * and closing calls, the zoom and flag gates, the layer order, and the airway, grid and coastline
 * strips. They also cover navaid symbols and labels, cached and planned runway geometry, procedure
 * paths, the holding racetrack, the route, the queried airway, and label culling. Shapes are found
 * by exact colour, so the constants below must match the colours DrawMap uses.
 */
#include "mapview/MapDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/CorvaneDoc.h"
#include "tests/mapview/RecordingPainter.h"

namespace corvane {
namespace {

using testing::RecordingPainter;
using Shape = RecordingPainter::Shape;
using Primitive = MapPainter::Primitive;

// ShapesOf picks shapes by exact RGB, so each constant names one layer's colour as DrawMap emits
// it.
constexpr Rgb kAirway{45, 45, 45};
constexpr Rgb kGrid{85, 85, 85};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kHolding{25, 200, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kLightGreen{128, 255, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kDarkRed{180, 0, 0};

// The face used for terminal fix names (size 9) and queried airway labels (size 11). LabelsOf
// matches it by name and size.
const std::string kGulim = "굴림";

// Every switchable layer off, so a test sees the coastline (always drawn)
// and what it turns on.
std::unique_ptr<NavigationStore> QuietStore(int32_t zoom = 1)
{
    auto store = std::make_unique<NavigationStore>();
    // Flags are written as 0 rather than toggled, because only a value of exactly 1 turns a layer
    // on.
    store->view.showFixNames = 0;
    store->view.showAirways = 0;
    store->view.showIcaoCodes = 0;
    store->view.showGrid = 0;
    store->view.showRunways = 0;
    store->view.zoom = zoom;
    return store;
}

// SceneOf combines the store with the document's approach leg lines, which the holding racetrack
// reads. When anchors is given, labels are culled to that rectangle. The call log is recorded only
// when keepLog is set.
std::unique_ptr<RecordingPainter> Draw(const NavigationStore& store, const CCorvaneDoc& doc = CCorvaneDoc{},
                                       const std::optional<MapRect>& anchors = std::nullopt, bool keepLog = false)
{
    auto painter = std::make_unique<RecordingPainter>();
    painter->keepLog = keepLog;
    DrawMap(SceneOf(store, doc.approachLegs), *painter, anchors);
    return painter;
}

std::vector<std::pair<double, double>> Vertices(const Shape& shape)
{
    std::vector<std::pair<double, double>> out;
    for (const auto& v : shape.vertices)
        out.emplace_back(v.x, v.y);
    return out;
}

using Points = std::vector<std::pair<double, double>>;

// Requires the quad's corners in the order left-bottom, right-bottom, right-top, left-top.
void ExpectQuad(const Shape& shape, double left, double bottom, double right, double top)
{
    EXPECT_EQ(shape.primitive, Primitive::Quads);
    EXPECT_EQ(Vertices(shape), (Points{{left, bottom}, {right, bottom}, {right, top}, {left, top}}));
}

// --- Frame ----------------------------------------------------------------

TEST(DrawMapFrameTest, ClearsSetsFacesAndPansFirstAndFlushesLast)
{
    auto store = QuietStore();
    store->view.panX = -127'000'000;
    store->view.panY = 37'000'000;
    // The log must open with Clear, the face mode and a translation by the pan, and close with
    // Flush. strayVertices catches a vertex sent outside any shape, and the matrix push and pop
    // calls must balance.
    auto painter = Draw(*store, {}, std::nullopt, true);
    ASSERT_GE(painter->log.size(), 4u);
    EXPECT_EQ(painter->log[0], "Clear");
    EXPECT_EQ(painter->log[1], "BackFacesAsOutlines");
    EXPECT_EQ(painter->log[2], "Translate -127000000 37000000 0");
    EXPECT_EQ(painter->log.back(), "Flush");
    EXPECT_EQ(painter->strayVertices, 0);
    EXPECT_TRUE(painter->MatrixStackBalanced());
}

// The zoom gates of the labelled layers, seen through the fonts each
// layer creates (one per layer, destroyed after it).
TEST(DrawMapFrameTest, ZoomGatesOfTheLabelledLayers)
{
    using Fonts = std::vector<std::pair<std::string, int>>;
    // At zoom 2 no labelled layer draws. From 4, ICAO codes draw (Arial 14). From 8, fix names,
    // NDB and VOR labels draw (Arial 12 each). At 64, NDB and VOR labels move to size 13 and
    // terminal fix names appear.
    const std::pair<int32_t, Fonts> cases[] = {
        {2, {}},
        {4, {{"Arial", 14}}},
        {8, {{"Arial", 14}, {"Arial", 12}, {"Arial", 12}, {"Arial", 12}}},
        {32, {{"Arial", 14}, {"Arial", 12}, {"Arial", 12}, {"Arial", 12}}},
        {64, {{"Arial", 14}, {"Arial", 12}, {"Arial", 13}, {"Arial", 13}, {kGulim, 9}}},
    };
    for (const auto& [zoom, fonts] : cases) {
        auto store = std::make_unique<NavigationStore>();
        store->view.zoom = zoom;
        store->view.showNdbFrequencies = 1;
        store->view.showVorFrequencies = 1;
        store->plan.departureGeometryShown = 1;
        auto painter = Draw(*store, {}, std::nullopt, true);
        EXPECT_EQ(painter->FontsCreated(), fonts) << "zoom " << zoom;
        // Each font dies before the next layer's font is made.
        std::vector<std::string> fontCalls;
        // Only the call names are kept, so the alternation check ignores the font arguments.
        for (const std::string& line : painter->log)
            if (line.rfind("CreateFont", 0) == 0 || line.rfind("DestroyFont", 0) == 0)
                fontCalls.push_back(line.substr(0, line.find(' ')));
        for (std::size_t i = 0; i < fontCalls.size(); ++i)
            EXPECT_EQ(fontCalls[i], i % 2 == 0 ? "CreateFont" : "DestroyFont") << "zoom " << zoom << " call " << i;
        // Counts labels drawn after their font was destroyed, which must never happen.
        EXPECT_EQ(painter->labelsWithDeadFont, 0);
    }
}

TEST(DrawMapFrameTest, TerminalFixNamesNeedZoom64AndAnAirportLookedUp)
{
    struct Case {
        const char* name;
        int32_t zoom, departureShown, arrivalShown;
        bool drawn;
    };
    // Terminal fix names need a zoom of at least 64 and either the departure or the arrival
    // geometry shown. The "end" in slot 1 stops the list, so exactly one label, SEL, is expected.
    const Case cases[] = {
        {"departure at 64", 64, 1, 0, true}, {"arrival at 64", 64, 0, 1, true}, {"both at 8192", 8'192, 1, 1, true},
        {"departure at 32", 32, 1, 0, false}, {"none at 64", 64, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto store = QuietStore(c.zoom);
        store->plan.departureGeometryShown = c.departureShown;
        store->plan.arrivalGeometryShown = c.arrivalShown;
        store->plan.terminalFixNames[0] = "SEL";
        store->plan.terminalFixPositions[0] = {127'000'000, 37'000'000};
        store->plan.terminalFixNames[1] = "end";
        auto painter = Draw(*store);
        const auto labels = painter->LabelsOf(kGulim, 9);
        EXPECT_EQ(labels.size(), c.drawn ? 1u : 0u) << c.name;
    }
}

TEST(DrawMapFrameTest, LayersComeInTheirFixedOrder)
{
    // Every layer gets a single item so that the run of colour changes in the log gives the order
    // in which the layers are drawn.
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = 64;
    store->view.showNdbFrequencies = 1;
    store->view.showVorFrequencies = 1;
    store->database.cachedOutlines[0] = {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};
    store->database.cachedIlsTriangles[0] = {{1, 1}, {2, 1}, {2, 2}};
    store->plan.departureGeometryShown = 1;
    store->plan.departureOutlineCount = 4;
    store->plan.departureIlsCount = 3;
    store->plan.arrivalGeometryShown = 1;
    store->plan.arrivalOutlineCount = 4;
    store->plan.arrivalIlsCount = 3;
    store->plan.sidPath[0] = {1, 1};
    store->plan.sidPath.count = 1;
    store->plan.showSidPath = 1;
    store->plan.approachPath[0] = {2, 2};
    store->plan.approachPath.count = 1;
    store->plan.showApproachPath = 1;
    store->plan.starPath[0] = {3, 3};
    store->plan.starPath.count = 1;
    store->plan.showStarPath = 1;
    CCorvaneDoc doc;
    // With this leg line as the last drawn approach leg, the holding colour appears after the
    // approach path in the sequence below.
    doc.approachLegs[0] = "FIX 5000 - -1000000 -1000000 270 R 1.0 -1e+006 230 -1000000 -1000000";
    store->plan.routePositions[0] = {5, 5};
    store->plan.routeCount = 1;
    store->plan.showRoute = 1;
    store->plan.queryAirwayNames = {"A1"};
    store->plan.queryFixNames = {"FIX"};
    store->plan.queryFixPositions = {{6, 6}};
    store->plan.showQueriedAirway = 1;

    auto painter = Draw(*store, doc, std::nullopt, true);
    std::vector<std::string> colors;
    // Consecutive repeats of a colour are collapsed, so each entry marks a change of colour, not a
    // single shape.
    for (const std::string& line : painter->log)
        if (line.rfind("Color ", 0) == 0 && (colors.empty() || colors.back() != line.substr(6)))
            colors.push_back(line.substr(6));
    const std::vector<std::string> expected{
        "45,45,45",     // airways
        "85,85,85",     // grid
        "255,255,0",    // coastline
        "86,206,255",   // ICAO codes
        "150,150,150",  // fix names
        "255,0,0",      // NDB
        "160,0,255",    // VOR
        "255,255,255", "0,255,0",  // all runways, ILS
        "255,255,255", "0,255,0",  // departure
        "255,255,255", "0,255,0",  // arrival
        "255,255,0",    // terminal fix names
        "0,0,255",      // SID (the STAR comes after the holding)
        "25,200,255",   // holding after the approach
        "0,0,255",      // STAR
        "255,0,255",    // route
        "128,255,128",  // queried airway
        "0,0,0", "255,255,255",  // its box and name
    };
    EXPECT_EQ(colors, expected);
    // Font order follows layer order: ICAO, fixes, NDB, VOR and terminal fixes, then the queried
    // airway's fix names and its airway labels.
    EXPECT_EQ(painter->FontsCreated(),
              (std::vector<std::pair<std::string, int>>{
                  {"Arial", 14}, {"Arial", 12}, {"Arial", 13}, {"Arial", 13}, {kGulim, 9}, {"Arial", 12}, {kGulim, 11}}));
}

TEST(DrawMapFrameTest, DisplayFlagsGateTheirLayers)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop set each layer's flag in turn.
        int32_t MapViewState::*flag;
        Rgb color;
    };
    const Case cases[] = {
        {"airways", &MapViewState::showAirways, kAirway},
        {"grid", &MapViewState::showGrid, kGrid},
        {"runways", &MapViewState::showRunways, kWhite},
    };
    for (const Case& c : cases) {
        for (int32_t value : {0, 1, 2}) {
            auto store = QuietStore();
            // One runway outline gives the runways layer something to draw in white.
            store->database.cachedOutlines[0] = {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};
            store->view.*(c.flag) = value;
            auto painter = Draw(*store);
            // Only exactly 1 counts as on.
            EXPECT_EQ(!painter->ShapesOf(c.color).empty(), value == 1) << c.name << " = " << value;
        }
    }
    // Label layers at a zoom that passes their zoom gates.
    const std::pair<const char*, int32_t MapViewState::*> labelFlags[] = {
        {"ICAO codes", &MapViewState::showIcaoCodes},
        {"fix names", &MapViewState::showFixNames},
        {"NDB", &MapViewState::showNdbFrequencies},
        {"VOR", &MapViewState::showVorFrequencies},
    };
    for (const auto& [name, flag] : labelFlags) {
        for (int32_t value : {0, 1, 2}) {
            auto store = QuietStore(8);
            store->view.*flag = value;
            auto painter = Draw(*store);
            // At zoom 8 each of these layers creates exactly one font when on, so the font count
            // shows whether it drew.
            EXPECT_EQ(painter->fonts.size(), value == 1 ? 1u : 0u) << name << " = " << value;
        }
    }
}

// --- Airways, grid, coastline --------------------------------------------

TEST(DrawMapAirwaysTest, BreaksAtSequenceOneAndBeyondTwentyNineDegrees)
{
    // A strip breaks when a record's sequence is 1, or when the distance from the previous fix,
    // truncated to whole degrees, exceeds 29. 50 to 79 degrees east with 0.007 degrees north is
    // 29.000000845 degrees and stays joined. A 29.000001-degree step north breaks the strip.
    auto store = QuietStore();
    store->view.showAirways = 1;
    auto set = [&](std::size_t i, int32_t seq, int32_t x, int32_t y) {
        store->database.airwaySequence[i] = seq;
        store->database.airwayFixPositions[i] = {x, y};
    };
    set(0, 1, 10'000'000, 10'000'000);
    set(1, 2, 20'000'000, 10'000'000);
    set(2, 3, 50'000'000, 10'000'000);  // 30 degrees on: not joined
    set(3, 4, 79'000'000, 10'007'000);  // 29.000000000845 degrees, truncated to 29: joined
    set(4, 5, 79'000'000, 39'007'001);  // 29.000001 degrees: not joined
    set(5, 1, 79'001'000, 39'007'001);  // next airway, close by: not joined
    // Records 6 on were never loaded: (0, 0), sequence 0.
    auto painter = Draw(*store);
    const auto strips = painter->ShapesOf(kAirway);
    // There are five strips: records 0 to 1, 2 to 3, record 4 alone, record 5 alone, and records 6
    // onward.
    ASSERT_EQ(strips.size(), 5u);
    for (const Shape* s : strips)
        EXPECT_EQ(s->primitive, Primitive::LineStrip);
    EXPECT_EQ(Vertices(*strips[0]), (Points{{10e6, 10e6}, {20e6, 10e6}}));
    EXPECT_EQ(Vertices(*strips[1]), (Points{{50e6, 10e6}, {79e6, 10'007'000}}));
    EXPECT_EQ(Vertices(*strips[2]), (Points{{79e6, 39'007'001}}));
    EXPECT_EQ(Vertices(*strips[3]), (Points{{79'001'000, 39'007'001}}));
    // The unloaded records run on as one strip at (0, 0).
    EXPECT_EQ(strips[4]->vertices.size(), 99'000u - 6);
    EXPECT_EQ(strips[4]->vertices.front().x, 0);
}

TEST(DrawMapGridTest, LineCountsAndPositionsPerZoom)
{
    struct Case {
        int32_t zoom;
        std::size_t meridians;
        double lastMeridian;
        std::size_t parallels;
        double lastParallel;
        double secondParallel;
    };
    // Meridians come first, then parallels, and each is a two-point strip across the whole other
    // axis. At zoom 1 the step is 30 degrees, giving 13 meridians and 7 parallels. At zoom 32 the
    // step is 2.812 degrees: 128 steps reach 179.936 east, and the 66th parallel lands at -90 + 65
    // × 2.812 = 92.78.
    const Case cases[] = {
        {1, 13, 180e6, 7, 90e6, -60e6},
        {2, 25, 180e6, 13, 90e6, -75e6},
        {4, 25, 180e6, 13, 90e6, -75e6},
        {8, 49, 180e6, 25, 90e6, -82.5e6},
        {16, 97, 180e6, 49, 90e6, -86.25e6},
        // Steps that do not divide 180 degrees: the parallel loop draws one
        // beyond +90, the meridian loop stops short of +180.
        {32, 129, 179'936'000, 66, 92'780'000, -87'188'000},
        {64, 257, 179'936'000, 130, 91'374'000, -88'594'000},
        {8'192, 36'001, 180e6, 18'001, 90e6, -89'990'000},
    };
    for (const Case& c : cases) {
        auto store = QuietStore(c.zoom);
        store->view.showGrid = 1;
        auto painter = Draw(*store);
        const auto lines = painter->ShapesOf(kGrid);
        ASSERT_EQ(lines.size(), c.meridians + c.parallels) << "zoom " << c.zoom;
        for (const Shape* line : lines) {
            ASSERT_EQ(line->primitive, Primitive::LineStrip);
            ASSERT_EQ(line->vertices.size(), 2u);
        }
        const Shape& firstMeridian = *lines[0];
        EXPECT_EQ(Vertices(firstMeridian), (Points{{-180e6, -90e6}, {-180e6, 90e6}})) << "zoom " << c.zoom;
        const Shape& lastMeridian = *lines[c.meridians - 1];
        EXPECT_EQ(Vertices(lastMeridian), (Points{{c.lastMeridian, -90e6}, {c.lastMeridian, 90e6}}))
            << "zoom " << c.zoom;
        const Shape& firstParallel = *lines[c.meridians];
        EXPECT_EQ(Vertices(firstParallel), (Points{{-180e6, -90e6}, {180e6, -90e6}})) << "zoom " << c.zoom;
        EXPECT_EQ(lines[c.meridians + 1]->vertices[0].y, c.secondParallel) << "zoom " << c.zoom;
        EXPECT_EQ(Vertices(*lines.back()), (Points{{-180e6, c.lastParallel}, {180e6, c.lastParallel}}))
            << "zoom " << c.zoom;
    }
}

// Pen 0 starts a new piece, and any other value, including 7, continues the current one. Unwritten
// entries have pen 0, so each becomes a single-point strip at (0, 0).
TEST(DrawMapCoastlineTest, PenZeroStartsANewPiece)
{
    auto store = QuietStore();
    const std::pair<int32_t, GeoPoint> points[] = {
        {0, {1, 1}}, {1, {2, 2}}, {7, {3, 3}}, {0, {4, 4}}, {1, {5, 5}},
    };
    for (std::size_t i = 0; i < std::size(points); ++i) {
        store->database.coastlinePens[i] = points[i].first;
        store->database.coastlinePoints[i] = points[i].second;
    }
    auto painter = Draw(*store);
    const auto strips = painter->ShapesOf(kYellow);
    // Two pieces, then every never-written entry on its own.
    ASSERT_EQ(strips.size(), 2u + (237'317u - 5));
    EXPECT_EQ(Vertices(*strips[0]), (Points{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(Vertices(*strips[1]), (Points{{4, 4}, {5, 5}}));
    EXPECT_EQ(Vertices(*strips.back()), (Points{{0, 0}}));
}

// --- Labels of the navigation data ---------------------------------------

TEST(DrawMapLabelsTest, IcaoCodesAndFixNamesAtTheirPositions)
{
    auto store = QuietStore(8);
    store->view.showIcaoCodes = 1;
    store->view.showFixNames = 1;
    store->database.airportIcaos[3] = "RKSI";
    store->database.airportPositions[3] = {126'450'517, 37'460'001};
    store->database.airwayFixNames[98'999] = "SEL";
    store->database.airwayFixPositions[98'999] = {127'000'000, -37'000'000};
    auto painter = Draw(*store);

    const auto icao = painter->LabelsOf("Arial", 14);
    // Without a cull rectangle, every table entry gets a label, including unnamed ones. That gives
    // 15,000 ICAO labels and 99,000 fix labels.
    ASSERT_EQ(icao.size(), 15'000u);  // every entry is visited
    EXPECT_EQ(icao[3]->text, "RKSI");
    // Labels are single precision. Near 126 million, floats are spaced 8 apart, so the expected
    // value goes through the same conversion.
    EXPECT_EQ(icao[3]->x, static_cast<float>(126'450'517));
    EXPECT_EQ(icao[3]->y, static_cast<float>(37'460'001));
    EXPECT_EQ(icao[3]->z, 0.0f);
    EXPECT_EQ(icao[3]->color, (Rgb{86, 206, 255}));

    const auto fixes = painter->LabelsOf("Arial", 12);
    ASSERT_EQ(fixes.size(), 99'000u);
    EXPECT_EQ(fixes.back()->text, "SEL");
    EXPECT_EQ(fixes.back()->y, -37'000'000.0f);
    EXPECT_EQ(fixes.back()->color, (Rgb{150, 150, 150}));
}

TEST(DrawMapLabelsTest, NdbsUpToTheFirst7900WithLabelAndTwelveSidedSymbol)
{
    auto store = QuietStore(8);
    store->view.showNdbFrequencies = 1;
    store->database.ndbPositions[0] = {127'000'000, 37'000'000};
    store->database.ndbIdents[0] = "KAN";
    store->database.ndbFrequencies[0] = "350.00";
    store->database.ndbPositions[7'899] = {1'000'000, 2'000'000};
    store->database.ndbIdents[7'899] = "LAST";
    store->database.ndbPositions[7'900] = {3'000'000, 4'000'000};
    store->database.ndbIdents[7'900] = "OVER";
    auto painter = Draw(*store);

    const auto loops = painter->ShapesOf({255, 0, 0});
    // Only the first 7,900 NDB entries are drawn, so the entry at 7,900 ("OVER") never appears.
    ASSERT_EQ(loops.size(), 7'900u);
    const Shape& kan = *loops[0];
    // The symbol is a twelve-vertex loop with a radius of 5,000 around the NDB. Vertex 0 is east,
    // vertex 3 north and vertex 6 west, 30 degrees apart. The tolerances 8 and 4 are the float
    // spacing near 127 and 37 million.
    EXPECT_EQ(kan.primitive, Primitive::LineLoop);
    ASSERT_EQ(kan.vertices.size(), 12u);
    EXPECT_NEAR(kan.vertices[0].x, 127'005'000, 8);
    EXPECT_NEAR(kan.vertices[0].y, 37'000'000, 4);
    EXPECT_NEAR(kan.vertices[3].x, 127'000'000, 8);
    EXPECT_NEAR(kan.vertices[3].y, 37'005'000, 4);
    EXPECT_NEAR(kan.vertices[6].x, 126'995'000, 8);
    // Single precision vertices.
    EXPECT_EQ(kan.vertices[1].x, static_cast<double>(static_cast<float>(kan.vertices[1].x)));

    const auto labels = painter->LabelsOf("Arial", 12);
    ASSERT_EQ(labels.size(), 7'900u);
    // Labels read IDENT(FREQUENCY) and are placed 8,000 up and right of the NDB.
    EXPECT_EQ(labels[0]->text, "KAN(350.00)");
    EXPECT_EQ(labels[0]->x, 127'008'000.0f);
    EXPECT_EQ(labels[0]->y, 37'008'000.0f);
    EXPECT_EQ(labels[7'899]->text, "LAST()");
    // Never-loaded entries still get a label of two parentheses near (0, 0).
    EXPECT_EQ(labels[1]->text, "()");
    // A never-loaded entry at (0, 0) is labelled at (8,000, 8,000).
    EXPECT_EQ(labels[1]->x, 8'000.0f);
    for (const auto* label : labels)
        EXPECT_NE(label->text, "OVER()");
}

TEST(DrawMapLabelsTest, VorsWithLabelAndHexagonAndHeight13FromZoom64)
{
    auto store = QuietStore(64);
    store->view.showVorFrequencies = 1;
    store->database.vorPositions[3'999] = {-122'000'000, 47'000'000};
    store->database.vorIdents[3'999] = "SEA";
    store->database.vorFrequencies[3'999] = "116.80";
    auto painter = Draw(*store);

    const auto loops = painter->ShapesOf({160, 0, 255});
    // All 4,000 VOR entries are drawn. Each is a hexagon with a radius of 10,000 (vertex 0 east,
    // vertex 3 west), labelled 10,000 up and right, in Arial 13 from zoom 64.
    ASSERT_EQ(loops.size(), 4'000u);
    const Shape& sea = *loops.back();
    ASSERT_EQ(sea.vertices.size(), 6u);
    EXPECT_NEAR(sea.vertices[0].x, -121'990'000, 8);
    EXPECT_NEAR(sea.vertices[3].x, -122'010'000, 8);
    EXPECT_NEAR(sea.vertices[3].y, 47'000'000, 4);

    const auto labels = painter->LabelsOf("Arial", 13);
    ASSERT_EQ(labels.size(), 4'000u);
    EXPECT_EQ(labels.back()->text, "SEA(116.80)");
    EXPECT_EQ(labels.back()->x, -121'990'000.0f);
    EXPECT_EQ(labels.back()->y, 47'010'000.0f);
}

// --- Runways ---------------------------------------------------------------

TEST(DrawMapRunwaysTest, CachedGeometryStopsAtItsPointLimits)
{
    auto store = QuietStore();
    store->view.showRunways = 1;
    for (auto& outline : store->database.cachedOutlines)
        outline = {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};
    for (auto& triangle : store->database.cachedIlsTriangles)
        triangle = {{3, 3}, {4, 3}, {4, 4}};
    auto painter = Draw(*store);
    const auto outlines = painter->ShapesOf(kWhite);
    const auto triangles = painter->ShapesOf(kGreen);
    // Outlines stop at 56,700 points, which is 14,175 outlines of four corners. A triangle is
    // drawn when its first point's index is below 11,600. Triangle 3,866 starts at point 11,598,
    // so 3,867 triangles are drawn.
    EXPECT_EQ(outlines.size(), 14'175u);  // 56,700 points
    EXPECT_EQ(triangles.size(), 3'867u);  // the first 3 of each triangle below 11,600 points
    EXPECT_EQ(outlines[0]->primitive, Primitive::LineLoop);
    EXPECT_EQ(Vertices(*outlines[0]), (Points{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    EXPECT_EQ(Vertices(*triangles[0]), (Points{{3, 3}, {4, 3}, {4, 4}}));
}

TEST(DrawMapRunwaysTest, CachedGeometryEndsAtTheFirstAllZeroRecord)
{
    auto store = QuietStore();
    store->view.showRunways = 1;
    for (std::size_t i = 0; i < 5; ++i)
        store->database.cachedOutlines[i] = {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};
    // A runway on the prime meridian: its first corner at x 0 ends nothing.
    store->database.cachedOutlines[3].corners[0].x = 0;
    // Only a record whose corners are all zero ends the list. Outline 5 was never written, so the
    // loop stops there and outline 6 is not drawn, while outline 3 with one zero x still draws.
    store->database.cachedOutlines[6] = {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};  // behind the all-zero record 5
    store->database.cachedIlsTriangles[0] = {{0, 3}, {4, 3}, {4, 4}};
    // ILS triangle 1 is all zero and ends the list. Triangle 0 has a zero x and still draws.
    store->database.cachedIlsTriangles[2] = {{3, 3}, {4, 3}, {4, 4}};  // behind the all-zero record 1
    auto painter = Draw(*store);
    const auto outlines = painter->ShapesOf(kWhite);
    ASSERT_EQ(outlines.size(), 5u);
    EXPECT_EQ(Vertices(*outlines[3]), (Points{{0, 1}, {2, 1}, {2, 2}, {1, 2}}));
    const auto triangles = painter->ShapesOf(kGreen);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(Vertices(*triangles[0]), (Points{{0, 3}, {4, 3}, {4, 4}}));
}

TEST(DrawMapRunwaysTest, DepartureAndArrivalGeometryByTheirCounts)
{
    auto store = QuietStore();
    store->plan.departureGeometryShown = 1;
    // The counts are in points. 8 outline points give two four-point outlines (x 100 to 103 and
    // 104 to 107), and 3 ILS points give one triangle.
    store->plan.departureOutlineCount = 8;
    store->plan.departureIlsCount = 3;
    for (int32_t i = 0; i < 40; ++i)
        store->plan.departureOutlines[static_cast<std::size_t>(i)] = {100 + i, 1};
    for (int32_t i = 0; i < 60; ++i)
        store->plan.departureIls[static_cast<std::size_t>(i)] = {200 + i, 1};
    store->plan.arrivalGeometryShown = 1;
    store->plan.arrivalOutlineCount = 4;
    // 4 arrival outline points give one outline. 6 ILS points give two triangles, the second
    // starting at arrivalIls[3].
    store->plan.arrivalIlsCount = 6;
    store->plan.arrivalOutlines[0] = {300, 1};
    store->plan.arrivalIls[3] = {400, 1};
    auto painter = Draw(*store);

    const auto outlines = painter->ShapesOf(kWhite);
    const auto triangles = painter->ShapesOf(kGreen);
    ASSERT_EQ(outlines.size(), 3u);
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(Vertices(*outlines[1]), (Points{{104, 1}, {105, 1}, {106, 1}, {107, 1}}));
    EXPECT_EQ(Vertices(*triangles[0]), (Points{{200, 1}, {201, 1}, {202, 1}}));
    EXPECT_EQ(outlines[2]->vertices[0].x, 300);
    EXPECT_EQ(triangles[2]->vertices[0].x, 400);
}

TEST(DrawMapRunwaysTest, CountsBeyondTheTablesStopAtTheirCapacity)
{
    auto store = QuietStore();
    store->plan.departureGeometryShown = 1;
    store->plan.departureOutlineCount = 44;
    store->plan.departureIlsCount = 63;
    auto painter = Draw(*store);
    // 44 outline points are held to 40, giving 10 outlines. 63 ILS points are held to 60, giving
    // 20 triangles.
    EXPECT_EQ(painter->ShapesOf(kWhite).size(), 10u);
    EXPECT_EQ(painter->ShapesOf(kGreen).size(), 20u);
}

TEST(DrawMapRunwaysTest, TerminalFixNamesUntilEnd)
{
    auto store = QuietStore(64);
    store->plan.departureGeometryShown = 1;
    store->plan.terminalFixNames[0] = "OSN";
    store->plan.terminalFixPositions[0] = {127'000'000, 37'000'000};
    store->plan.terminalFixNames[1] = "SEL";
    store->plan.terminalFixNames[2] = "end";
    store->plan.terminalFixNames[3] = "NOT";
    auto painter = Draw(*store);
    // Names are read until "end", so NOT in slot 3 is never drawn. The labels are yellow, at the
    // fix position.
    const auto labels = painter->LabelsOf(kGulim, 9);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "OSN");
    EXPECT_EQ(labels[0]->x, 127'000'000.0f);
    EXPECT_EQ(labels[0]->color, kYellow);
    EXPECT_EQ(labels[1]->text, "SEL");

    // With "end" first, the list is empty and nothing is drawn.
    store->plan.terminalFixNames[0] = "end";
    EXPECT_TRUE(Draw(*store)->LabelsOf(kGulim, 9).empty());
}

// --- Procedure paths and holding -------------------------------------------

TEST(DrawMapPathsTest, SixPathsInOrderBlueAndThreeWide)
{
    auto store = QuietStore();
    PlanPaths::Path* paths[] = {&store->plan.sidPath,  &store->plan.sidTransitionPath,     &store->plan.approachPath,
                                &store->plan.starPath, &store->plan.approachTransitionPath, &store->plan.starTransitionPath};
    int32_t PlanPaths::*flags[] = {
        &PlanPaths::showSidPath,  &PlanPaths::showSidTransitionPath,     &PlanPaths::showApproachPath,
        &PlanPaths::showStarPath, &PlanPaths::showApproachTransitionPath, &PlanPaths::showStarTransitionPath};
    // Each path's points have x equal to its index + 1, so the x read back from each strip tells
    // which path was drawn in that slot.
    for (std::size_t p = 0; p < 6; ++p) {
        (*paths[p])[0] = {static_cast<int32_t>(p + 1), 0};
        (*paths[p])[1] = {static_cast<int32_t>(p + 1), 1};
        paths[p]->count = 2;
        store->plan.*flags[p] = 1;
    }
    auto painter = Draw(*store, {}, std::nullopt, true);
    const auto strips = painter->ShapesOf(kBlue);
    ASSERT_EQ(strips.size(), 6u);
    // sid, sid transition, approach, approach transition, star, star transition
    const double order[] = {1, 2, 3, 5, 4, 6};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(strips[i]->primitive, Primitive::LineStrip);
        EXPECT_EQ(strips[i]->width, 3.0f);
        EXPECT_EQ(Vertices(*strips[i]), (Points{{order[i], 0}, {order[i], 1}})) << i;
    }
    // Width back to 1 after every path.
    EXPECT_EQ(std::count(painter->log.begin(), painter->log.end(), "Width 3"), 6);
    EXPECT_EQ(std::count(painter->log.begin(), painter->log.end(), "Width 1"), 6);
    EXPECT_EQ(painter->log[painter->log.size() - 2], "Width 1");
}

TEST(DrawMapPathsTest, PathEndsAtItsCount)
{
    // Count limits the points drawn. Points written beyond the count, at (99, 99), must not
    // appear. A point with x 0 is not taken as an end. When first is 1, nothing is drawn. A count
    // of 0 still gives one empty strip.
    struct Case {
        std::size_t filled;  // points counted
        std::size_t drawn;
        std::size_t first;  // slot 0 empty when 1: a transition joined to no point
        bool meridianPoint;  // slot 2 on the prime meridian
    };
    for (const Case c : {Case{30, 30, 0, false}, Case{5, 5, 0, false}, Case{0, 0, 0, false}, Case{5, 5, 0, true},
                         Case{5, 0, 1, false}}) {
        auto store = QuietStore();
        store->plan.showSidPath = 1;
        for (std::size_t i = c.first; i < c.filled; ++i)
            store->plan.sidPath[i] = {static_cast<int32_t>(i + 1), 7};
        if (c.meridianPoint)
            store->plan.sidPath[2] = {0, 51'000'000};
        store->plan.sidPath.count = c.filled;
        store->plan.sidPath.first = c.first;
        // The guard keeps filled + 1 inside the path's 30 slots.
        if (c.filled < 29)
            store->plan.sidPath[c.filled + 1] = {99, 99};  // behind the end: never drawn
        auto painter = Draw(*store);
        const auto strips = painter->ShapesOf(kBlue);
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_EQ(strips[0]->vertices.size(), c.drawn) << c.filled;
        if (c.meridianPoint) {
            EXPECT_EQ(strips[0]->vertices[2].x, 0);
        }
    }
}

struct Bounds {
    double minX, minY, maxX, maxY;
};

// Uses world, the vertices after the painter's recorded translate and rotate, so bounds are in map
// micro-degrees rather than the racetrack's local frame.
Bounds BoundsOf(const Shape& shape)
{
    Bounds b{1e300, 1e300, -1e300, -1e300};
    for (const auto& v : shape.world) {
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

TEST(DrawMapHoldingTest, RacetrackAfterTheApproachOnTheSideOfTheTurn)
{
    constexpr double px = 127'000'000;
    constexpr double py = 37'000'000;
    // The half circles have a vertex every 20 degrees from their tops, so
    // their widest vertices reach 15,000 cos 10 degrees.
    constexpr double arc = 14'772.116;
    struct Case {
        const char* name;
        const char* legLine;
        Bounds bounds;           // relative to the hold fix
        std::size_t fixVertex;  // the loop vertex at the hold fix
    };
    // For R 090 the fix is at the racetrack's east end. The shape reaches 45,000 plus the arc to
    // the west and 30,000 to the south. Right turns put the fix at loop vertex 21 and left turns
    // at vertex 11.
    const Case cases[] = {
        // Inbound east, right turns: the racetrack lies south of the leg.
        {"R 090", "HOLD 5000 - -1000000 -1000000 090 R 1.0 -1e+006 230 -1000000 -1000000",
         {-45'000 - arc, -30'000, arc, 0}, 21},
        {"L 090", "HOLD 5000 - -1000000 -1000000 090 L 1.0 -1e+006 230 -1000000 -1000000",
         {-45'000 - arc, 0, arc, 30'000}, 11},
        // Inbound north, right turns: east of the leg.
        {"R 360", "HOLD 5000 - -1000000 -1000000 360 R -1e+006 4.0 230 -1000000 -1000000",
         {0, -45'000 - arc, 30'000, arc}, 21},
        // No altitude: fields 1 to 4 empty, drawn the same way.
        {"R 090 no altitude", "HOLD     090 R 1.0 -1e+006 230 -1000000 -1000000",
         {-45'000 - arc, -30'000, arc, 0}, 21},
        // Inbound west; any turn text but "R" is a left turn: south again.
        {"x 270", "HOLD 5000 - -1000000 -1000000 270 x 1.0 -1e+006 230 -1000000 -1000000",
         {-arc, -30'000, 45'000 + arc, 0}, 11},
    };
    for (const Case& c : cases) {
        auto store = QuietStore();
        store->plan.showApproachPath = 1;
        store->plan.approachPath[0] = {126'000'000, 37'000'000};
        store->plan.approachPath[1] = {static_cast<int32_t>(px), static_cast<int32_t>(py)};
        store->plan.approachPath.count = 2;
        CCorvaneDoc doc;
        doc.approachLegs[0] = "RNW";
        // The hold line sits at index 1, the index of the last drawn approach point, which is the
        // fix it is drawn at.
        doc.approachLegs[1] = c.legLine;
        auto painter = Draw(*store, doc, std::nullopt, true);
        const auto loops = painter->ShapesOf(kHolding);
        ASSERT_EQ(loops.size(), 1u) << c.name;
        const Shape& loop = *loops[0];
        EXPECT_EQ(loop.primitive, Primitive::LineLoop);
        ASSERT_EQ(loop.vertices.size(), 22u);
        // The racetrack is drawn inside the approach path's width-3 section.
        EXPECT_EQ(loop.width, 3.0f) << "drawn before the width goes back to 1";
        const Bounds b = BoundsOf(loop);
        EXPECT_NEAR(b.minX - px, c.bounds.minX, 2) << c.name;
        EXPECT_NEAR(b.minY - py, c.bounds.minY, 2) << c.name;
        EXPECT_NEAR(b.maxX - px, c.bounds.maxX, 2) << c.name;
        EXPECT_NEAR(b.maxY - py, c.bounds.maxY, 2) << c.name;
        // The hold fix is the inbound end of a straight leg.
        EXPECT_NEAR(loop.world[c.fixVertex].x, px, 2) << c.name;
        EXPECT_NEAR(loop.world[c.fixVertex].y, py, 2) << c.name;
        EXPECT_TRUE(painter->MatrixStackBalanced());
    }
}

TEST(DrawMapHoldingTest, MatrixCallsAroundTheRacetrack)
{
    auto store = QuietStore();
    store->plan.showApproachPath = 1;
    store->plan.approachPath[0] = {127'000'000, 37'000'000};
    store->plan.approachPath.count = 1;
    CCorvaneDoc doc;
    doc.approachLegs[0] = "HOLD 5000 - -1000000 -1000000 095 R 1.0 -1e+006 230 -1000000 -1000000";
    auto painter = Draw(*store, doc, std::nullopt, true);
    const auto& log = painter->log;
    const auto push = std::find(log.begin(), log.end(), "Push");
    ASSERT_NE(push, log.end());
    ASSERT_LT(push + 4, log.end());
    EXPECT_EQ(*(push + 1), "Translate 127000000 37000000 0");
    // Rotate 355 for the inbound course 095, five degrees clockwise of east. The following
    // translate of -45,000 and -15,000 moves the locally drawn shape so its inbound end lands on
    // the fix.
    EXPECT_EQ(*(push + 2), "Rotate 355");
    EXPECT_EQ(*(push + 3), "Translate -45000 -15000 0");
    EXPECT_EQ(*(push + 4), "Color 25,200,255");
    const auto pop = std::find(push, log.end(), "Pop");
    ASSERT_NE(pop, log.end());
    EXPECT_EQ(*(pop + 1), "Width 1");
    // First vertex: top of the first half circle; the two arcs convert
    // their angles to radians in two slightly different ways.
    const auto& v = painter->ShapesOf(kHolding)[0]->vertices;
    // Vertex 0 is the top of the first half circle in local coordinates: (0, 15,000).
    EXPECT_NEAR(v[0].x, 0, 0.01);
    EXPECT_NEAR(v[0].y, 15'000, 1e-6);
    EXPECT_NEAR(v[10].x, v[9].x, 1e-9);
    // Vertices 10 to 11 form the 45,000-long straight leg. Vertex 21 is 30,000 above vertex 10,
    // across the racetrack.
    EXPECT_NEAR(v[11].x, v[10].x + 45'000, 1e-9);
    EXPECT_NEAR(v[21].y, v[10].y + 30'000, 1e-3);
}

TEST(DrawMapHoldingTest, NoRacetrackWhenTheLastDrawnLegIsNoHold)
{
    struct Case {
        const char* name;
        std::size_t points;
        std::size_t holdAt;  // index of the hold leg text
    };
    // A racetrack needs the leg text at the index of the last drawn point to be a hold. That fails
    // here because the hold is after that index, before it, or there is no point at all. The
    // approach path itself is still drawn once.
    const Case cases[] = {
        {"hold after the last point", 2, 2},
        {"hold before the last point", 2, 0},
        {"no point at all", 0, 0},
    };
    for (const Case& c : cases) {
        auto store = QuietStore();
        store->plan.showApproachPath = 1;
        for (std::size_t i = 0; i < c.points; ++i)
            store->plan.approachPath[i] = {static_cast<int32_t>(1'000 + i), 5};
        store->plan.approachPath.count = c.points;
        CCorvaneDoc doc;
        doc.approachLegs[0] = "FIX 5000 - -1000000 -1000000";
        doc.approachLegs[1] = "OTHER";
        doc.approachLegs[c.holdAt] = "HOLD     090 R 1.0 -1e+006 230 -1000000 -1000000";
        auto painter = Draw(*store, doc);
        EXPECT_TRUE(painter->ShapesOf(kHolding).empty()) << c.name;
        EXPECT_EQ(painter->ShapesOf(kBlue).size(), 1u) << c.name;
    }
}

// --- Route -----------------------------------------------------------------

TEST(DrawMapRouteTest, DrawsTheFirst200PointsOnly)
{
    auto store = QuietStore();
    store->plan.showRoute = 1;
    for (int32_t i = 0; i < 250; ++i)
        store->plan.routePositions[static_cast<std::size_t>(i)] = {1'000'000 + i * 10'000, 30'000'000};
    store->plan.routeCount = 250;
    auto painter = Draw(*store, {}, std::nullopt, true);
    const auto strips = painter->ShapesOf(kMagenta);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->width, 3.0f);
    // Only the first 200 of 250 route points are drawn. The strip is width 3, and width is reset
    // to 1 afterwards.
    ASSERT_EQ(strips[0]->vertices.size(), 200u);
    EXPECT_EQ(strips[0]->vertices.back().x, 1'000'000 + 199 * 10'000);
    EXPECT_EQ(painter->log[painter->log.size() - 2], "Width 1");
}

TEST(DrawMapRouteTest, LegAcrossTheDateLineRunsToTheMirroredPoint)
{
    auto store = QuietStore();
    store->plan.showRoute = 1;
    store->plan.routePositions[0] = {170'000'000, 10'000'000};
    store->plan.routePositions[1] = {179'500'000, 10'000'000};
    store->plan.routePositions[2] = {-179'500'000, 11'000'000};
    store->plan.routePositions[3] = {-170'000'000, 12'000'000};
    store->plan.routeCount = 4;
    auto painter = Draw(*store);
    const auto strips = painter->ShapesOf(kMagenta);
    ASSERT_EQ(strips.size(), 2u);
    // When a leg jumps more than 300 degrees in longitude, the strip ends at the next point with
    // its x sign flipped: -179,500,000 becomes 179,500,000 and its latitude is kept. A new strip
    // then starts at the real point.
    EXPECT_EQ(Vertices(*strips[0]), (Points{{170e6, 10e6}, {179.5e6, 10e6}, {179.5e6, 11e6}}));
    EXPECT_EQ(Vertices(*strips[1]), (Points{{-179.5e6, 11e6}, {-170e6, 12e6}}));
}

TEST(DrawMapRouteTest, ExactlyThreeHundredDegreesIsNoJump)
{
    auto store = QuietStore();
    store->plan.showRoute = 1;
    store->plan.routePositions[0] = {150'000'000, 1};
    store->plan.routePositions[1] = {-150'000'000, 2};
    store->plan.routeCount = 2;
    auto painter = Draw(*store);
    const auto strips = painter->ShapesOf(kMagenta);
    ASSERT_EQ(strips.size(), 1u);
    // |150 - (-150)| is exactly 300, which is not more than 300, so the leg stays one strip across
    // the map.
    EXPECT_EQ(Vertices(*strips[0]), (Points{{150e6, 1}, {-150e6, 2}}));
}

// --- Queried airway -------------------------------------------------------

void SetQuery(NavigationStore& store, std::vector<std::string> airways, std::vector<GeoPoint> positions)
{
    store.plan.queryAirwayNames = std::move(airways);
    store.plan.queryFixPositions = std::move(positions);
    store.plan.queryFixNames.clear();
    for (std::size_t i = 0; i < store.plan.queryFixPositions.size(); ++i)
        store.plan.queryFixNames.push_back("F" + std::to_string(i));
    store.plan.showQueriedAirway = 1;
}

TEST(DrawMapQueryTest, OneRunOfFiveFixes)
{
    auto store = QuietStore(8);  // k = 1,024
    SetQuery(*store, {"A1", "A1", "A1", "A1", "A1"},
             {{100'000'001, 30'000'000},
              {100'100'004, 30'050'000},
              {100'200'000, 30'100'003},
              {100'300'000, 30'100'000},
              {100'400'000, 30'000'000}});
    auto painter = Draw(*store, {}, std::nullopt, true);

    const auto strips = painter->ShapesOf(kLightGreen);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->vertices.size(), 5u);
    EXPECT_EQ(strips[0]->width, 2.0f);

    const auto boxes = painter->ShapesOf(kBlack);
    ASSERT_EQ(boxes.size(), 5u);
    // The box sizes scale with k: 51,200 = 50k, 614,400 = 600k and 153,600 = 150k.
    ExpectQuad(*boxes[0], 100'000'001 - 51'200, 30'000'000 - 51'200, 100'000'001 + 614'400, 30'000'000 + 153'600);

    const auto redBoxes = painter->ShapesOf(kDarkRed);
    ASSERT_EQ(redBoxes.size(), 4u);
    // Midpoint of fixes 0 and 1: max - |difference| / 2 in integers.
    const double mx = 100'100'004 - 50'001;
    const double my = 30'050'000 - 25'000;
    ExpectQuad(*redBoxes[0], mx - 51'200, my - 51'200 + 8'000, mx + 819'200, my + 215'040 + 8'000);

    const auto airwayLabels = painter->LabelsOf(kGulim, 11);
    // One airway label and one red box per segment within a run: five fixes give four of each.
    ASSERT_EQ(airwayLabels.size(), 4u);
    EXPECT_EQ(airwayLabels[0]->text, "A1");
    EXPECT_EQ(airwayLabels[0]->x, static_cast<float>(mx));
    EXPECT_EQ(airwayLabels[0]->y, static_cast<float>(my + 8'000));
    EXPECT_EQ(airwayLabels[0]->color, kWhite);
    // Odd differences in y round the midpoint toward the larger value.
    EXPECT_EQ(airwayLabels[1]->y, static_cast<float>(30'100'003 - 25'001 + 8'000));

    const auto fixLabels = painter->LabelsOf("Arial", 12);
    ASSERT_EQ(fixLabels.size(), 5u);
    EXPECT_EQ(fixLabels[4]->text, "F4");
    EXPECT_EQ(fixLabels[4]->x, 100'400'000.0f);
    EXPECT_EQ(fixLabels[4]->color, kWhite);

    // Line width back to 1 at the end.
    EXPECT_EQ(painter->log[painter->log.size() - 2], "Width 1");
}

TEST(DrawMapQueryTest, SecondAirwayIsCyanAndTheJumpGetsNoLabel)
{
    auto store = QuietStore(8);
    SetQuery(*store, {"A1", "A1", "A1", "B2", "B2"},
             {{10'000'000, 1'000'000},
              {11'000'000, 1'000'000},
              {12'000'000, 1'000'000},
              {20'000'000, 5'000'000},
              {21'000'000, 5'000'000}});
    auto painter = Draw(*store);
    const auto first = painter->ShapesOf(kLightGreen);
    // A change of airway name starts a new strip in the next colour, cyan. The segment from fix 2
    // to fix 3 joins different airways and gets no label or red box, which leaves three.
    const auto second = painter->ShapesOf({0, 255, 255});
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->vertices.size(), 3u);
    EXPECT_EQ(Vertices(*second[0]), (Points{{20e6, 5e6}, {21e6, 5e6}}));

    const auto airwayLabels = painter->LabelsOf(kGulim, 11);
    ASSERT_EQ(airwayLabels.size(), 3u);
    EXPECT_EQ(airwayLabels[0]->x, 10'500'000.0f);
    EXPECT_EQ(airwayLabels[1]->x, 11'500'000.0f);
    EXPECT_EQ(airwayLabels[2]->text, "B2");
    EXPECT_EQ(airwayLabels[2]->x, 20'500'000.0f);
    EXPECT_EQ(painter->ShapesOf(kDarkRed).size(), 3u);
    EXPECT_EQ(painter->LabelsOf("Arial", 12).size(), 5u);
}

TEST(DrawMapQueryTest, RunColoursStopChangingAfterTheTenthChange)
{
    auto store = QuietStore(8);
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    for (int32_t i = 0; i < 13; ++i) {
        names.push_back("R" + std::to_string(i));
        positions.push_back({1'000'000 * (i + 1), 1'000'000});
    }
    SetQuery(*store, names, positions);
    auto painter = Draw(*store);
    std::vector<Rgb> colors;
    for (const Shape& s : painter->shapes)
        if (s.primitive == Primitive::LineStrip && s.width == 2.0f)
            colors.push_back(s.color);
    // The colours step through ten values and then stay at the last one, so airways 11 to 13 share
    // 128,60,0.
    const std::vector<Rgb> expected{
        {128, 255, 128}, {0, 255, 255},  {0, 128, 255}, {255, 128, 255}, {255, 60, 60},
        {255, 255, 60},  {255, 128, 60}, {0, 128, 0},   {255, 255, 255}, {128, 128, 60},
        {128, 60, 0},    {128, 60, 0},   {128, 60, 0},
    };
    EXPECT_EQ(colors, expected);
    // Every point a new airway: fix names only, no airway labels.
    EXPECT_TRUE(painter->LabelsOf(kGulim, 11).empty());
    EXPECT_EQ(painter->LabelsOf("Arial", 12).size(), 13u);
}

TEST(DrawMapQueryTest, NothingWithoutTheFlagOrWithEmptyLists)
{
    auto store = QuietStore(8);
    SetQuery(*store, {"A1"}, {{1, 1}});
    store->plan.showQueriedAirway = 0;
    EXPECT_TRUE(Draw(*store)->ShapesOf(kLightGreen).empty());

    SetQuery(*store, {}, {});
    // With empty lists, not even the fonts or the width-2 setting are produced.
    auto painter = Draw(*store, {}, std::nullopt, true);
    EXPECT_TRUE(painter->ShapesOf(kLightGreen).empty());
    EXPECT_TRUE(painter->fonts.empty());
    EXPECT_EQ(std::count(painter->log.begin(), painter->log.end(), "Width 2"), 0);
}

// --- Culling of invisible labels --------------------------------------------

TEST(DrawMapCullingTest, SkippingLabelsOutsideTheViewChangesNothingElse)
{
    auto store = std::make_unique<NavigationStore>();
    store->view.zoom = 64;
    store->view.clientWidth = 1000;
    store->view.clientHeight = 500;
    store->view.panX = -127'000'000;
    store->view.panY = -37'000'000;
    // The pan is translated onto the map, placing the view around 127E 37N at zoom 64, so `inside`
    // falls within the cull rectangle and `outside` does not.
    store->view.showNdbFrequencies = 1;
    store->view.showVorFrequencies = 1;
    store->plan.departureGeometryShown = 1;
    const GeoPoint inside{127'010'000, 37'020'000};
    const GeoPoint outside{100'000'000, 37'000'000};
    store->database.airportIcaos[0] = "RKSI";
    store->database.airportPositions[0] = inside;
    store->database.airportIcaos[1] = "KSEA";
    store->database.airportPositions[1] = outside;
    store->database.airwayFixNames[0] = "IN";
    store->database.airwayFixPositions[0] = inside;
    store->database.airwayFixNames[1] = "OUT";
    store->database.airwayFixPositions[1] = outside;
    store->database.ndbIdents[0] = "N";
    store->database.ndbPositions[0] = inside;
    store->database.vorIdents[0] = "V";
    store->database.vorPositions[0] = outside;
    store->plan.terminalFixNames[0] = "T";
    store->plan.terminalFixPositions[0] = inside;
    store->plan.terminalFixNames[1] = "end";
    SetQuery(*store, {"A1", "A1", "A1"}, {inside, {127'100'000, 37'100'000}, outside});

    const Viewport view = Viewport::FromState(store->view);
    auto literal = Draw(*store, {}, std::nullopt, true);
    auto culled = Draw(*store, {}, view.LabelCullRect(), true);

    auto withoutLabels = [](const std::vector<std::string>& log) {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("Label ", 0) != 0)
                out.push_back(line);
        return out;
    };
    // Culling may only drop Label calls. Every other call, including font creation and shape
    // drawing, must be identical in both frames.
    EXPECT_EQ(withoutLabels(literal->log), withoutLabels(culled->log));

    // The culled frame keeps exactly the labels that could show.
    const MapRect rect = *view.LabelCullRect();
    std::vector<std::string> visible;
    for (const auto& l : literal->labels)
        if (!l.text.empty() && rect.Contains(l.x, l.y))
            visible.push_back(l.text + "@" + std::to_string(l.x) + "," + std::to_string(l.y));
    std::vector<std::string> kept;
    for (const auto& l : culled->labels)
        kept.push_back(l.text + "@" + std::to_string(l.x) + "," + std::to_string(l.y));
    EXPECT_EQ(kept, visible);
    // The A1 label sits at the integer midpoint of inside and the second fix: x is 127,100,000 -
    // 45,000, and y is 37,100,000 - 40,000 + 8,000 = 37,068,000. The NDB label carries its +8,000
    // offset.
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "RKSI@127010000.000000,37020000.000000", "IN@127010000.000000,37020000.000000",
                        "N()@127018000.000000,37028000.000000",
                        "T@127010000.000000,37020000.000000", "F0@127010000.000000,37020000.000000",
                        "A1@127055000.000000,37068000.000000", "F1@127100000.000000,37100000.000000"}));
    // The unculled frame labels every table entry, so more than 100,000 labels are expected.
    EXPECT_GT(literal->labels.size(), 100'000u);
}

}  // namespace
}  // namespace corvane
