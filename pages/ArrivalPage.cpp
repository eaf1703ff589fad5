#include "ArrivalPage.h"

#include "PageText.h"
#include "TerminalFixes.h"
#include "navdata/AirportLookup.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"

namespace corvane {
namespace {

// Words 2 to 19 of a STAR entry are its runways, up to the first empty one.
constexpr std::size_t kFirstStarRunwayWord = 2;
constexpr std::size_t kLastStarRunwayWord = 19;

}  // namespace

ArrivalPage::ArrivalPage(PageContext context) : procedures(std::make_unique<ProcedureStore>()), ctx_(context) {}

void ArrivalPage::Activate() { icaoText = ctx_.doc.destinationId; }

bool ArrivalPage::FindAirport()
{
    CCorvaneDoc& doc = ctx_.doc;

    ctx_.plan.approachPath = {};
    ctx_.plan.starPath = {};
    ctx_.plan.approachTransitionPath = {};
    ctx_.plan.starTransitionPath = {};
    doc.approachLegs = {};
    doc.approachTransitionLegs = {};
    doc.starLegs = {};
    doc.starTransitionLegs = {};

    UpperCaseAscii(icaoText);
    doc.destinationId = icaoText;
    approachList.Clear();  // the other three lists keep their entries

    const auto index = FindAirportIndex(ctx_.database, icaoText);
    if (!index) {
        ctx_.services.ShowMessage(Utf8ToCp949(ui::kNoMatchingAirport));
        return false;
    }

    const GeoPoint p = ctx_.database.airportPositions[*index];
    doc.destinationPoint = p;
    ctx_.view.panX = -p.x;
    ctx_.view.panY = -p.y;
    ctx_.view.zoom = 64;
    ctx_.plan.arrivalIcao = icaoText;

    LookUpAirport(ctx_.database, ctx_.plan, icaoText, AirportSide::Arrival, ctx_.services);
    procedures->LoadProcedureFile(icaoText, ctx_.database, ctx_.plan, ctx_.services);

    doc.destinationName = procedures->airportTitle.empty() ? icaoText : procedures->airportTitle;
    // An approach without runway stays in the list as an empty line, so
    // that list position k still names approachNames[k].
    const std::size_t approaches = ListedEntryCount(procedures->approachNames, ProcedureStore::kApproachCapacity);
    for (std::size_t k = 0; k < approaches; ++k)
        approachList.Add(std::string(EntryWord(procedures->approachNames[k], 0)));

    CopyTerminalFixes(*procedures, ctx_.plan);
    return true;
}

void ArrivalPage::ListTransitions(const std::string& procedure, PageList& list) const
{
    const std::size_t count = ListedEntryCount(procedures->transitionNames, ProcedureStore::kTransitionCapacity);
    for (std::size_t t = 0; t < count; ++t)
        if (EntryWord(procedures->transitionNames[t], 0) == procedure)
            list.Add(std::string(EntryWord(procedures->transitionNames[t], 1)));
}

void ArrivalPage::CopyTransitionThenJoin(const std::string& fullName, GeoPoint join, PlanPaths::Path& path,
                                         ProcedureStore::LegLines& legs) const
{
    path = {};
    const auto t = FindTransition(*procedures, fullName);
    if (!t)
        return;
    const std::size_t j =
        CopyProcedurePoints(procedures->transitionPoints[*t], procedures->transitionLegLines[*t], path, legs);
    if (j < kProcedurePoints)
        path[j] = join;
}

void ArrivalPage::ListStars(const std::string* lastFix)
{
    const std::size_t count = ListedEntryCount(procedures->starNames, ProcedureStore::kStarCapacity);
    for (std::size_t s = 0; s < count; ++s) {
        const std::string& entry = procedures->starNames[s];
        if (lastFix && EntryWord(entry, 1) != *lastFix)
            continue;
        for (std::size_t w = kFirstStarRunwayWord; w <= kLastStarRunwayWord; ++w) {
            const std::string_view runway = EntryWord(entry, w);
            if (runway.empty())
                break;
            // A STAR that names the runway twice is listed twice.
            if (runway == approachRunway)
                starList.Add(std::string(EntryWord(entry, 0)));
        }
    }
}

void ArrivalPage::SelectApproach(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    approachList.Select(position);
    starList.Clear();
    approachTransitionList.Clear();
    starTransitionList.Clear();
    const auto text = approachList.SelectedText();
    if (!text)
        return;
    approachText = *text;
    doc.approachName = approachText;
    // The list position names the table entry (the list is filled from the
    // table of the search that filled it).
    approachRunway = position < ProcedureStore::kApproachCapacity
                         ? std::string(EntryWord(procedures->approachNames[position], 1))
                         : std::string();

    ListTransitions(approachText, approachTransitionList);
    ListStars(nullptr);

    ctx_.plan.approachPath = {};
    doc.approachLegs = {};
    for (std::size_t a = 0; a < ProcedureStore::kApproachCapacity; ++a) {
        if (EntryWord(procedures->approachNames[a], 0) != approachText)
            continue;
        CopyProcedurePoints(procedures->approachPoints[a], procedures->approachLegLines[a], ctx_.plan.approachPath,
                            doc.approachLegs);
        break;
    }

    ctx_.plan.showApproachPath = 1;
    ctx_.plan.showStarPath = 0;
    ctx_.plan.showApproachTransitionPath = 0;
    ctx_.plan.showStarTransitionPath = 0;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectApproachTransition(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    approachTransitionList.Select(position);
    const auto text = approachTransitionList.SelectedText();
    if (!text)
        return;
    const std::string transition = *text;
    doc.approachTransitionName = transition;
    const std::string fullName = approachText + " " + transition;

    starList.Clear();
    starTransitionList.Clear();
    // An approach transition is named after the fix where it begins: list
    // the STARs of the runway that end there.
    ListStars(&transition);

    // The first approach point joins the transition to the approach.
    CopyTransitionThenJoin(fullName, ctx_.plan.approachPath[0], ctx_.plan.approachTransitionPath, doc.approachTransitionLegs);

    ctx_.plan.showStarPath = 0;
    ctx_.plan.showStarTransitionPath = 0;
    ctx_.plan.showApproachTransitionPath = 1;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectStar(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    starList.Select(position);
    const auto text = starList.SelectedText();
    if (!text)
        return;
    starText = *text;
    doc.starName = starText;

    starTransitionList.Clear();
    ListTransitions(starText, starTransitionList);

    ctx_.plan.starPath = {};
    for (std::size_t s = 0; s < ProcedureStore::kStarCapacity; ++s) {
        if (EntryWord(procedures->starNames[s], 0) != starText)
            continue;
        CopyProcedurePoints(procedures->starPoints[s], procedures->starLegLines[s], ctx_.plan.starPath, doc.starLegs);
        break;
    }

    ctx_.plan.showStarTransitionPath = 0;
    ctx_.plan.showStarPath = 1;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectStarTransition(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    starTransitionList.Select(position);
    const auto text = starTransitionList.SelectedText();
    if (!text)
        return;
    doc.starTransitionName = *text;
    const std::string fullName = starText + " " + *text;

    // The first STAR point joins the transition to the STAR.
    CopyTransitionThenJoin(fullName, ctx_.plan.starPath[0], ctx_.plan.starTransitionPath, doc.starTransitionLegs);

    ctx_.plan.showStarTransitionPath = 1;
    ctx_.services.RequestRedraw();
}

}  // namespace corvane
