/*
 * Checks the format table that PlanFormats returns and the lookups built on it. The tests pin the
 * first four rows and the fallback row, and require distinct ids, names and writers, with
 * PlanFormatOf returning the row itself. They also map 1-based dialog type numbers to rows and
 * compare the joined save-dialog filter. ChosenPlanFormat is driven by pairs of exportFormat and
 * fileExtension, and each row's writer is compared with the writer function it stands for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ExportFixtures.h"
#include "export/PlanFormats.h"
#include "export/Writers.h"

namespace corvane {
namespace {

TEST(PlanFormats, TheFourFileTypesKeepTheirOrderAndTheRouteFileOf747ComesFirst)
{
    std::vector<std::string_view> names;
    for (const PlanFormat& format : PlanFormats())
        names.push_back(format.name);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + 4),
              (std::vector<std::string_view>{"747", "737TNG", "FSX", "FS9"}));
    // Compared by address: the fallback is the first table row itself, not a copy with equal
    // fields.
    EXPECT_EQ(&FallbackPlanFormat(), &PlanFormats().front());
    EXPECT_EQ(FallbackPlanFormat().id, PlanFormatId::Pmdg747Route);
}

TEST(PlanFormats, EveryRowHasItsOwnIdNameAndWriter)
{
    std::set<PlanFormatId> ids;
    std::set<std::string_view> names;
    std::set<PlanWriter> writers;
    for (const PlanFormat& format : PlanFormats()) {
        // insert returns false for a value already in the set, which flags a row that repeats
        // another row's id, name or writer.
        EXPECT_TRUE(ids.insert(format.id).second) << format.name;
        EXPECT_TRUE(names.insert(format.name).second) << format.name;
        EXPECT_TRUE(writers.insert(format.writer).second) << format.name;
        EXPECT_EQ(&PlanFormatOf(format.id), &format) << format.name;
        EXPECT_FALSE(format.dialogText.empty()) << format.name;
        EXPECT_EQ(format.dialogPattern.substr(0, 2), "*.") << format.name;
        EXPECT_FALSE(format.fileKind.empty()) << format.name;
        EXPECT_NE(format.reader, nullptr) << format.name;
    }
}

TEST(PlanFormats, DialogTypesAreTheRowsCountedFromOne)
{
    const auto formats = PlanFormats();
    for (std::size_t k = 0; k < formats.size(); ++k)
        EXPECT_EQ(PlanFormatOfDialogType(static_cast<int>(k + 1)), &formats[k]) << k;
    for (const int outside : {0, -1, static_cast<int>(formats.size()) + 1})
        EXPECT_EQ(PlanFormatOfDialogType(outside), nullptr) << outside;
}

TEST(PlanFormats, SaveDialogFilterIsEveryRowsDescriptionAndPattern)
{
    // Each row adds a description and a pattern, each followed by '|', in table order, so the
    // string ends in '|'.
    EXPECT_EQ(SaveDialogFilter(),
              "PMDG 747 FSX/FS9겸용 FMC (*.RTE)|*.RTE|PMDG 737TNG FS9용 FMC (*.RTE)|*.RTE|"
              "FSX 비행계획 PLN 파일(*.PLN)|*.PLN|FS9 비행계획 PLN파일(*.PLN)|*.PLN|"
              "X-Plane 11/12 비행계획 FMS 파일(*.fms)|*.fms|MSFS 2020/2024 비행계획 PLN 파일(*.pln)|*.pln|"
              "FlightGear 경로 XML 파일(*.xml)|*.xml|");
}

struct ChoiceCase {
    const char* format;     // exportFormat
    const char* extension;  // fileExtension
    PlanFormatId chosen;
};

// The simulators' plans need the exact upper-case "PLN"; everything else
// that is not a route-file type falls back to the 747 route file.
TEST(PlanFormats, ChosenByExportFormatAndTheUpperCasePlnRule)
{
    // exportFormat must match exactly, case included: "fsx", "737tng" and "" fall back to
    // Pmdg747Route. FsxPlan and Fs9Plan also need the extension to be exactly "PLN", so "pln",
    // "Pln", "" or "RTE" fall back too. The route-file rows and the XPlaneFms, MsfsPlan and
    // FlightGearRoute rows accept every extension shown.
    const ChoiceCase cases[] = {
        {"747", "RTE", PlanFormatId::Pmdg747Route},    {"747", "PLN", PlanFormatId::Pmdg747Route},
        {"737TNG", "RTE", PlanFormatId::Pmdg737Route}, {"737TNG", "PLN", PlanFormatId::Pmdg737Route},
        {"737TNG", "", PlanFormatId::Pmdg737Route},    {"FSX", "PLN", PlanFormatId::FsxPlan},
        {"FS9", "PLN", PlanFormatId::Fs9Plan},         {"FSX", "pln", PlanFormatId::Pmdg747Route},
        {"FS9", "Pln", PlanFormatId::Pmdg747Route},    {"FSX", "", PlanFormatId::Pmdg747Route},
        {"FS9", "RTE", PlanFormatId::Pmdg747Route},    {"fsx", "PLN", PlanFormatId::Pmdg747Route},
        {"737tng", "RTE", PlanFormatId::Pmdg747Route}, {"", "", PlanFormatId::Pmdg747Route},
        // The upper-case rule stays with the two described PLN types.
        {"XPLANE", "fms", PlanFormatId::XPlaneFms},    {"XPLANE", "", PlanFormatId::XPlaneFms},
        {"MSFS", "pln", PlanFormatId::MsfsPlan},       {"MSFS", "PLN", PlanFormatId::MsfsPlan},
        {"FLIGHTGEAR", "xml", PlanFormatId::FlightGearRoute}, {"msfs", "pln", PlanFormatId::Pmdg747Route},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(ChosenPlanFormat(c.format, c.extension).id, c.chosen) << c.format << " / " << c.extension;
}

TEST(PlanFormats, EachRowsWriterWritesItsOwnFile)
{
    const testing::Plan plan = testing::FullPlan();
    const NavigationDatabase& database = plan.view->database;
    const PlanPaths& paths = plan.view->plan;
    CCorvaneDoc doc = plan.doc;
    doc.exportFormat = "737TNG";
    // The row's writer gets the document unchanged and still equals WriteRouteFile on a copy whose
    // exportFormat names that row, so the row decides the output whatever the document says.
    EXPECT_EQ(PlanFormatOf(PlanFormatId::Pmdg737Route).writer(plan.doc, database, paths),
              WriteRouteFile(doc, database, paths));
    doc.exportFormat = "747";
    EXPECT_EQ(PlanFormatOf(PlanFormatId::Pmdg747Route).writer(plan.doc, database, paths),
              WriteRouteFile(doc, database, paths));
    // The two route writers must differ on the full plan, otherwise the equalities above could not
    // tell the rows apart.
    EXPECT_NE(WriteRouteFile747(plan.doc, database, paths), WriteRouteFile737NG(plan.doc, database, paths));
    // The route file's aircraft comes from the row, not from the document.
    doc.exportFormat = "FSX";
    EXPECT_EQ(WriteRouteFile737NG(doc, database, paths), WriteRouteFile737NG(plan.doc, database, paths));
    EXPECT_EQ(PlanFormatOf(PlanFormatId::FsxPlan).writer(plan.doc, database, paths),
              WriteFsxPlan(plan.doc, database, paths));
    EXPECT_EQ(PlanFormatOf(PlanFormatId::Fs9Plan).writer(plan.doc, database, paths),
              WriteFs9Plan(plan.doc, database, paths));
}

}  // namespace
}  // namespace corvane
