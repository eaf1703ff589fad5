/*
 * Makes a flight plan by calling the departure, arrival and route pages' handlers in the order a
 * pilot uses them. Each page is activated, and its airport or route text is set and confirmed.
 * Then every wanted choice is looked up in the page's list and selected by position through the
 * page's own Select method. An airport that is not found ends with kExitFailed; a choice the list
 * lacks ends with kExitUsage, after Choose has written what the list offers.
 */
#include "ShowcasePlan.h"

#include <functional>

#include "navdata/Cp949.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/RoutePage.h"

namespace corvane::showcase {
namespace {

// Clicks the list entry with the wanted text, or says what the list offers.
bool Choose(const std::string& wanted, const PageList& list, const std::string& what,
            const std::function<void(std::size_t)>& select, std::ostream& err)
{
    // An empty wanted text leaves the choice unmade and counts as success, so the remaining
    // choices are still tried.
    if (wanted.empty())
        return true;
    if (const auto position = list.Find(wanted)) {
        select(*position);
        return true;
    }
    err << "corvane-showcase: " << what << " does not offer \"" << Cp949ToUtf8(wanted) << "\"; it offers:";
    if (list.Empty())
        err << " nothing";
    // The entries are in the legacy code page and are converted for the message; an empty entry is
    // printed as "" so it stays visible in the space-separated list.
    for (const std::string& item : list.Items())
        err << ' ' << (item.empty() ? std::string("\"\"") : Cp949ToUtf8(item));
    err << '\n';
    return false;
}

}  // namespace

int MakePlan(const PlanChoices& choices, PageContext context, std::ostream& err)
{
    // The sheet's pages live as long as the sheet; here as long as the plan
    // is made. What they put into the view and the document stays.
    DeparturePage departure(context);
    ArrivalPage arrival(context);
    RoutePage route(context);

    departure.Activate();
    departure.icaoText = choices.departure;
    if (!departure.FindAirport())
        return kExitFailed;
    // The airport name used in messages is read from the document after FindAirport, not from the
    // typed text.
    const std::string dep = Cp949ToUtf8(context.doc.departureId);
    // The || chain stops at the first choice that is not offered, so later lists are neither
    // searched nor reported.
    if (!Choose(choices.runway, departure.runwayList, "the runway list of " + dep,
                [&](std::size_t i) { departure.SelectRunway(i); }, err) ||
        !Choose(choices.sid, departure.sidList, "the SID list of " + dep,
                [&](std::size_t i) { departure.SelectSid(i); }, err) ||
        !Choose(choices.sidTransition, departure.transitionList, "the SID transition list of " + dep,
                [&](std::size_t i) { departure.SelectTransition(i); }, err))
        return kExitUsage;

    arrival.Activate();
    arrival.icaoText = choices.arrival;
    if (!arrival.FindAirport())
        return kExitFailed;
    const std::string arr = Cp949ToUtf8(context.doc.destinationId);
    if (!Choose(choices.approach, arrival.approachList, "the approach list of " + arr,
                [&](std::size_t i) { arrival.SelectApproach(i); }, err) ||
        !Choose(choices.approachTransition, arrival.approachTransitionList, "the approach transition list of " + arr,
                [&](std::size_t i) { arrival.SelectApproachTransition(i); }, err) ||
        !Choose(choices.star, arrival.starList, "the STAR list of " + arr,
                [&](std::size_t i) { arrival.SelectStar(i); }, err) ||
        !Choose(choices.starTransition, arrival.starTransitionList, "the STAR transition list of " + arr,
                [&](std::size_t i) { arrival.SelectStarTransition(i); }, err))
        return kExitUsage;

    route.Activate();
    if (!choices.route.empty()) {
        route.routeText = choices.route;
        route.Confirm();
        // Segments that add no point are only reported; the plan is still made and the status
        // stays kExitSuccess.
        for (const std::string& segment : route.lastExpansion.segmentsNotFound)
            err << "corvane-showcase: route segment \"" << Cp949ToUtf8(segment)
                << "\" adds no point: the fix is not on that airway\n";
    }
    return kExitSuccess;
}

}  // namespace corvane::showcase
