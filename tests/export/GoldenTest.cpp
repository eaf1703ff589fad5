/*
 * Compares the whole output of WriteFlightPlan with stored reference files. CheckAllFormats sets
 * the document's exportFormat and fileExtension from each kFormats row and checks the text against
 * the file named by a prefix plus that row's file, for a minimal and a full plan.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExportFixtures.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using testing::ExpectSameText;
using testing::Plan;
using testing::ReadBytes;

std::string Golden(const std::string& name)
{
    return ReadBytes(std::string(CORVANE_TEST_DATA_DIR) + "/export/" + name);
}

// Each whole plan in each of the four formats, through the store operation
// as the save command runs it.
struct GoldenCase {
    const char* format;
    const char* extension;
    const char* file;
};

constexpr GoldenCase kFormats[] = {
    {"747", "RTE", "747.rte"},
    {"737TNG", "RTE", "737ng.rte"},
    {"FSX", "PLN", "fsx.pln"},
    {"FS9", "PLN", "fs9.pln"},
};

// The plan is taken by value, so setting its document's format here leaves the caller's copy
// unchanged.
void CheckAllFormats(Plan plan, const std::string& prefix)
{
    for (const GoldenCase& c : kFormats) {
        plan.doc.exportFormat = c.format;
        plan.doc.fileExtension = c.extension;
        const std::string file = prefix + c.file;
        ExpectSameText(WriteFlightPlan(plan.doc, plan.view->database, plan.view->plan), Golden(file), file);
    }
}

TEST(ExportGolden, DepartureAndArrivalOnly) { CheckAllFormats(testing::MinimalPlan(), "minimal_"); }

TEST(ExportGolden, FullPlan) { CheckAllFormats(testing::FullPlan(), "full_"); }

}  // namespace
}  // namespace corvane
