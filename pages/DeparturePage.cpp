#include "DeparturePage.h"

#include "AirportSearch.h"
#include "PageText.h"
#include "ProcedureSelection.h"
#include "TerminalFixes.h"
#include "navdata/AirportLookup.h"
#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {

DeparturePage::DeparturePage(PageContext context)
    : procedures(std::make_unique<ProcedureStore>()), ctx_(context)
{
}

void DeparturePage::Activate() { icaoText = ctx_.doc.departureId; }

void DeparturePage::ForgetChoices()
{
    CCorvaneDoc& doc = ctx_.doc;
    ctx_.plan.sidPath = {};
    ctx_.plan.sidTransitionPath = {};
    doc.sidLegs = {};
    doc.sidTransitionLegs = {};
    // A SID or transition of the old airport would otherwise stay listed,
    // selectable and named in the saved plan of the new one.
    runwayList.Clear();
    sidList.Clear();
    transitionList.Clear();
    selectedSidText.clear();
    doc.departureRunway.clear();
    doc.sidName.clear();
    doc.sidTransitionName.clear();
}

bool DeparturePage::FindAirport()
{
    CCorvaneDoc& doc = ctx_.doc;

    ForgetChoices();
    if (!SearchAirport(ctx_, icaoText, AirportSide::Departure, *procedures))
        return false;

    const std::size_t runways = ListedEntryCount(procedures->runwayNames, ProcedureStore::kRunwayCapacity);
    doc.departurePosition = runways > 0 ? procedures->runwayNames[0] : std::string();
    doc.departureName = procedures->airportTitle.empty() ? icaoText : procedures->airportTitle;
    for (std::size_t b = 0; b < runways; ++b)
        runwayList.Add(procedures->runwayNames[b]);

    CopyTerminalFixes(*procedures, ctx_.plan);
    return true;
}

std::optional<std::size_t> DeparturePage::SelectedRunwayBlock() const
{
    const auto text = runwayList.SelectedText();
    if (!text)
        return std::nullopt;
    const std::size_t runways = ListedEntryCount(procedures->runwayNames, ProcedureStore::kRunwayCapacity);
    for (std::size_t b = 0; b < runways; ++b)
        if (procedures->runwayNames[b] == *text)
            return b;
    return std::nullopt;
}

void DeparturePage::SelectRunway(std::size_t position)
{
    const auto text = SelectEntry(runwayList, position);
    sidList.Clear();
    transitionList.Clear();
    if (!text)
        return;
    ctx_.doc.departureRunway = *text;
    const auto block = SelectedRunwayBlock();
    if (!block)
        return;
    for (const Procedure& sid : procedures->RunwaySids(*block))
        if (!sid.name.empty())
            sidList.Add(sid.name);
}

void DeparturePage::SelectSid(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    const auto text = SelectEntry(sidList, position);
    transitionList.Clear();
    if (!text)
        return;
    selectedSidText = *text;
    doc.sidName = selectedSidText;

    // Every entry of the table: its end marker does not stop this scan.
    ListTransitions(procedures->transitions, selectedSidText, transitionList);

    ctx_.plan.sidPath = {};
    doc.sidLegs = {};
    // With no runway selected (the SID list outlives a new search) or a
    // name the block no longer holds there is no entry: nothing is copied.
    if (const auto block = SelectedRunwayBlock())
        ShowProcedure(procedures->RunwaySids(*block), selectedSidText, NameMatch::Whole, ctx_.plan.sidPath,
                      doc.sidLegs);

    ctx_.plan.showSidPath = 1;
    ctx_.plan.showSidTransitionPath = 0;
    ctx_.services.RequestRedraw();
}

void DeparturePage::SelectTransition(std::size_t position)
{
    CCorvaneDoc& doc = ctx_.doc;

    const auto text = SelectEntry(transitionList, position);
    if (!text)
        return;
    doc.sidTransitionName = *text;
    const std::string fullName = selectedSidText + " " + *text;

    doc.sidTransitionLegs = {};
    // The last SID point joins the transition to the SID; without a SID on
    // the map (or with a full one) slot 0 stays empty and the transition is
    // not drawn.
    const std::size_t k = PathLength(ctx_.plan.sidPath);
    const std::optional<GeoPoint> lastSidPoint =
        k > 0 && k < kProcedurePoints ? std::optional<GeoPoint>(ctx_.plan.sidPath[k - 1]) : std::nullopt;
    ShowTransition(*procedures, fullName, lastSidPoint, Joint::First, ctx_.plan.sidTransitionPath,
                   doc.sidTransitionLegs);

    ctx_.plan.showSidTransitionPath = 1;
    ctx_.services.RequestRedraw();
}

}  // namespace corvane
