#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "PageContext.h"
#include "PageList.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

// The departure page's logic ("출발공항"): find the airport, then choose
// runway, SID and SID transition. The three lists are sorted by byte
// order, so every selection is resolved by its text. The widget binds its
// edit to icaoText and its list boxes to the three lists and calls the
// handlers; nothing here knows a window.
class DeparturePage {
public:
    explicit DeparturePage(PageContext context);

    PageList runwayList{PageList::Order::Sorted};
    PageList sidList{PageList::Order::Sorted};
    PageList transitionList{PageList::Order::Sorted};

    std::string icaoText;
    std::string selectedSidText;
    // The departure airport's procedures; about 1.5 MB, hence on the heap.
    std::unique_ptr<ProcedureStore> procedures;

    // Page activated: the ICAO text comes from the document.
    void Activate();

    // "찾기" (or Enter): forgets the previous airport's choices, finds
    // icaoText in the airport table, centres the map on it, looks up its
    // runways, loads its procedure file and lists its runways. False when
    // the airport table does not hold the code: the message has then been
    // shown and the document has no departure airport.
    bool FindAirport();

    // Leaves nothing of the previous airport's choices: the three lists and
    // their selections, the SID and transition paths, and the document's
    // runway, SID and transition with their legs. FindAirport starts with
    // it; the widget calls it first, to show the emptied lists before any
    // message of the search.
    void ForgetChoices();

    // Selection changes of the three lists, by list position.
    void SelectRunway(std::size_t position);
    void SelectSid(std::size_t position);
    void SelectTransition(std::size_t position);

    // Runway block of sids for the runway list's selected text, if any.
    std::optional<std::size_t> SelectedRunwayBlock() const;

private:
    PageContext ctx_;
};

}  // namespace corvane
