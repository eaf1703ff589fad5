#include "ArrivalPage.h"

#include "AirportSearch.h"
#include "PageText.h"
#include "ProcedureSelection.h"
#include "TerminalFixes.h"
#include "navdata/AirportLookup.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {
namespace {

// Words 2 to 19 of a STAR entry are its runways, up to the first empty one.
constexpr std::size_t kFirstStarRunwayWord = 2;
constexpr std::size_t kLastStarRunwayWord = 19;

}  // namespace

ArrivalPage::ArrivalPage(PageContext context) : procedures(std::make_unique<ProcedureStore>()), ctx_(context) {}

void ArrivalPage::Activate() { icaoText = ctx_.doc.destinationId; }

void ArrivalPage::ForgetChoices()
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
    // The old airport's procedures would otherwise stay listed, selected
    // and named in the saved plan of the new one.
    approachList.Clear();
    approachTransitionList.Clear();
    starList.Clear();
    starTransitionList.Clear();
    approachText.clear();
    starText.clear();
    approachRunway.clear();
    doc.approachName.clear();
    doc.approachTransitionName.clear();
    doc.starName.clear();
    doc.starTransitionName.clear();
}

bool ArrivalPage::FindAirport()
{
    CCorvaneDoc& doc = ctx_.doc;

    ForgetChoices();
    if (!SearchAirport(ctx_, icaoText, AirportSide::Arrival, *procedures))
        return false;

    doc.destinationName = procedures->airportTitle.empty() ? icaoText : procedures->airportTitle;
    // An approach without runway stays in the list as an empty line, so
    // that list position k still names approaches[k].
    for (const Procedure& approach : ListedRecords(procedures->approaches))
        approachList.Add(std::string(EntryWord(approach.name, 0)));

    CopyTerminalFixes(*procedures, ctx_.plan);
    return true;
}

void ArrivalPage::ListStars(const std::string* lastFix)
{
    for (const Procedure& star : ListedRecords(procedures->stars)) {
        const std::string& entry = star.name;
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

    const auto text = SelectEntry(approachList, position);
    starList.Clear();
    approachTransitionList.Clear();
    starTransitionList.Clear();
    if (!text)
        return;
    approachText = *text;
    doc.approachName = approachText;
    // The list position names the table entry (the list is filled from the
    // table of the search that filled it).
    approachRunway = position < ProcedureStore::kApproachCapacity
                         ? std::string(EntryWord(procedures->approaches[position].name, 1))
                         : std::string();

    ListTransitions(ListedRecords(procedures->transitions), approachText, approachTransitionList);
    ListStars(nullptr);

    doc.approachLegs = {};
    ShowProcedure(procedures->approaches, approachText, NameMatch::FirstWord, ctx_.plan.approachPath,
                  doc.approachLegs);

    ctx_.plan.showApproachPath = 1;
    ctx_.plan.showStarPath = 0;
    ctx_.plan.showApproachTransitionPath = 0;
    ctx_.plan.showStarTransitionPath = 0;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectApproachTransition(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    const auto text = SelectEntry(approachTransitionList, position);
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
    ShowTransition(*procedures, fullName, FirstPoint(ctx_.plan.approachPath), Joint::AfterPoints,
                   ctx_.plan.approachTransitionPath, doc.approachTransitionLegs);

    ctx_.plan.showStarPath = 0;
    ctx_.plan.showStarTransitionPath = 0;
    ctx_.plan.showApproachTransitionPath = 1;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectStar(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    const auto text = SelectEntry(starList, position);
    if (!text)
        return;
    starText = *text;
    doc.starName = starText;

    starTransitionList.Clear();
    ListTransitions(ListedRecords(procedures->transitions), starText, starTransitionList);

    ShowProcedure(procedures->stars, starText, NameMatch::FirstWord, ctx_.plan.starPath, doc.starLegs);

    ctx_.plan.showStarTransitionPath = 0;
    ctx_.plan.showStarPath = 1;
    ctx_.services.RequestRedraw();
}

void ArrivalPage::SelectStarTransition(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    const auto text = SelectEntry(starTransitionList, position);
    if (!text)
        return;
    doc.starTransitionName = *text;
    const std::string fullName = starText + " " + *text;

    // The first STAR point joins the transition to the STAR.
    ShowTransition(*procedures, fullName, FirstPoint(ctx_.plan.starPath), Joint::AfterPoints,
                   ctx_.plan.starTransitionPath, doc.starTransitionLegs);

    ctx_.plan.showStarTransitionPath = 1;
    ctx_.services.RequestRedraw();
}

}  // namespace corvane
