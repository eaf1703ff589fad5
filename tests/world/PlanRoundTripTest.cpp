#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <utility>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "SampleWorld.h"
#include "export/PlanFormats.h"
#include "pages/PlanOpening.h"

namespace corvane::world_test {
namespace {

// The README's plans over the sample world, chosen on the pages, saved,
// read back, chosen again and saved again: the same bytes, in every format.
struct RoundTrip {
    std::string name;
    PlanFormatId format;
    PlanChoices choices;
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class PlanRoundTrip : public SampleWorld, public ::testing::WithParamInterface<RoundTrip> {
protected:
    void RunRoundTrip();

    std::string Save(const PlanChoices& choices, const PlanFormat& format, std::vector<std::string>& unmatched)
    {
        store->plan = PlanPaths{};
        CCorvaneDoc doc;
        doc.exportFormat = format.name;
        doc.fileExtension = format.requiredExtension.empty() ? "RTE" : std::string(format.requiredExtension);
        DeparturePage departure{PageContextOf(*store, doc, *services)};
        ArrivalPage arrival{PageContextOf(*store, doc, *services)};
        RoutePage route{PageContextOf(*store, doc, *services)};
        unmatched = ApplyPlanChoices(choices, departure, arrival, route);
        return format.writer(doc, store->database, store->plan);
    }
};

PlanChoices Readme(const char* dep, const char* rwy, const char* sid, const char* sidTrans, const char* route,
                   const char* arr, const char* app, const char* appTrans, const char* star, const char* starTrans)
{
    PlanChoices c;
    c.departureId = dep;
    c.departureRunway = rwy;
    c.sid = sid;
    c.sidTransition = sidTrans;
    c.routeText = route;
    c.destinationId = arr;
    c.approach = app;
    c.approachTransition = appTrans;
    c.star = star;
    c.starTransition = starTrans;
    return c;
}

// Every plan saved in every format given, named "<plan>_<format>".
std::vector<RoundTrip> Across(std::initializer_list<std::pair<const char*, const PlanChoices*>> plans,
                              std::initializer_list<PlanFormatId> formats)
{
    const auto shortName = [](PlanFormatId id) -> const char* {
        switch (id) {
        case PlanFormatId::Pmdg747Route: return "747";
        case PlanFormatId::Pmdg737Route: return "737";
        case PlanFormatId::FsxPlan: return "FSX";
        case PlanFormatId::Fs9Plan: return "FS9";
        case PlanFormatId::XPlaneFms: return "XPlane";
        case PlanFormatId::MsfsPlan: return "Msfs";
        case PlanFormatId::FlightGearRoute: return "FlightGear";
        }
        return "?";
    };
    std::vector<RoundTrip> cases;
    for (const auto& [name, choices] : plans)
        for (const PlanFormatId format : formats)
            cases.push_back({std::string(name) + "_" + shortName(format), format, *choices});
    return cases;
}

constexpr std::initializer_list<PlanFormatId> kEveryFormat = {
    PlanFormatId::Pmdg747Route, PlanFormatId::Pmdg737Route, PlanFormatId::FsxPlan,        PlanFormatId::Fs9Plan,
    PlanFormatId::XPlaneFms,    PlanFormatId::MsfsPlan,     PlanFormatId::FlightGearRoute};

void PlanRoundTrip::RunRoundTrip()
{
    const RoundTrip& c = GetParam();
    const PlanFormat& format = PlanFormatOf(c.format);
    std::vector<std::string> unmatched;
    const std::string first = Save(c.choices, format, unmatched);
    ASSERT_TRUE(unmatched.empty()) << unmatched.front();

    PlanReadResult read = format.reader(first);
    ASSERT_TRUE(std::holds_alternative<PlanChoices>(read)) << std::get<PlanReadError>(read).reason;
    const std::string second = Save(std::get<PlanChoices>(read), format, unmatched);
    EXPECT_TRUE(unmatched.empty()) << unmatched.front();
    EXPECT_EQ(second, first);
}

TEST_P(PlanRoundTrip, OpenOfSaveSavesTheSameBytes) { RunRoundTrip(); }

const PlanChoices kRksiRjtt = Readme("RKSI", "15L", "OLMIK1S", "KAMSO", "KAMSO Y711 SAKUN Y722 HAMAZ", "RJTT",
                                     "ILS34L", "UMIBE", "KAIRI1A", "HAMAZ");
const PlanChoices kRjbbRksi = Readme("RJBB", "24L", "SHIRO1", "ONOMI", "ONOMI Y722 SAKUN Y711 DOTRA", "RKSI",
                                     "ILS33R", "SAPAL", "GOMTA1A", "DOTRA");
const PlanChoices kRjttRjbb =
    Readme("RJTT", "16R", "SAGMI1", "TSUGO", "TSUGO Y722 NARUK", "RJBB", "ILS24R", "SENBA", "IGAKO1A", "NARUK");
// Odd plans: no procedures, only a route; only the airports.
const PlanChoices kOnlyRoute = Readme("RKSI", "", "", "", "KAMSO Y711 SAKUN", "RJTT", "", "", "", "");
const PlanChoices kOnlyAirports = Readme("RJBB", "", "", "", "", "RKSI", "", "", "", "");
// Direct legs between the route's fixes, one of them a VOR off the airways.
const PlanChoices kDirectLegs = Readme("RKSI", "", "", "", "KAMSO DCT SAKUN Y722 HAMAZ", "RJTT", "", "", "", "");

// The simulators' plans: FSX names no transitions, FS9 neither procedures
// nor airways; they are found again by name and by the points listed. The
// other simulators' plans name the procedures (MSFS by the points that
// carry them), so every plan comes back whole.
INSTANTIATE_TEST_SUITE_P(
    Readme, PlanRoundTrip,
    ::testing::ValuesIn(Across({{"RKSI_RJTT", &kRksiRjtt},
                                {"RJBB_RKSI", &kRjbbRksi},
                                {"RJTT_RJBB", &kRjttRjbb},
                                {"OnlyRoute", &kOnlyRoute},
                                {"OnlyAirports", &kOnlyAirports},
                                {"DirectLegs", &kDirectLegs}},
                               kEveryFormat)),
    [](const auto& test) { return std::string(test.param.name); });

// Airports the sample world lacks, added for the odd plans: one with a
// Korean name in its procedure file, one in the southern and western
// hemispheres.
class OddPlanRoundTrip : public PlanRoundTrip {
protected:
    static constexpr std::size_t kFirstFree = kAirports;

