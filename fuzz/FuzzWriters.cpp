// The writers: every text of the document from the fuzzed bytes (cut at
// NUL bytes), written in all four formats; no file may hold a control byte
// other than the tab and its CR LF line ends.
#include <cstddef>
#include <cstdint>

#include "export/CorvaneDoc.h"
#include "export/Writers.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    // One store for the process; the slots this harness fills are cleared.
    static const auto store = std::make_unique<NavigationStore>();
    for (std::size_t i = 0; i < 4; ++i) {
        store->plan.sidPath[i] = GeoPoint{};
        store->plan.approachPath[i] = GeoPoint{};
        store->plan.routeFixNames[i].clear();
        store->plan.routeAirways[i].clear();
        store->plan.routeKinds[i].clear();
        store->plan.routePositions[i] = GeoPoint{};
    }
    store->plan.sidPath.count = store->plan.approachPath.count = store->plan.routeCount = 0;
    const std::vector<std::string> parts = fuzz::SplitAtNul(data, size, 24);
    CCorvaneDoc doc;
    std::string* texts[] = {&doc.departureId, &doc.destinationId, &doc.departureName, &doc.destinationName,
                            &doc.departurePosition, &doc.cruiseAltitude, &doc.flightPlanType, &doc.sidName,
                            &doc.sidTransitionName, &doc.starName, &doc.starTransitionName,
                            &doc.approachTransitionName, &doc.approachName, &doc.departureRunway};
    std::size_t next = 0;
    for (std::string* text : texts)
        *text = next < parts.size() ? parts[next++] : std::string();
    // Leg texts and a short route from the rest, at made-up positions.
    for (std::size_t i = 0; next < parts.size() && i < 4; ++i, ++next) {
        doc.sidLegs[i] = parts[next];
        store->plan.sidPath[i] = GeoPoint{126'000'000 + static_cast<int32_t>(i) * 100'000, 37'000'000};
        doc.approachLegs[i] = parts[next];
        store->plan.approachPath[i] = GeoPoint{135'000'000 + static_cast<int32_t>(i) * 100'000, 34'000'000};
        store->plan.sidPath.count = store->plan.approachPath.count = i + 1;
    }
    for (std::size_t i = 0; next < parts.size() && i < 3; ++i, ++next) {
        store->plan.routeFixNames[i] = parts[next];
        store->plan.routeAirways[i] = parts[next];
        store->plan.routeKinds[i] = "VOR";
        store->plan.routePositions[i] = GeoPoint{130'000'000 + static_cast<int32_t>(i) * 100'000, 35'000'000};
        store->plan.routeCount = i + 1;
    }
    for (const char* format : {"747", "737TNG", "FSX", "FS9"}) {
        doc.exportFormat = format;
        doc.fileExtension = format[0] == 'F' ? "PLN" : "RTE";
        const std::string text = WriteFlightPlan(doc, store->database, store->plan);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 && c != '\t' && !(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') &&
                !(c == '\n' && i > 0 && text[i - 1] == '\r'))
                __builtin_trap();
        }
    }
    return 0;
}
