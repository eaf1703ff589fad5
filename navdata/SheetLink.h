#pragma once

#include <string>

namespace corvane {

// What the map needs of the selection sheet to hand over an airport code
// clicked on the map. The desktop sheet implements it; tests use a fake.
class SheetLink {
public:
    enum Page { kDeparturePage = 0, kArrivalPage = 1, kRoutePage = 2 };

    virtual ~SheetLink() = default;

    virtual bool WindowExists() const = 0;
    virtual int ActivePageIndex() const = 0;
    // Sets the page's ICAO text, shows it in the page's controls and runs the
    // page's airport search, as if the pilot had typed the code and pressed
    // the find button. Only called for the departure and arrival pages.
    virtual void FindAirportOnPage(int page, const std::string& icao) = 0;
};

}  // namespace corvane
