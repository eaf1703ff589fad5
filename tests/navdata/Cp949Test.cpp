#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "navdata/Cp949.h"

namespace corvane {
namespace {

constexpr const char* kFffd = "\xEF\xBF\xBD";

struct DecodeCase {
    const char* name;
    std::string cp949;
    std::string utf8;

    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Cp949Decode : public ::testing::TestWithParam<DecodeCase> {};

// Each conversion is run on a copy in a buffer of its own exact size, so a
// read past the end is seen by AddressSanitizer.
TEST_P(Cp949Decode, NeverReadsPastItsInputAndKeepsTheBytesAfterABrokenOne)
{
    const DecodeCase& c = GetParam();
    const std::unique_ptr<char[]> exact(new char[c.cp949.size()]);
    std::copy(c.cp949.begin(), c.cp949.end(), exact.get());
    EXPECT_EQ(Cp949ToUtf8(std::string_view(exact.get(), c.cp949.size())), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp949Decode,
    ::testing::Values(
        // The Windows code page's pair that glibc lacks: iconv consumed it,
        // reported it as invalid, and the walk stepped past the end.
        DecodeCase{"PairA2E8AtTheEnd", "ABC\xA2\xE8", "ABC\xE3\x89\xBE"},
        DecodeCase{"PairA2E8Alone", "\xA2\xE8", "\xE3\x89\xBE"},
        // ... and in the middle it swallowed the byte after it.
        DecodeCase{"PairA2E8InTheMiddle", "\xA2\xE8XY", "\xE3\x89\xBEXY"},
        DecodeCase{"PairA2E8BeforeHangul", "\xA2\xE8\xB0\xA1", "\xE3\x89\xBE\xEA\xB0\x80"},
        DecodeCase{"EuroAndRegisteredSign", "\xA2\xE6\xA2\xE7", "\xE2\x82\xAC\xC2\xAE"},
        DecodeCase{"LeadByteAtTheEnd", "A\xB0", std::string("A") + kFffd},
        DecodeCase{"LeadByteBeforeBlank", "\xB0 A", std::string(kFffd) + " A"},
        DecodeCase{"LeadByteBeforeNul", std::string("\xB0\0A", 3), std::string(kFffd) + std::string("\0A", 2)},
        DecodeCase{"ByteBelowLeadRange", "\x80Z", std::string(kFffd) + "Z"},
        DecodeCase{"ByteFF", "\xFF\xFF", std::string(kFffd) + kFffd},
        DecodeCase{"UnassignedPairIsOneCharacter", "\xA2\xE9Z", std::string(kFffd) + "Z"},
        DecodeCase{"UserDefinedArea", "\xC9\xA1\xFE\xFE", std::string(kFffd) + kFffd},
        DecodeCase{"TwoLeadBytesAtTheEnd", "\xB0\xB0", "\xEA\xB0\x99"},
        DecodeCase{"ThreeLeadBytesAtTheEnd", "\xB0\xA1\xB0", std::string("\xEA\xB0\x80") + kFffd},
        DecodeCase{"OutsideEucKr", "\x8C\x63", "\xEB\x98\xA0"},
        DecodeCase{"AsciiOnly", "RKSI 33L", "RKSI 33L"}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

struct EncodeCase {
    const char* name;
    std::string utf8;
    std::string cp949;

    friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
};

class Cp949Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp949Encode, ReplacesWhatHasNoFormAndNeverReadsPastTheEnd)
{
    const EncodeCase& c = GetParam();
    const std::unique_ptr<char[]> exact(new char[c.utf8.size()]);
    std::copy(c.utf8.begin(), c.utf8.end(), exact.get());
    EXPECT_EQ(Utf8ToCp949(std::string_view(exact.get(), c.utf8.size())), c.cp949);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp949Encode,
    ::testing::Values(EncodeCase{"CircledIeungU", "x\xE3\x89\xBE", "x\xA2\xE8"},
                      EncodeCase{"CircledIeungUInTheMiddle", "\xE3\x89\xBEyz", "\xA2\xE8yz"},
                      EncodeCase{"Emoji", "A\xF0\x9F\x98\x80" "B", "A?B"},
                      EncodeCase{"TruncatedAtTheEnd", "A\xEA\xB0", "A?"},
                      EncodeCase{"StrayContinuationBytes", "\x80\x80Z", "?Z"},
                      EncodeCase{"Hangul", "\xEA\xB0\x80", "\xB0\xA1"}),
    [](const ::testing::TestParamInfo<EncodeCase>& param) { return std::string(param.param.name); });

TEST(Cp949, EveryTwoByteInputConvertsWithinItsBounds)
{
    // All 65,536 pairs, each in a buffer of exactly two bytes: no pair may
    // make the conversion read a third byte, and every result is UTF-8 that
    // converts back to something of at most two characters' worth of bytes.
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::unique_ptr<char[]> exact(new char[2]{static_cast<char>(first), static_cast<char>(second)});
            const std::string utf8 = Cp949ToUtf8(std::string_view(exact.get(), 2));
            ASSERT_FALSE(utf8.empty()) << first << " " << second;
            ASSERT_LE(Utf8ToCp949(utf8).size(), 2u) << first << " " << second;
        }
    }
}

}  // namespace
}  // namespace corvane
