#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "export/CorvaneDoc.h"
#include "navdata/NavigationStore.h"
#include "pages/PageContext.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

// One record of wpNavAPT.txt in its fixed columns: name 1-24, ICAO 25-28,
// number 29-30, letter 31, length 32-36, heading 37-39, latitude 40-49,
// longitude 50-60, ILS 61-63, rest 64-74.
inline std::string RunwayEndRecord(const char* icao, const char* number, char letter, double latitude,
                                   double longitude, const char* ils)
{
    char line[128];
    std::snprintf(line, sizeof line, "%-24s%-4s%2s%c%5s%3s%10.6f%11.6f%3s%-11s\n", "TEST AIRPORT", icao, number,
                  letter, "10000", "150", latitude, longitude, ils, ".00000");
    return line;
}

// A navigation store on the heap with a navigation data folder and a
// procedure folder in a temporary directory, a document and the fake
// services: what a page needs.
struct PageWorld {
    TempDir dir;
    std::unique_ptr<NavigationStore> view = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
    FakeServices services;

    PageWorld()
    {
        view->database.navDataPath = dir.str() + "/navdata";
        view->database.sidStarsPath = dir.str() + "/SIDSTARS";
    }

    PageContext Context() { return PageContextOf(*view, doc, services); }

    void AddAirport(std::size_t index, const char* icao, GeoPoint position)
    {
        view->database.airportIcaos[index] = icao;
        view->database.airportPositions[index] = position;
    }
    void WriteRunways(const std::string& records) { dir.Write("navdata/wpNavAPT.txt", records); }
    void WriteProcedures(const char* icao, const std::string& text)
    {
        dir.Write(std::string("SIDSTARS/") + icao + ".txt", text);
    }
};

}  // namespace corvane::testing
