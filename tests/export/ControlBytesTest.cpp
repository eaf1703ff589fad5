// Texts from data files with control bytes in them: a NUL in a title, a
// lone CR in a SID name, an LF in a leg. None may reach a saved file; every
// other byte is written as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/export/ExportFixtures.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::Plan;

// The text with the control bytes after its first character.
std::string Marked(const std::string& text, const std::string& control)
{
    if (text.empty())
        return control;
    return text.substr(0, 1) + control + text.substr(1);
}

void MarkTexts(Plan& plan, const std::string& control)
{
    CCorvaneDoc& doc = plan.doc;
    for (std::string* text : {&doc.departureName, &doc.destinationName, &doc.sidName, &doc.sidTransitionName,
                              &doc.starName, &doc.starTransitionName, &doc.cruiseAltitude, &doc.departurePosition})
        *text = Marked(*text, control);
    doc.sidLegs[3] = Marked(doc.sidLegs[3], control);                  // "SI730 5000 A ..."
    doc.starTransitionLegs[1] = Marked(doc.starTransitionLegs[1], control);  // "KAGIS 13000 A ..."
    doc.approachTransitionLegs[1] = Marked(doc.approachTransitionLegs[1], control);  // the hold
    // Every airway alike, so that the comparisons between them stay as they were.
    for (std::string& airway : plan.view->plan.routeAirways)
        if (!airway.empty())
            airway = Marked(airway, control);
}

struct WriterCase {
    const char* name;
    const char* format;
    const char* extension;
};

class ControlBytes : public ::testing::TestWithParam<WriterCase> {};

TEST_P(ControlBytes, NeverReachTheFileAndEveryOtherByteStays)
{
    const WriterCase& c = GetParam();
    Plan clean = testing::FullPlan();
    clean.doc.exportFormat = c.format;
    clean.doc.fileExtension = c.extension;
    const std::string expected = WriteFlightPlan(clean.doc, clean.view->database, clean.view->plan);

    for (const std::string& control : {std::string("\0", 1), std::string("\r"), std::string("\n"),
                                      std::string("\r\n"), std::string("\x01\x1B\x1F", 3)}) {
        Plan plan = testing::FullPlan();
        plan.doc.exportFormat = c.format;
        plan.doc.fileExtension = c.extension;
        MarkTexts(plan, control);
        const std::string text = WriteFlightPlan(plan.doc, plan.view->database, plan.view->plan);
        EXPECT_EQ(text, expected);
        testing::Lines(text);  // fails on a bare CR or LF
    }

    // A tab is a character of the text, allowed in XML too: it stays.
    Plan tabbed = testing::FullPlan();
    tabbed.doc.exportFormat = c.format;
    tabbed.doc.fileExtension = c.extension;
    tabbed.doc.destinationName = "NARITA\tINTL";
    tabbed.view->plan.routeFixNames[1] = "SA\tPRA";
    const std::string text = WriteFlightPlan(tabbed.doc, tabbed.view->database, tabbed.view->plan);
    EXPECT_NE(text.find("SA\tPRA"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Writers, ControlBytes,
                         ::testing::Values(WriterCase{"Rte747", "747", "RTE"}, WriterCase{"Rte737", "737TNG", "RTE"},
                                           WriterCase{"Fsx", "FSX", "PLN"}, WriterCase{"Fs9", "FS9", "PLN"}),
                         [](const ::testing::TestParamInfo<WriterCase>& param) { return std::string(param.param.name); });

// The FSX file with a NUL in the arrival airport's title was rejected by
// an XML parser; with the control bytes left out it is well-formed.
TEST(ControlBytes, FsxFileWithNulInTheTitleIsWellFormedXml)
{
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    Plan plan = testing::FullPlan();
    plan.doc.destinationName = std::string("NARITA\0\x0B INTL", 13);
    plan.doc.sidName = "BOP\rTA1L";
    testing::TempDir dir;
    const std::string path = dir.Write("plan.PLN", WriteFsxPlan(plan.doc, plan.view->database, plan.view->plan));
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);
    EXPECT_NE(dir.Read("plan.PLN").find("<DestinationName>NARITA INTL</DestinationName>"), std::string::npos);
}

}  // namespace
}  // namespace corvane