    void SetUp() override
    {
        PlanRoundTrip::SetUp();
        auto& db = store->database;
        db.airportIcaos[kFirstFree] = "SCEL";
        db.airportPositions[kFirstFree] = GeoPoint{-70'785'803, -33'392'975};
        db.airportIcaos[kFirstFree + 1] = "RKSM";
        db.airportPositions[kFirstFree + 1] = GeoPoint{127'114'722, 37'445'833};
        // "서울공항" in the legacy code page, as the procedure file's title.
        std::ofstream(world->path() / "SIDSTARS" / "RKSM.txt", std::ios::binary)
            << "// RKSM \xBC\xAD\xBF\xEF\xB0\xF8\xC7\xD7\r\nFIXES\r\nENDFIXES\r\n";
    }

    void TearDown() override
    {
        auto& db = store->database;
        for (std::size_t k : {kFirstFree, kFirstFree + 1}) {
            db.airportIcaos[k].clear();
            db.airportPositions[k] = GeoPoint{};
        }
        fs::remove(world->path() / "SIDSTARS" / "RKSM.txt");
    }
};

TEST_P(OddPlanRoundTrip, OpenOfSaveSavesTheSameBytes) { RunRoundTrip(); }

const PlanChoices kKoreanName = Readme("RKSM", "", "", "", "", "RKSI", "", "", "", "");
const PlanChoices kSouthWest = Readme("SCEL", "", "", "", "", "RKSM", "", "", "", "");

INSTANTIATE_TEST_SUITE_P(
    Odd, OddPlanRoundTrip,
    ::testing::ValuesIn(Across({{"KoreanName", &kKoreanName}, {"SouthWest", &kSouthWest}}, kEveryFormat)),
    [](const auto& test) { return std::string(test.param.name); });

// What the simulators' plans give in their own terms is matched to what
// the procedure files offer: an approach by kind, runway and suffix, a
// transition only suggested by a point where it is offered, silently
// otherwise.
class OpeningSimulatorNames : public SampleWorld {};

TEST_F(OpeningSimulatorNames, ApproachByKindAndRunwayAndTransitionsWhereOffered)
{
    struct Case {
        const char* approach;
        const char* guessedApproachTransition;
        const char* chosenApproach;      // in the document afterwards
        const char* chosenTransition;
        std::size_t unmatched;
    };
    const Case cases[] = {
        {"I34L", "UMIBE", "ILS34L", "UMIBE", 0},
        {"R22", "NOGIK", "RNAV22", "NOGIK", 0},
        {"RNV23", "CF23", "RNAV23", "", 0},
        {"ILS34R", "", "ILS34R", "", 0},
        {"ILS16", "UMIBE", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        store->plan = PlanPaths{};
        CCorvaneDoc doc;
        DeparturePage departure{PageContextOf(*store, doc, *services)};
        ArrivalPage arrival{PageContextOf(*store, doc, *services)};
        RoutePage route{PageContextOf(*store, doc, *services)};
        PlanChoices choices;
        choices.departureId = "RKSI";
        choices.destinationId = "RJTT";
        choices.approach = c.approach;
        choices.guessedTransitions.approach = c.guessedApproachTransition;
        const std::vector<std::string> unmatched = ApplyPlanChoices(choices, departure, arrival, route);
        EXPECT_EQ(unmatched.size(), c.unmatched);
        EXPECT_EQ(doc.approachName, c.chosenApproach);
        EXPECT_EQ(doc.approachTransitionName, c.chosenTransition);
    }
}

// The sample world moved south of the equator: every latitude of the
// navigation data and the procedure files negated, so that the files carry
// southern positions (minus signs, "S") through the same plans.
void MirrorLatitudes(const fs::path& copy)
{
    const auto rewrite = [&](const fs::path& file, const std::regex& pattern, const char* replacement) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << std::regex_replace(text.str(), pattern, replacement);
    };
    // "RKSI 37.469075 126.450517"; in the fixed columns of runways and
    // navaids the latitude's leading blank takes the sign.
    const std::regex latitude(R"( (\d{2}\.\d{6}) (\d{3}\.\d{6}))");
    for (const char* file : {"airports.dat", "wpNavRTE.txt"})
        rewrite(copy / "NavData" / file, latitude, " -$1 $2");
    for (const char* file : {"wpNavAPT.txt", "wpNavAID.txt"})
        rewrite(copy / "NavData" / file, latitude, "-$1 $2");
    for (const auto& entry : fs::directory_iterator(copy / "SIDSTARS"))
        rewrite(entry.path(), std::regex("LATLON N "), "LATLON S ");
}

class SouthernRoundTrip : public PlanRoundTrip {
protected:
    static void SetUpTestSuite() { SetUpWorld(&MirrorLatitudes); }
};

TEST_P(SouthernRoundTrip, OpenOfSaveSavesTheSameBytes)
{
    // The world really is south: the departure lies below the equator.
    ASSERT_LT(store->database.airportPositions[AirportIndex(GetParam().choices.departureId)].y, 0);
    RunRoundTrip();
}

INSTANTIATE_TEST_SUITE_P(
    South, SouthernRoundTrip,
    ::testing::Values(RoundTrip{"RKSI_RJTT_747", PlanFormatId::Pmdg747Route, kRksiRjtt},
                      RoundTrip{"OnlyRoute_FSX", PlanFormatId::FsxPlan, kOnlyRoute},
                      RoundTrip{"RKSI_RJTT_XPlane", PlanFormatId::XPlaneFms, kRksiRjtt},
                      RoundTrip{"RKSI_RJTT_Msfs", PlanFormatId::MsfsPlan, kRksiRjtt},
                      RoundTrip{"RJBB_RKSI_Msfs", PlanFormatId::MsfsPlan, kRjbbRksi},
                      RoundTrip{"RKSI_RJTT_FlightGear", PlanFormatId::FlightGearRoute, kRksiRjtt},
                      RoundTrip{"OnlyAirports_Msfs", PlanFormatId::MsfsPlan, kOnlyAirports}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace corvane::world_test
