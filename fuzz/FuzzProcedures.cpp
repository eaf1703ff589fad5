// A procedure file end to end: both pages load it (every line through the
// leg translation), every list is walked choice by choice, and the plan is
// written in all four formats.
#include <cstddef>
#include <cstdint>

#include "export/CorvaneDoc.h"
#include "export/Writers.h"
#include "fuzz/FuzzWorld.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/PageContext.h"

namespace {

// Bytes no saved file may hold: control bytes other than the tab and the
// CR LF line ends.
bool CleanFile(const std::string& text)
{
    // A byte passes if it is 0x20 or above or a tab; a CR passes only with an LF right after it,
    // and the LF is then skipped, so "A\r\nB" is clean but "A\nB" or a lone "\r" is not.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 || c == '\t')
            continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // The store, the flag and the services outlive each run so the sample world loads only on the
    // first input; a failed load traps because no later run could mean anything.
    static const auto store = std::make_unique<NavigationStore>();
    static bool loaded = false;
    static testing::FakeServices services;
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    if (!loaded) {
        loaded = world.Load(*store, services);
        if (!loaded)
            __builtin_trap();
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same fuzzed bytes become both airports' procedure files, so the departure page reads
    // them as RKSI and the arrival page as RJBB; old messages are cleared so they do not pile up
    // across runs.
    world.Write("SIDSTARS/RKSI.txt", bytes);
    world.Write("SIDSTARS/RJBB.txt", bytes);
    services.messages.clear();

    // Both pages share one fresh document, the store and the services, so the arrival choices are
    // added to the plan the departure choices built.
    CCorvaneDoc doc;
    DeparturePage departure{PageContextOf(*store, doc, services)};
    ArrivalPage arrival{PageContextOf(*store, doc, services)};
    departure.Activate();
    departure.icaoText = "RKSI";
    if (departure.FindAirport()) {
        // Each list is capped at four choices (three on the arrival side) to bound the run, and
        // the loops nest so every transition is selected under each SID, STAR or approach.
        for (std::size_t r = 0; r < departure.runwayList.Size() && r < 4; ++r) {
            departure.SelectRunway(r);
            for (std::size_t s = 0; s < departure.sidList.Size() && s < 4; ++s) {
                departure.SelectSid(s);
                for (std::size_t t = 0; t < departure.transitionList.Size() && t < 4; ++t)
                    departure.SelectTransition(t);
            }
        }
    }
    arrival.Activate();
    arrival.icaoText = "RJBB";
    if (arrival.FindAirport()) {
        for (std::size_t a = 0; a < arrival.approachList.Size() && a < 4; ++a) {
            arrival.SelectApproach(a);
            for (std::size_t t = 0; t < arrival.approachTransitionList.Size() && t < 3; ++t)
                arrival.SelectApproachTransition(t);
            for (std::size_t s = 0; s < arrival.starList.Size() && s < 3; ++s) {
                arrival.SelectStar(s);
                for (std::size_t t = 0; t < arrival.starTransitionList.Size() && t < 3; ++t)
                    arrival.SelectStarTransition(t);
            }
        }
    }
    for (const char* format : {"747", "737TNG", "FSX", "FS9"}) {
        doc.exportFormat = format;
        // A format starting with F (FSX, FS9) is written with the PLN extension, the others with
        // RTE; each text must pass CleanFile.
        doc.fileExtension = format[0] == 'F' ? "PLN" : "RTE";
        if (!CleanFile(WriteFlightPlan(doc, store->database, store->plan)))
            __builtin_trap();
    }
    return 0;
}
