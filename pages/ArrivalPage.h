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
// names approachNames[k].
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

    // "찾기" (or Enter). False when the airport table does not hold the code
    // (the message has then been shown).
    bool FindAirport();

    void SelectApproach(std::size_t position);
    void SelectApproachTransition(std::size_t position);
    void SelectStar(std::size_t position);
    void SelectStarTransition(std::size_t position);

private:
    // Adds word 0 of every STAR (before "end") that names approachRunway
    // among its runways; with a fix given, only STARs ending at that fix.
    void ListStars(const std::string* lastFix);
    // Word 1 of every transition (before "end") of the named procedure.
    void ListTransitions(const std::string& procedure, PageList& list) const;

    // Clears the path, copies the transition of that full name into it and
    // the legs, and puts the joining point after its points (not after a
    // transition of 30 points). The joining point gets no leg text, and
    // legs past the copied points keep older texts.
    void CopyTransitionThenJoin(const std::string& fullName, GeoPoint join, PlanPaths::Path& path,
                                ProcedureStore::LegLines& legs) const;

    PageContext ctx_;
};

}  // namespace corvane
