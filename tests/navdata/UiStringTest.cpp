/*
 * Checks the translation hook for interface text. With no translator installed, UiString and
 * UiFormat return their source text. An installed translator answers UiString. UiFormat takes a
 * translation only when FormatConversions gives the same conversion list for the translation as
 * for the source; otherwise it falls back to the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "navdata/UiString.h"

namespace corvane {
namespace {

// Restores the untranslated program after each test.
class UiStringTest : public ::testing::Test {
protected:
    void TearDown() override { SetTextTranslator(nullptr); }
};

TEST_F(UiStringTest, WithoutATranslatorEveryTextIsItsSource)
{
    EXPECT_EQ(UiString("일치하는 항목이 없습니다."), "일치하는 항목이 없습니다.");
    EXPECT_EQ(UiFormat("위도 : %3.6f"), "위도 : %3.6f");
}

TEST_F(UiStringTest, InstalledTranslatorAnswers)
{
    SetTextTranslator([](std::string_view source) { return "[" + std::string(source) + "]"; });
    EXPECT_EQ(UiString("찾기"), "[찾기]");
}

TEST_F(UiStringTest, FormatTranslationIsUsedOnlyWithTheSameConversions)
{
    struct Case {
        const char* source;
        const char* translation;
        bool used;
    };
    // A rejected case returns the source, so a printf-style call never meets conversions its
    // arguments do not match. Even %3.6f against %3.5f, which differ only in precision, counts as
    // different.
    const Case cases[] = {
        {"위도 : %3.6f", "Lat : %3.6f", true},
        {"비율 : x%d", "Zoom : x%d", true},
        {"%zu개는 빠졌습니다.", "%zu were left out (100%%).", true},
        {"위도 : %3.6f", "Lat : %s", false},      // would read a string from a double
        {"비율 : x%d", "Zoom : x%d of %d", false},  // one argument more
        {"%zu개", "none", false},                  // one argument fewer
        {"%3.6f", "%3.5f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string translation = c.translation;
        SetTextTranslator([translation](std::string_view) { return translation; });
        EXPECT_EQ(UiFormat(c.source), c.used ? translation : std::string(c.source));
    }
}

TEST(FormatConversionsTest, ListsConversionsInOrderWithoutPercentSigns)
{
    EXPECT_EQ(FormatConversions("위도 : %3.6f"), "%3.6f ");
    // Each conversion is followed by one space and %% is skipped, so "%zu of %d, 100%%" gives "%zu
    // %d ".
    EXPECT_EQ(FormatConversions("%zu of %d, 100%%"), "%zu %d ");
    EXPECT_EQ(FormatConversions("none"), "");
}

}  // namespace
}  // namespace corvane
