/*
 * Checks how ProcedureStore::TranslateLegs turns the tokens of one procedure line into a
 * LegTranslation, which holds a count and, for each point, a position and a text. Translate
 * tokenises a line with LineTokens and runs the translation against a store built by
 * StoreWithFixes, passing runway-end labels when a case has them. It then copies out the counted
 * points. The groups cover fix legs and holds with their constraint texts, and runway references
 * that yield a threshold and a far end. They also cover legs that end at an altitude, at a
 * distance from a fix or at an intercept, and the limits on points and tokens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"

namespace corvane {
namespace {

using testing::LineTokens;
using testing::PointsOf;
using testing::RunwayEndLabel;
using testing::StoreWithFixes;
using testing::TextsOf;

// kPrevious has the same coordinates as kAbc; it names the point a computed leg starts from, while
// kDef lies 300'000 further along both axes.
constexpr GeoPoint kAbc{1'000'000, 2'000'000};
constexpr GeoPoint kDef{1'300'000, 2'300'000};
constexpr GeoPoint kPrevious{1'000'000, 2'000'000};

// Holds what one translation gives: the counted points with their texts in order, plus the token
// list after the call, because TranslateLegs may rewrite tokens (a distance or intercept leg turns
// its FIX into xxx).
struct Translated {
    std::vector<GeoPoint> points;
    std::vector<std::string> texts;
    Tokens tokens;  // as the translation left them
};

// With the default empty labels no runway end can be looked up, so RNW references only give points
// when a case passes labels.
Translated Translate(const ProcedureStore& store, const std::string& line,
                     const std::vector<std::string>& labels = {})
{
    Translated result;
    result.tokens = LineTokens(line);
    auto out = std::make_unique<LegTranslation>();
    store.TranslateLegs(result.tokens, labels, *out);
    // The points the translation counts, whatever their coordinates.
    for (std::size_t i = 0; i < out->count && i < kProcedurePoints; ++i) {
        result.points.push_back(out->points[i]);
        result.texts.push_back(out->texts[i]);
    }
    return result;
}

// --- FIX: fix legs and holds ------------------------------------------------

struct FixCase {
    const char* name;
    const char* line;
    // Expected leg text: fix name, altitude, a constraint letter (W window, B at or below, A at or
    // above, - at), the window's lower altitude and the speed, with -1000000 where a value is
    // absent; a plain fix is its name alone. Hold texts add the inbound course, the turn letter R
    // or L, the leg time and the leg distance (-1e+006 when absent), then further fields.
    const char* text;
};

class FixLegText : public ::testing::TestWithParam<FixCase> {};

// Each form must yield exactly one point at ABC, whatever words follow the fix.
TEST_P(FixLegText, GivesOnePointWithItsLegText)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}});
    const Translated t = Translate(*store, GetParam().line);
    ASSERT_EQ(t.points.size(), 1u);
    EXPECT_EQ(t.points[0], kAbc);
    EXPECT_EQ(t.texts[0], GetParam().text);
}

// A window needs AT OR BELOW before AT OR ABOVE; in the reverse order only the above constraint is
// kept. OVERFLY drops the constraint. A hold without ALT leaves its altitude fields blank and
// ignores a SPEED, and without LEGTIME or LEGDIST its text ends after the turn letter. A
// constraint cut off by the end of the line leaves the altitude empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, FixLegText,
    ::testing::Values(
        FixCase{"a_Window", "SID X FIX ABC AT OR BELOW 9000 AT OR ABOVE 7000", "ABC 9000 W 7000 -1000000"},
        FixCase{"a_WindowWithSpeed", "SID X FIX ABC AT OR BELOW 9000 AT OR ABOVE 7000 SPEED 210",
                "ABC 9000 W 7000 210"},
        FixCase{"b_AtOrBelow", "SID X FIX ABC AT OR BELOW 12000", "ABC 12000 B -1000000 -1000000"},
        FixCase{"b_AtOrBelowWithSpeed", "SID X FIX ABC AT OR BELOW 12000 SPEED 250", "ABC 12000 B -1000000 250"},
        FixCase{"c_AtOrAboveWithSpeed", "SID X FIX ABC AT OR ABOVE 5000 SPEED 250", "ABC 5000 A -1000000 250"},
        FixCase{"c_AboveFirstWindowSkipsItsSecondPart", "SID X FIX ABC AT OR ABOVE 7000 AT OR BELOW 9000",
                "ABC 7000 A -1000000 -1000000"},
        FixCase{"d_At", "SID X FIX ABC 6000", "ABC 6000 - -1000000 -1000000"},
        FixCase{"d_AtWithSpeed", "SID X FIX ABC 6000 SPEED 220", "ABC 6000 - -1000000 220"},
        FixCase{"f_Plain", "SID X FIX ABC", "ABC"},
        FixCase{"Overfly_LosesItsConstraint", "SID X FIX OVERFLY ABC AT OR ABOVE 3000", "ABC"},
        FixCase{"e_HoldAltitudeLegTime", "STAR X HOLD AT FIX ABC RIGHT w w 270 ALT 5000 LEGTIME 1",
                "ABC 5000 - -1000000 -1000000 270 R 1 -1e+006 230 -1000000 -1000000"},
        FixCase{"e_HoldLegDistanceWithoutAltitude", "STAR X HOLD AT FIX ABC LEFT w w 090 LEGDIST 4",
                "ABC     090 L -1e+006 4 230 -1000000 -1000000"},
        FixCase{"e_HoldAltitudeAndSpeed",
                "STAR X HOLD AT FIX ABC RIGHT TURN INBOUNDCOURSE 330 ALT 6000 SPEED 210 LEGTIME 1.5",
                "ABC 6000 - -1000000 210 330 R 1.5 -1e+006 230 -1000000 -1000000"},
        FixCase{"e_HoldSpeedWithoutAltitudeIsSkipped",
                "STAR X HOLD AT FIX ABC LEFT TURN INBOUNDCOURSE 090 SPEED 210 LEGDIST 4",
                "ABC     090 L -1e+006 4 230 -1000000 -1000000"},
        FixCase{"e_HoldWithoutLegLength", "STAR X HOLD AT FIX ABC LEFT TURN INBOUNDCOURSE 090", "ABC     090 L"},
        FixCase{"TruncatedConstraintReadsNothingPastTheLine", "SID X FIX ABC AT OR BELOW",
                "ABC  B -1000000 -1000000"}),
    testing::CaseName());

TEST(FixLeg, ConstraintWordsAreNotTakenForLegs)
{
    // Each constrained leg passes over its words, so the next FIX is the
    // next point and nothing in between becomes one.
    const auto store = StoreWithFixes({{"ABC", kAbc}, {"DEF", kDef}});
    // Traced: ABC with its window and speed, DEF at 6000 with speed 250, the hold at ABC, then
    // DEF; none of 9000, 7000, 210, 6000, 250, 270 or 1 becomes a point of its own.
    const Translated t = Translate(*store,
                                   "SID X FIX ABC AT OR BELOW 9000 AT OR ABOVE 7000 SPEED 210 FIX DEF 6000 SPEED 250 "
                                   "HOLD AT FIX ABC RIGHT TURN INBOUNDCOURSE 270 LEGTIME 1 FIX DEF");
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{kAbc, kDef, kAbc, kDef}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"ABC 9000 W 7000 210", "DEF 6000 - -1000000 250",
                                                 "ABC     270 R 1 -1e+006 230 -1000000 -1000000", "DEF"}));
}

TEST(FixLeg, FixMissingFromTheFixTableIsLeftOutAndTheNextPointMovesUp)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}, {"DEF", kDef}});
    // An unknown fix is dropped in every form (plain, OVERFLY, hold and constrained) together with
    // its constraint words, so DEF comes straight after ABC.
    for (const char* line : {"SID X FIX ABC FIX NOPE 5000 FIX DEF", "SID X FIX ABC FIX OVERFLY NOPE FIX DEF",
                             "SID X FIX ABC HOLD AT FIX NOPE LEFT w w 090 LEGDIST 4 FIX DEF",
                             "SID X FIX ABC FIX NOPE AT OR ABOVE 3000 SPEED 250 FIX DEF"}) {
        // Names the line in any failure report.
        SCOPED_TRACE(line);
        const Translated t = Translate(*store, line);
        EXPECT_EQ(t.points, (std::vector<GeoPoint>{kAbc, kDef}));
        EXPECT_EQ(t.texts, (std::vector<std::string>{"ABC", "DEF"}));
    }
}

// --- RNW: runway references -------------------------------------------------

const GeoPoint k15L{1'000'000, 2'000'000};
// 33R is the far end of 15L and 33L that of 15R; the second runway lies 100'000 east of the first,
// and each far end sits 10'000 from its threshold on both axes.
const GeoPoint k33R{1'010'000, 2'010'000};
const GeoPoint k15R{1'100'000, 2'000'000};
const GeoPoint k33L{1'110'000, 2'010'000};

// Lists, for both parallel runways, the threshold label followed by the label of its opposite end.
std::vector<std::string> ParallelRunwayLabels()
{
    return {RunwayEndLabel("15", "L", k15L.x, k15L.y), RunwayEndLabel("33", "R", k33R.x, k33R.y),
            RunwayEndLabel("15", "R", k15R.x, k15R.y), RunwayEndLabel("33", "L", k33L.x, k33L.y)};
}

// RNW 15L yields two points: the 15L threshold with text RNW, then the opposite end 33R with the
// designator as its text; 33R is 15 + 18 with L turned to R.
TEST(RunwayReference, GivesThresholdAsRnwAndFarEndAsTheDesignator)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}});
    const Translated t = Translate(*store, "SID X RNW 15L FIX ABC", ParallelRunwayLabels());
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{k15L, k33R, kAbc}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"RNW", "15L", "ABC"}));
}

// The second reference replaces the first one's two points instead of adding to them, so only 15R
// and 33L remain before ABC.
TEST(RunwayReference, OfSeveralInARowOnlyTheLastKeepsItsPoints)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}});
    const Translated t = Translate(*store, "SID X RNW 15L RNW 15R FIX ABC", ParallelRunwayLabels());
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{k15R, k33L, kAbc}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"RNW", "15R", "ABC"}));
}

TEST(RunwayReference, RnwEndingTheLineNamesNoRunway)
{
    // Without a designator there is nothing to look up; in particular the
    // opposite of "no designator" (18) is not taken for a far end.
    std::vector<std::string> labels = ParallelRunwayLabels();
    labels.push_back(RunwayEndLabel("18", " ", 3'000'000, 3'000'000));
    const auto store = StoreWithFixes({});
    // The trailing RNW adds nothing and leaves the two points of 15L in place.
    const Translated t = Translate(*store, "SID X RNW 15L RNW", labels);
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{k15L, k33R}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"RNW", "15L"}));
}

// The fix ZERO and the threshold of 27 both have x 0; they must still count as points, and the
// legs after them must still follow. The far end 09 is 27 - 18.
TEST(RunwayReference, PointsOnThePrimeMeridianDoNotEndTheLine)
{
    const GeoPoint zero{0, 2'100'000};
    const GeoPoint threshold{0, 2'000'000};
    const GeoPoint farEnd{-40'000, 2'000'000};
    const auto store = StoreWithFixes({{"ZERO", zero}, {"ABC", kAbc}});
    const std::vector<std::string> labels = {RunwayEndLabel("27", " ", threshold.x, threshold.y),
                                             RunwayEndLabel("09", " ", farEnd.x, farEnd.y)};
    const Translated t = Translate(*store, "SID X FIX ZERO FIX ABC RNW 27 FIX ABC", labels);
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{zero, kAbc, threshold, farEnd, kAbc}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"ZERO", "ABC", "RNW", "27", "ABC"}));
}

// 04 has no label, so the translation gives no points at all, not even the ABC after it.
TEST(RunwayReference, MissingRunwayEndLeavesTheLineWithoutPoints)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}});
    const Translated t = Translate(*store, "SID X RNW 04 FIX ABC", ParallelRunwayLabels());
    EXPECT_TRUE(t.points.empty());
}

// A letter of a single blank means the designator has no letter.
struct OppositeCase {
    const char* name;
    const char* number;
    const char* letter;
    const char* oppositeNumber;
    const char* oppositeLetter;
};

class OppositeDesignator : public ::testing::TestWithParam<OppositeCase> {};

TEST_P(OppositeDesignator, FarEndIsTheLabelOfTheOppositeEnd)
{
    const OppositeCase& c = GetParam();
    const GeoPoint threshold{1'000'000, 2'000'000};
    const GeoPoint farEnd{1'020'000, 2'030'000};
    // A decoy with a near-miss designator must not be taken.
    const std::vector<std::string> labels = {RunwayEndLabel("27", "L", 7'000'000, 7'000'000),
                                             RunwayEndLabel(c.number, c.letter, threshold.x, threshold.y),
                                             RunwayEndLabel(c.oppositeNumber, c.oppositeLetter, farEnd.x, farEnd.y)};
    // Drops a blank letter, so the line reads RNW 33 and not the number followed by a blank.
    const std::string designator = std::string(c.number) + (std::string(c.letter) == " " ? "" : c.letter);
    const auto store = StoreWithFixes({});
    const Translated t = Translate(*store, "SID X RNW " + designator, labels);
    EXPECT_EQ(t.points, (std::vector<GeoPoint>{threshold, farEnd}));
    EXPECT_EQ(t.texts, (std::vector<std::string>{"RNW", designator}));
}

// The far end's number is 18 higher or lower and keeps a leading zero (27 to 09, 01 to 19); L and
// R swap, and C stays C.
INSTANTIATE_TEST_SUITE_P(Designators, OppositeDesignator,
                         ::testing::Values(OppositeCase{"d15L_33R", "15", "L", "33", "R"},
                                           OppositeCase{"d33_15", "33", " ", "15", " "},
                                           OppositeCase{"d09C_27C", "09", "C", "27", "C"},
                                           OppositeCase{"d18_36", "18", " ", "36", " "},
                                           OppositeCase{"d36_18", "36", " ", "18", " "},
                                           OppositeCase{"d01R_19L", "01", "R", "19", "L"},
                                           OppositeCase{"d27R_09L", "27", "R", "09", "L"}),
                         testing::CaseName());

// Only the first runwayEndLabelCount labels of the plan belong to the current airport; entries 2
// and 3 here stand for an earlier airport and must not be found.
TEST(RunwayReference, ReadsOnlyTheLabelsOfTheCurrentAirport)
{
    auto nav = std::make_unique<NavigationStore>();
    nav->plan.runwayEndLabels[0] = RunwayEndLabel("15", "L", k15L.x, k15L.y);
    nav->plan.runwayEndLabels[1] = RunwayEndLabel("33", "R", k33R.x, k33R.y);
    nav->plan.runwayEndLabels[2] = RunwayEndLabel("04", " ", 5'000'000, 5'000'000);  // an earlier airport's
    nav->plan.runwayEndLabels[3] = RunwayEndLabel("22", " ", 5'010'000, 5'010'000);
    nav->plan.runwayEndLabelCount = 2;
    EXPECT_EQ(CurrentRunwayEndLabels(nav->plan).size(), 2u);

    const auto store = StoreWithFixes({});
    Tokens tokens = LineTokens("SID X RNW 04");
    auto out = std::make_unique<LegTranslation>();
    store->TranslateLegs(tokens, CurrentRunwayEndLabels(nav->plan), *out);
    // 04 is not among the two current labels, and the test expects the first point's x to be 0
    // after the call.
    EXPECT_EQ(out->points[0].x, 0);

    // A negative count gives no labels, and a count above the capacity is cut to
    // kRunwayEndLabelCapacity.
    nav->plan.runwayEndLabelCount = -3;
    EXPECT_TRUE(CurrentRunwayEndLabels(nav->plan).empty());
    nav->plan.runwayEndLabelCount = 99;
    EXPECT_EQ(CurrentRunwayEndLabels(nav->plan).size(), PlanPaths::kRunwayEndLabelCapacity);
}

// --- HDG/TRK until an altitude, a distance from a fix or an intercept: legs
// that end at no fix ---------------------------------------------------------

struct GeometryCase {
    const char* name;
    std::vector<std::pair<std::string, GeoPoint>> fixes;
    std::vector<std::string> labels;
    const char* line;
    // Computed points get texts in parentheses: the altitude as (3000), the fix and distance as
    // (F-5), and an intercept as (INTC).
    std::vector<GeoPoint> points;
    std::vector<std::string> texts;
};

// A computed leg starts from the previous point; after a runway reference, that point is the
// runway's far end.
class ComputedLeg : public ::testing::TestWithParam<GeometryCase> {};

// Points are compared exactly. In the intercept case the lines cross at (1'100'000, 2'100'000),
// and the expected point is one unit short on each axis.
TEST_P(ComputedLeg, PointAndText)
{
    const GeometryCase& c = GetParam();
    const auto store = StoreWithFixes(c.fixes);
    const Translated t = Translate(*store, c.line, c.labels);
    EXPECT_EQ(t.points, c.points);
    EXPECT_EQ(t.texts, c.texts);
}

// The 15L threshold and its far end 33R lie 10'000 apart on each axis, so the runway axis points
// along 045.
const std::vector<std::string> kAxisLabels = {RunwayEndLabel("15", "L", 1'000'000, 2'000'000),
                                              RunwayEndLabel("33", "R", 1'010'000, 2'010'000)};

// Until altitude: 3000 puts the point 45'087 units along the course from its start. For 045 that
// is 31'881 on each axis, so from 33R 1'010'000 + 31'881 = 1'041'881; for 180 it is 45'087 south,
// and 2000 gives 30'057. After several runway references the last one's far end is the start.
// Until distance: the point lies on the course at that distance from the fix; from SEL a distance
// of 5 comes out as about 85'190 units.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, ComputedLeg,
    ::testing::Values(
        GeometryCase{"UntilAltitude_HeadingAfterRunwayContinuesItsAxis",
                     {},
                     kAxisLabels,
                     "SID X RNW 15L HDG 045 UNTIL 3000",
                     {{1'000'000, 2'000'000}, {1'010'000, 2'010'000}, {1'041'881, 2'041'881}},
                     {"RNW", "15L", "(3000)"}},
        GeometryCase{"UntilAltitude_AfterSeveralRunwaysExtendsTheLastOnesAxis",
                     {},
                     {RunwayEndLabel("15", "R", 7'000'000, 7'000'000), RunwayEndLabel("33", "L", 7'100'000, 7'000'000),
                      kAxisLabels[0], kAxisLabels[1]},
                     "SID X RNW 15R RNW 15L HDG 045 UNTIL 3000",
                     {{1'000'000, 2'000'000}, {1'010'000, 2'010'000}, {1'041'881, 2'041'881}},
                     {"RNW", "15L", "(3000)"}},
        GeometryCase{"UntilAltitude_Track090",
                     {{"PPP", kPrevious}},
                     {},
                     "SID X FIX PPP TRK 090 UNTIL 2000",
                     {kPrevious, {1'030'057, 2'000'000}},
                     {"PPP", "(2000)"}},
        GeometryCase{"UntilAltitude_Track180",
                     {{"PPP", kPrevious}},
                     {},
                     "SID X FIX PPP TRK 180 UNTIL 3000",
                     {kPrevious, {1'000'000, 1'954'913}},
                     {"PPP", "(3000)"}},
        GeometryCase{"UntilDistance_Track060NearerCrossingEastbound",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}},
                     {},
                     "SID X FIX PPP TRK 060 UNTIL 5 FROM FIX F",
                     {kPrevious, {1'120'442, 2'069'537}},
                     {"PPP", "(F-5)"}},
        GeometryCase{"UntilDistance_Track250CrossingToTheWest",
                     {{"PPP", kPrevious}},
                     {},
                     "SID X FIX PPP TRK 250 UNTIL 10 FROM FIX PPP",
                     {kPrevious, {839'895, 1'941'726}},
                     {"PPP", "(PPP-10)"}},
        // The common "heading until 5 DME" departure from a VOR on the field:
        // the runway's far end lies inside the circle, so the crossing ahead
        // (east) is taken, not the one behind.
        GeometryCase{"UntilDistance_Heading060FromInsideTheCircleTakesTheCrossingAhead",
                     {{"SEL", {1'005'000, 2'005'000}}},
                     kAxisLabels,
                     "SID X RNW 15L HDG 060 UNTIL 5 FROM FIX SEL",
                     {{1'000'000, 2'000'000}, {1'010'000, 2'010'000}, {1'077'844, 2'049'169}},
                     {"RNW", "15L", "(SEL-5)"}},
        // Westbound with the whole circle to the east: the point does not lie
        // between the crossings, so the eastern one is kept.
        GeometryCase{"UntilDistance_Track250FromWestOfBothCrossingsKeepsTheEasternOne",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'070'000}}},
                     {},
                     "SID X FIX PPP TRK 250 UNTIL 5 FROM FIX F",
                     {kPrevious, {1'279'116, 2'101'590}},
                     {"PPP", "(F-5)"}},
        GeometryCase{"Intercept_Heading045InterceptsCourse135",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'000'000}}},
                     {},
                     "SID X FIX PPP HDG 045 INTERCEPT w 135 w FIX F",
                     {kPrevious, {1'099'999, 2'099'999}},
                     {"PPP", "(INTC)"}}),
    testing::CaseName());

// The keyword FIX before the fix of a distance or intercept leg is overwritten with xxx in the
// caller's tokens; in these lines F never becomes a point of its own.
TEST(ComputedLeg, DistanceAndInterceptLegsTurnTheirFixKeywordIntoXxx)
{
    const auto store = StoreWithFixes({{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}});
    const Translated d = Translate(*store, "SID X FIX PPP TRK 060 UNTIL 5 FROM FIX F");
    EXPECT_EQ(d.tokens, LineTokens("SID X FIX PPP TRK 060 UNTIL 5 FROM xxx F"));
    const Translated i = Translate(*store, "SID X FIX PPP HDG 045 INTERCEPT w 135 w FIX F");
    EXPECT_EQ(i.tokens, LineTokens("SID X FIX PPP HDG 045 INTERCEPT w 135 w xxx F"));
}

// Where the formulas give no position the point is left out, and the legs
// after it still follow.
INSTANTIATE_TEST_SUITE_P(
    NoPosition, ComputedLeg,
    ::testing::Values(
        GeometryCase{"UntilAltitude_WithoutPreviousPoint", {{"ABC", kAbc}}, {}, "SID X HDG 045 UNTIL 3000 FIX ABC", {kAbc}, {"ABC"}},
        GeometryCase{"UntilDistance_WithoutPreviousPoint",
                     {{"ABC", kAbc}, {"F", {1'200'000, 2'100'000}}},
                     {},
                     "SID X TRK 060 UNTIL 5 FROM FIX F FIX ABC",
                     {kAbc},
                     {"ABC"}},
        GeometryCase{"Intercept_WithoutPreviousPoint",
                     {{"ABC", kAbc}, {"F", {1'200'000, 2'000'000}}},
                     {},
                     "SID X HDG 045 INTERCEPT w 135 w FIX F FIX ABC",
                     {kAbc},
                     {"ABC"}},
        GeometryCase{"UntilAltitude_AfterRunwayWhoseEndsCoincide",
                     {{"DEF", kDef}},
                     {RunwayEndLabel("15", "L", 1'000'000, 2'000'000), RunwayEndLabel("33", "R", 1'000'000, 2'000'000)},
                     "SID X RNW 15L HDG 045 UNTIL 3000 FIX DEF",
                     {{1'000'000, 2'000'000}, {1'000'000, 2'000'000}, kDef},
                     {"RNW", "15L", "DEF"}},
        GeometryCase{"UntilAltitude_AltitudeBeyondTheMap",
                     {{"PPP", kPrevious}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP TRK 090 UNTIL 999999999 FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_CourseLineMissesTheCircle",
                     {{"PPP", kPrevious}, {"F", {1'000'000, 3'000'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP TRK 090 UNTIL 5 FROM FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_Course000",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP TRK 000 UNTIL 15 FROM FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_Course180",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP TRK 180 UNTIL 15 FROM FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_Course360",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 360 UNTIL 15 FROM FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_Course540IsCourse180",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'100'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 540 UNTIL 15 FROM FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"UntilDistance_UnknownFix",
                     {{"PPP", kPrevious}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP TRK 060 UNTIL 5 FROM FIX NOPE FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"Intercept_ParallelCourses045_225",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'000'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 045 INTERCEPT w 225 w FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"Intercept_ParallelCourses090_270",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'000'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 090 INTERCEPT w 270 w FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"Intercept_ParallelCourses000_180",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'000'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 000 INTERCEPT w 180 w FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"Intercept_SameCourse",
                     {{"PPP", kPrevious}, {"F", {1'200'000, 2'000'000}}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 045 INTERCEPT w 405 w FIX F FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}},
        GeometryCase{"Intercept_UnknownFix",
                     {{"PPP", kPrevious}, {"DEF", kDef}},
                     {},
                     "SID X FIX PPP HDG 045 INTERCEPT w 135 w FIX NOPE FIX DEF",
                     {kPrevious, kDef},
                     {"PPP", "DEF"}}),
    testing::CaseName());

TEST(ComputedLeg, NorthSouthCourseThatMeetsAnotherStillIntercepts)
{
    // Course 000 against 090: the lines meet at (F.x, P.y) up to the
    // degree factor's rounding.
    const auto store = StoreWithFixes({{"PPP", kPrevious}, {"F", {1'200'000, 2'300'000}}});
    // In the NoPosition distance cases, courses 000, 180, 360 and 540 give no point; an intercept
    // along 000, as here, still gives one.
    const Translated t = Translate(*store, "SID X FIX PPP HDG 090 INTERCEPT w 000 w FIX F");
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_NEAR(t.points[1].x, 1'200'000, 1);
    EXPECT_NEAR(t.points[1].y, 2'000'000, 1);
}

// --- Capacities --------------------------------------------------------------

TEST(TranslationCapacity, StopsAtThirtyPoints)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}, {"DEF", kDef}});
    std::string line = "SID X";
    // The 40 legs alternate between ABC and DEF 5000. Only kProcedurePoints of them are kept, and
    // index 29, being odd, is a DEF leg with its altitude text.
    for (int i = 0; i < 40; ++i)
        line += i % 2 ? " FIX DEF 5000" : " FIX ABC";
    const Translated t = Translate(*store, line);
    ASSERT_EQ(t.points.size(), kProcedurePoints);
    EXPECT_EQ(t.texts[29], "DEF 5000 - -1000000 -1000000");
}

TEST(TranslationCapacity, RunwayReferenceNeedsRoomForBothEnds)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}, {"DEF", kDef}});
    std::string line = "SID X";
    // 29 fixes leave one slot, too few for a runway's two points, so the reference is skipped and
    // DEF takes the last slot at index 29.
    for (int i = 0; i < 29; ++i)
        line += " FIX ABC";
    line += " RNW 15L FIX DEF";
    const Translated t = Translate(*store, line, ParallelRunwayLabels());
    ASSERT_EQ(t.points.size(), kProcedurePoints);
    EXPECT_EQ(t.points[28], kAbc);
    EXPECT_EQ(t.points[29], kDef);
}

TEST(TranslationCapacity, LooksAtTheFirst110TokensOnly)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}});
    // With 108 fillers, FIX ABC sits at indexes 108 and 109 and is read. With 109 fillers the fix
    // name falls at index 110, past the first 110 tokens, and no point results.
    for (const std::size_t fillers : {std::size_t{108}, std::size_t{109}}) {
        Tokens tokens(fillers, "w");
        tokens.push_back("FIX");
        tokens.push_back("ABC");  // index 109 or 110; no end marker at all
        auto out = std::make_unique<LegTranslation>();
        store->TranslateLegs(tokens, {}, *out);
        EXPECT_EQ(PointsOf(out->points).size(), fillers == 108 ? 1u : 0u) << fillers;
    }
}

TEST(TranslationCapacity, PointsOfAnEarlierCallAreCleared)
{
    const auto store = StoreWithFixes({{"ABC", kAbc}, {"DEF", kDef}});
    auto out = std::make_unique<LegTranslation>();
    Tokens longLine = LineTokens("SID X FIX ABC FIX DEF FIX ABC");
    store->TranslateLegs(longLine, {}, *out);
    Tokens shortLine = LineTokens("SID Y FIX DEF");
    // The same LegTranslation serves both calls; the second, shorter line must leave only its own
    // point, and none of the first call's three points may remain.
    store->TranslateLegs(shortLine, {}, *out);
    EXPECT_EQ(PointsOf(out->points), (std::vector<GeoPoint>{kDef}));
}

}  // namespace
}  // namespace corvane
