#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "PageContext.h"
#include "PageList.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

// The arrival page's logic ("도착공항"), the departure page's twin chosen
// backwards from the runway: approach, approach transition, STAR, STAR
// transition. None of its lists is sorted; the approach list's position k
// names approaches[k].
class ArrivalPage {
public:
    explicit ArrivalPage(PageContext context);

    PageList approachList{PageList::Order::Insertion};
    std::string icaoText;
    // The arrival airport's procedures; about 1.5 MB, hence on the heap.
    std::unique_ptr<ProcedureStore> procedures;
    std::string approachText;
    std::string starText;
    std::string approachRunway;
    PageList starList{PageList::Order::Insertion};
    PageList approachTransitionList{PageList::Order::Insertion};
    PageList starTransitionList{PageList::Order::Insertion};

    // Page activated: the ICAO text comes from the document.
    void Activate();

    // "찾기" (or Enter): forgets the previous airport's choices and finds the
    // airport. False when the airport table does not hold the code: the
    // message has then been shown and the document has no arrival airport.
    bool FindAirport();

    // Leaves nothing of the previous airport's choices: the four lists and
    // their selections, the four paths, and the document's approach, STAR
    // and transitions with their legs. FindAirport starts with it; the
    // widget calls it first, to show the emptied lists before any message
    // of the search.
    void ForgetChoices();

    void SelectApproach(std::size_t position);
    void SelectApproachTransition(std::size_t position);
    void SelectStar(std::size_t position);
    void SelectStarTransition(std::size_t position);

private:
    // Adds word 0 of every STAR (before "end") that names approachRunway
    // among its runways; with a fix given, only STARs ending at that fix.
    void ListStars(const std::string* lastFix);

    PageContext ctx_;
};

}  // namespace corvane
