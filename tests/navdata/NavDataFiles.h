#pragma once

// Builders for the fixed-width navigation files, so that tests state the
// fields and not the column arithmetic.

#include <string>
#include <string_view>

namespace corvane::testing {

inline std::string PadRight(std::string_view text, std::size_t width)
{
    std::string s(text);
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

inline std::string PadLeft(std::string_view text, std::size_t width)
{
    std::string s(text);
    if (s.size() < width)
        s.insert(0, width - s.size(), ' ');
    return s;
}

// One wpNavAPT.txt record (74 columns and the line end): name, ICAO 25-28,
// number 29-30, letter 31, length, heading, latitude 40-49, longitude
// 50-60, ILS 61-63, rest 64-74.
inline std::string RunwayRecordLine(std::string_view icao, std::string_view number, std::string_view letter,
                                    std::string_view latitude, std::string_view longitude, std::string_view ils,
                                    std::string_view lineEnd = "\n")
{
    std::string line = PadRight("TEST FIELD", 24) + PadRight(icao, 4) + PadRight(number, 2) +
                       PadRight(letter, 1) + "10000" + "090" + PadLeft(latitude, 10) + PadLeft(longitude, 11) +
                       PadRight(ils, 3) + ".30 090  30";
    line.append(lineEnd);
    return line;
}

// One wpNavAID.txt record (61 columns and the line end): name, identifier
// 25-29, type 30-33, latitude 34-43, longitude 44-54, frequency 55-60, one
// more character.
inline std::string NavaidRecordLine(std::string_view ident, std::string_view type, std::string_view latitude,
                                    std::string_view longitude, std::string_view frequency,
                                    std::string_view lineEnd = "\n")
{
    std::string line = PadRight("TEST NAVAID", 24) + PadRight(ident, 5) + PadRight(type, 4) +
                       PadLeft(latitude, 10) + PadLeft(longitude, 11) + PadRight(frequency, 6) + "H";
    line.append(lineEnd);
    return line;
}

// The program's own texts in the legacy code page, spelled as bytes so the
// tests do not lean on the converter they would check.
inline constexpr std::string_view kIniMissingSuffixCp949 =
    " \xC6\xC4\xC0\xCF\xC0\xCC \xC1\xB8\xC0\xE7\xC7\xCF\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.!!";
inline constexpr std::string_view kDataFileMissingSuffixCp949 =
    "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9!!";
inline constexpr std::string_view kNoIdentificationCp949 = "\xB9\xF6\xC1\xAF \xC1\xA4\xBA\xB8\xB0\xA1 \xBE\xF8\xC0\xBD";
inline constexpr std::string_view kCacheMissingCp949 =
    "Airports.dat \xC6\xC4\xC0\xCF\xC0\xCC \xC1\xB8\xC0\xE7\xC7\xCF\xC1\xF6 \xBE\xCA\xBE\xC6 \xBB\xF5\xB7\xCE "
    "\xBB\xFD\xBC\xBA\xC7\xD5\xB4\xCF\xB4\xD9.";
inline constexpr std::string_view kCacheOutdatedCp949 =
    "AIRAC \xB9\xF6\xC0\xFC \xC1\xA4\xBA\xB8\xB0\xA1 \xC0\xCF\xC4\xA1\xC7\xCF\xC1\xF6 \xBE\xCA\xBE\xC6 "
    "Corvane.dat \xC6\xC4\xC0\xCF\xC0\xBB \xBB\xF5\xB7\xCE \xBB\xFD\xBC\xBA\xC7\xD5\xB4\xCF\xB4\xD9.";

}  // namespace corvane::testing
