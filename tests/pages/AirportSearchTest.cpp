// What the departure and the arrival page do alike when the pilot searches
// an airport ("찾기") or comes back to the page: one table, one row per
// page.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <memory>

#include "PageFixture.h"
#include "SampleAirports.h"
#include "navdata/Cp949.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

using testing::PageWorld;

// A page as the search tests drive it: the departure and the arrival page
// behind one face.
class SearchPage {
public:
    virtual ~SearchPage() = default;
    virtual std::string& IcaoText() = 0;
    virtual bool FindAirport() = 0;
    virtual void Activate() = 0;
    // The list a found airport fills: runways, or approaches.
    virtual const PageList& FirstList() const = 0;
};

template <typename Page, PageList Page::*kFirstList>
class SearchPageOf : public SearchPage {
public:
    explicit SearchPageOf(PageContext context) : page_(context) {}
    std::string& IcaoText() override { return page_.icaoText; }
    bool FindAirport() override { return page_.FindAirport(); }
    void Activate() override { page_.Activate(); }
    const PageList& FirstList() const override { return page_.*kFirstList; }

private:
    Page page_;
};

// One page's side of the plan, and the world it is searched in.
struct Side {
    const char* name;
    void (*prepare)(PageWorld&);
    std::unique_ptr<SearchPage> (*make)(PageContext);
    const char* typed;  // the code as typed, lower case
    const char* code;
    GeoPoint position;
    const char* title;               // the airport name of its procedure file
    const char* departurePosition;   // as the search leaves it
    const char* withoutProcedures;   // an airport of the world without a procedure file
    std::string CCorvaneDoc::*docCode;
    GeoPoint CCorvaneDoc::*docPosition;
    std::string CCorvaneDoc::*docName;
    std::string PlanPaths::*shownCode;
    int32_t PlanPaths::*shown;
    int32_t PlanPaths::*otherShown;
};

template <typename Page, PageList Page::*kFirstList>
std::unique_ptr<SearchPage> Make(PageContext context)
{
    return std::make_unique<SearchPageOf<Page, kFirstList>>(context);
}

const Side kSides[] = {
    {"Departure", &testing::AddIncheon, &Make<DeparturePage, &DeparturePage::runwayList>, "rksi", "RKSI",
     testing::kIncheon, "Test Incheon",
     "33",  // the first runway of the file, not of the sorted list
     "RKSS", &CCorvaneDoc::departureId, &CCorvaneDoc::departurePoint, &CCorvaneDoc::departureName,
     &PlanPaths::departureIcao, &PlanPaths::departureGeometryShown, &PlanPaths::arrivalGeometryShown},
    {"Arrival", &testing::AddGimhae, &Make<ArrivalPage, &ArrivalPage::approachList>, "rkpk", "RKPK",
     testing::kGimhae,
     "Test Gimhae",  // ")" is dropped from the title
     "",             // only the departure sets it
     "RKPC", &CCorvaneDoc::destinationId, &CCorvaneDoc::destinationPoint, &CCorvaneDoc::destinationName,
     &PlanPaths::arrivalIcao, &PlanPaths::arrivalGeometryShown, &PlanPaths::departureGeometryShown},
};

class AirportSearch : public ::testing::TestWithParam<Side> {
protected:
    AirportSearch() { GetParam().prepare(world); }

    PageWorld world;
    std::unique_ptr<SearchPage> page = GetParam().make(world.Context());
};

TEST_P(AirportSearch, LowerCaseCodeFindsTheAirportCentresTheMapAndShowsItsRunways)
{
    const Side& s = GetParam();
    page->IcaoText() = s.typed;
    ASSERT_TRUE(page->FindAirport());
    EXPECT_EQ(page->IcaoText(), s.code);
    EXPECT_EQ(world.doc.*s.docCode, s.code);
    EXPECT_EQ(world.doc.*s.docPosition, s.position);
    EXPECT_EQ(world.view->view.panX, -s.position.x);
    EXPECT_EQ(world.view->view.panY, -s.position.y);
    EXPECT_EQ(world.view->view.zoom, 64);
    EXPECT_EQ(world.view->plan.*s.shownCode, s.code);
    EXPECT_EQ(world.view->plan.*s.shown, 1);
    EXPECT_EQ(world.view->plan.*s.otherShown, 0);
    EXPECT_GE(world.services.redrawRequests, 1);
    EXPECT_TRUE(world.services.messages.empty());
    EXPECT_EQ(world.doc.*s.docName, s.title);
    EXPECT_EQ(world.doc.departurePosition, s.departurePosition);
    EXPECT_FALSE(page->FirstList().Empty());
}

// A code that was not found became the plan's airport: the save proposed
// it in the file name and wrote it. The page keeps the code as typed for
// the pilot to mend; the document has no airport on that side.
TEST_P(AirportSearch, UnknownCodeShowsTheMessageAndLeavesThePlanWithoutThatAirport)
{
    const Side& s = GetParam();
    page->IcaoText() = "zzzz";
    EXPECT_FALSE(page->FindAirport());
    ASSERT_EQ(world.services.messages.size(), 1u);
    EXPECT_EQ(world.services.messages[0], Utf8ToCp949(ui::kNoMatchingAirport));
    EXPECT_EQ(page->IcaoText(), "ZZZZ");
    EXPECT_EQ(world.doc.*s.docCode, "");
    EXPECT_EQ(world.view->plan.*s.shown, 0);
}

TEST_P(AirportSearch, MissingProcedureFileIsReportedAndTheCodeNamesTheAirport)
{
    const Side& s = GetParam();
    page->IcaoText() = s.withoutProcedures;
    ASSERT_TRUE(page->FindAirport());
    ASSERT_EQ(world.services.messages.size(), 1u);
    EXPECT_EQ(world.services.messages[0],
              std::string(s.withoutProcedures) + Utf8ToCp949(ui::kProcedureFileMissingSuffix));
    EXPECT_TRUE(page->FirstList().Empty());
    EXPECT_EQ(world.doc.departurePosition, "");
    EXPECT_EQ(world.doc.*s.docName, s.withoutProcedures);
    EXPECT_EQ(world.view->plan.terminalFixNames[0], "end");
}

TEST_P(AirportSearch, ActivationTakesTheCodeFromTheDocument)
{
    world.doc.*GetParam().docCode = "RKPC";
    page->Activate();
    EXPECT_EQ(page->IcaoText(), "RKPC");
}

INSTANTIATE_TEST_SUITE_P(Pages, AirportSearch, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<Side>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane
