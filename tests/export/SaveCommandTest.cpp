/*
 * Checks CCorvaneDoc defaults, SaveRoute and WriteFlightPlan against testing::FakeServices, which
 * answers save dialogs from a queue and records messages, dialog requests and saved texts.
 * SaveRoute checks the departure, then the arrival, and stops with a message if either is missing.
 * Otherwise it opens the dialog, stores the chosen type's format and the extension in the
 * document, then saves the writer's text. Expect calls each writer directly to produce the text a
 * save must match. Which writer runs depends on both exportFormat and fileExtension.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ExportFixtures.h"
#include "export/CorvaneDoc.h"
#include "export/Writers.h"
#include "tests/support/FakeServices.h"

namespace corvane {
namespace {

using testing::Plan;
using Choice = FrameworkServices::SaveChoice;

// The texts as the framework receives them, in CP949.
const std::string kNoDepartureCp949 =
    "\xC3\xE2\xB9\xDF\xB0\xF8\xC7\xD7 \xBC\xB3\xC1\xA4\xC0\xBB \xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kNoArrivalCp949 =
    "\xB5\xB5\xC2\xF8\xB0\xF8\xC7\xD7 \xBC\xB3\xC1\xA4\xC0\xBB \xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
// Compared byte for byte with the dialog's default extension.
const std::string kDefaultExtensionCp949 = "PLN\xC6\xC4\xC0\xCF(*.PLN)";

TEST(CorvaneDoc, InitialValues)
{
    // A default-constructed document, with no fixture applied.
    const CCorvaneDoc doc;
    EXPECT_EQ(doc.exportFormat, "FSX");
    EXPECT_EQ(doc.flightPlanType, "VFR");
    EXPECT_EQ(doc.cruiseAltitude, "10000");
    for (const std::string* text :
         {&doc.departurePosition, &doc.routeText, &doc.departureId, &doc.destinationId, &doc.departureName,
          &doc.destinationName, &doc.fileExtension, &doc.starName, &doc.starTransitionName, &doc.sidName,
          &doc.sidTransitionName, &doc.approachTransitionName, &doc.approachName, &doc.departureRunway})
        EXPECT_TRUE(text->empty()) << *text;
    EXPECT_EQ(doc.departurePoint, (GeoPoint{0, 0}));
    EXPECT_EQ(doc.destinationPoint, (GeoPoint{0, 0}));
    for (const CCorvaneDoc::Legs* legs : {&doc.sidLegs, &doc.sidTransitionLegs, &doc.approachLegs,
                                          &doc.approachTransitionLegs, &doc.starLegs, &doc.starTransitionLegs}) {
        // Each leg container holds 30 slots, all empty.
        ASSERT_EQ(legs->size(), 30u);
        for (const LegLine& leg : *legs)
            EXPECT_TRUE(leg.empty());
    }
}

struct MissingAirportCase {
    const char* name;
    bool departureSet;
    bool arrivalSet;
    // Points at one of the shared message constants instead of copying it.
    const std::string* message;
};

TEST(SaveRoute, MissingAirportShowsItsMessageAndNoDialog)
{
    // With neither airport set, only the departure message shows, so the departure is checked
    // first.
    const MissingAirportCase cases[] = {
        {"only the arrival set", false, true, &kNoDepartureCp949},
        {"neither set: the departure is tested first", false, false, &kNoDepartureCp949},
        {"only the departure set", true, false, &kNoArrivalCp949},
    };
    for (const MissingAirportCase& c : cases) {
        Plan plan = testing::MinimalPlan();
        if (!c.departureSet)
            plan.doc.departureId.clear();
        if (!c.arrivalSet)
            plan.doc.destinationId.clear();
        testing::FakeServices services;
        // A dialog answer is queued so that any dialog call would save; the test expects none.
        services.saveAnswers.push_back(Choice{1, "/tmp/x.RTE", "RTE"});
        SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
        EXPECT_EQ(services.messages, std::vector<std::string>{*c.message}) << c.name;
        EXPECT_TRUE(services.saveRequests.empty()) << c.name;
        EXPECT_TRUE(services.savedDocuments.empty()) << c.name;
        // No type was chosen, so the default format stays.
        EXPECT_EQ(plan.doc.exportFormat, "FSX") << c.name;
    }
}

TEST(SaveRoute, DialogGetsTheProposedNameFilterAndExtension)
{
    Plan plan = testing::MinimalPlan();
    testing::FakeServices services;
    SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
    ASSERT_EQ(services.saveRequests.size(), 1u);
    // The fixture's departure and destination IDs joined, followed by "01".
    EXPECT_EQ(services.saveRequests[0].proposedName, "RKSIRJAA01");
    // Seven description|pattern pairs; the 1-based type index from the dialog picks the pair in
    // this order.
    EXPECT_EQ(services.saveRequests[0].filter,
              "PMDG 747 FSX/FS9\xB0\xE2\xBF\xEB FMC (*.RTE)|*.RTE|"
              "PMDG 737TNG FS9\xBF\xEB FMC (*.RTE)|*.RTE|"
              "FSX \xBA\xF1\xC7\xE0\xB0\xE8\xC8\xB9 PLN \xC6\xC4\xC0\xCF(*.PLN)|*.PLN|"
              "FS9 \xBA\xF1\xC7\xE0\xB0\xE8\xC8\xB9 PLN\xC6\xC4\xC0\xCF(*.PLN)|*.PLN|"
              "X-Plane 11/12 \xBA\xF1\xC7\xE0\xB0\xE8\xC8\xB9 FMS \xC6\xC4\xC0\xCF(*.fms)|*.fms|"
              "MSFS 2020/2024 \xBA\xF1\xC7\xE0\xB0\xE8\xC8\xB9 PLN \xC6\xC4\xC0\xCF(*.pln)|*.pln|"
              "FlightGear \xB0\xE6\xB7\xCE XML \xC6\xC4\xC0\xCF(*.xml)|*.xml|");
    EXPECT_EQ(services.saveRequests[0].defaultExtension, kDefaultExtensionCp949);
    EXPECT_TRUE(services.messages.empty());
}

enum class Expected { Route747, Route737, Fsx, Fs9, XPlane, Msfs, FlightGear };

// Takes the document by value, so setting exportFormat for the route writers never changes the
// caller's copy.
std::string Expect(Expected writer, CCorvaneDoc doc, const NavigationStore& view)
{
    switch (writer) {
    case Expected::Route747: doc.exportFormat = "747"; return WriteRouteFile(doc, view.database, view.plan);
    case Expected::Route737: doc.exportFormat = "737TNG"; return WriteRouteFile(doc, view.database, view.plan);
    case Expected::Fsx: return WriteFsxPlan(doc, view.database, view.plan);
    case Expected::Fs9: return WriteFs9Plan(doc, view.database, view.plan);
    case Expected::XPlane: return WriteXPlaneFms(doc, view.database, view.plan);
    case Expected::Msfs: return WriteMsfsPlan(doc, view.database, view.plan);
    case Expected::FlightGear: return WriteFlightGearRoute(doc, view.database, view.plan);
    }
    // Reached only for a value outside the enum.
    return {};
}

struct TypeCase {
    const char* name;
    int typeIndex;
    const char* extension;
    const char* format;  // exportFormat afterwards
    Expected writer;
};

TEST(SaveRoute, FileTypeAndExtensionChooseTheWriter)
{
    // Types 3 and 4 reach their plan writers only with an upper-case "PLN"; otherwise the text is
    // the 747 route file. Type 2 stays a 737 route file even under "PLN".
    const TypeCase cases[] = {
        {"type 1 as proposed", 1, "RTE", "747", Expected::Route747},
        {"type 2", 2, "RTE", "737TNG", Expected::Route737},
        {"type 3 with PLN", 3, "PLN", "FSX", Expected::Fsx},
        {"type 4 with PLN", 4, "PLN", "FS9", Expected::Fs9},
        {"type 3 with lower-case pln", 3, "pln", "FSX", Expected::Route747},
        {"type 4 under RTE", 4, "RTE", "FS9", Expected::Route747},
        {"FMC type under PLN", 2, "PLN", "737TNG", Expected::Route737},
        {"type 3 without extension", 3, "", "FSX", Expected::Route747},
        // The new simulators' plans are written under any name; MSFS's
        // lower-case ".pln" does not fall back as FSX's does.
        {"type 5", 5, "fms", "XPLANE", Expected::XPlane},
        {"type 5 without extension", 5, "", "XPLANE", Expected::XPlane},
        {"type 6 with lower-case pln", 6, "pln", "MSFS", Expected::Msfs},
        {"type 6 with PLN", 6, "PLN", "MSFS", Expected::Msfs},
        {"type 7", 7, "xml", "FLIGHTGEAR", Expected::FlightGear},
    };
    for (const TypeCase& c : cases) {
        Plan plan = testing::FullPlan();
        testing::FakeServices services;
        // The saved path must end in the extension the dialog returned.
        const std::string path = std::string("/plans/RKSIRJAA01.") + c.extension;
        services.saveAnswers.push_back(Choice{c.typeIndex, path, c.extension});
        SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
        EXPECT_EQ(plan.doc.exportFormat, c.format) << c.name;
        EXPECT_EQ(plan.doc.fileExtension, c.extension) << c.name;
        ASSERT_EQ(services.savedDocuments.size(), 1u) << c.name;
        EXPECT_EQ(services.savedDocuments[0].first, path) << c.name;
        // Compared against the document after the save, since SaveRoute has just set its format.
        EXPECT_EQ(services.savedDocuments[0].second, Expect(c.writer, plan.doc, *plan.view)) << c.name;
    }
}

TEST(SaveRoute, TypeOutsideTheTableKeepsTheFormat)
{
    // Indexes outside 1..7 leave the format at FS9, while the extension is still taken. FS9 with
    // "PLN" then selects WriteFs9Plan.
    for (const int typeIndex : {0, 8, -1}) {
        Plan plan = testing::MinimalPlan();
        plan.doc.exportFormat = "FS9";
        testing::FakeServices services;
        services.saveAnswers.push_back(Choice{typeIndex, "/plans/a.PLN", "PLN"});
        SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
        EXPECT_EQ(plan.doc.exportFormat, "FS9") << typeIndex;
        EXPECT_EQ(plan.doc.fileExtension, "PLN") << typeIndex;
        ASSERT_EQ(services.savedDocuments.size(), 1u);
        EXPECT_EQ(services.savedDocuments[0].second, WriteFs9Plan(plan.doc, plan.view->database, plan.view->plan));
    }
}

TEST(SaveRoute, CancelKeepsTheEarlierChoice)
{
    Plan plan = testing::MinimalPlan();
    testing::FakeServices services;
    services.saveAnswers.push_back(Choice{4, "/plans/a.PLN", "PLN"});
    // A std::nullopt answer is a cancel: the dialog is asked for, but nothing is saved and nothing
    // changes.
    services.saveAnswers.push_back(std::nullopt);
    SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
    SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
    EXPECT_EQ(services.saveRequests.size(), 2u);
    EXPECT_EQ(services.savedDocuments.size(), 1u);
    EXPECT_EQ(plan.doc.exportFormat, "FS9");
    EXPECT_EQ(plan.doc.fileExtension, "PLN");
    EXPECT_TRUE(services.messages.empty());
}

TEST(SaveRoute, FailedSaveKeepsTheNewChoice)
{
    Plan plan = testing::MinimalPlan();
    testing::FakeServices services;
    // Format and extension are stored before the save result is known, so a failed save keeps
    // them.
    services.saveSucceeds = false;
    services.saveAnswers.push_back(Choice{2, "/readonly/a.RTE", "RTE"});
    SaveRoute(plan.doc, plan.view->database, plan.view->plan, services);
    EXPECT_EQ(plan.doc.exportFormat, "737TNG");
    EXPECT_EQ(plan.doc.fileExtension, "RTE");
    EXPECT_TRUE(services.savedDocuments.empty());
}

struct SelectionCase {
    const char* format;
    const char* extension;
    Expected writer;
};

TEST(WriteFlightPlan, WriterByExtensionAndFormat)
{
    const Plan plan = testing::FullPlan();
    // The four writers give four different texts for this plan, so each row
    // really tells them apart.
    const std::string texts[] = {Expect(Expected::Route747, plan.doc, *plan.view),
                                 Expect(Expected::Route737, plan.doc, *plan.view),
                                 Expect(Expected::Fsx, plan.doc, *plan.view),
                                 Expect(Expected::Fs9, plan.doc, *plan.view)};
    // Pairwise checks: if two writers gave the same text, a wrong row could still pass.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            ASSERT_NE(texts[a], texts[b]);

    // Format and extension must match exactly. "737TNG" picks the 737 route file under any
    // extension, while lower-case formats and any extension other than "PLN" fall back to the 747
    // route file.
    const SelectionCase cases[] = {
        {"FSX", "PLN", Expected::Fsx},     {"FS9", "PLN", Expected::Fs9},
        {"FSX", "pln", Expected::Route747}, {"FS9", "Pln", Expected::Route747},
        {"FSX", "RTE", Expected::Route747}, {"FSX", "", Expected::Route747},
        {"747", "PLN", Expected::Route747}, {"747", "RTE", Expected::Route747},
        {"737TNG", "PLN", Expected::Route737}, {"737TNG", "RTE", Expected::Route737},
        {"737tng", "RTE", Expected::Route747}, {"fsx", "PLN", Expected::Route747},
    };
    for (const SelectionCase& c : cases) {
        CCorvaneDoc doc = plan.doc;
        doc.exportFormat = c.format;
        doc.fileExtension = c.extension;
        EXPECT_EQ(WriteFlightPlan(doc, plan.view->database, plan.view->plan), Expect(c.writer, doc, *plan.view))
            << c.format << " / " << c.extension;
    }
}

TEST(WriteFlightPlan, FreshDocumentWritesA747RouteFile)
{
    const Plan plan = testing::MinimalPlan();
    CCorvaneDoc doc = plan.doc;
    ASSERT_EQ(doc.exportFormat, "FSX");
    ASSERT_EQ(doc.fileExtension, "");
    // The default format with an empty extension falls back to the 747 route file.
    EXPECT_EQ(WriteFlightPlan(doc, plan.view->database, plan.view->plan), Expect(Expected::Route747, doc, *plan.view));
}

}  // namespace
}  // namespace corvane
