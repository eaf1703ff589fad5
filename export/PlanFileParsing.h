#pragma once

// What every plan reader needs to take a file apart: its lines, fields,
// numbers in the C locale whatever the user's locale, and the elements of
// an XML file, each with the line it starts on so a message can name it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "export/PlanReaders.h"

namespace corvane::planFile {

// The file's lines without their CR LF or LF; the index is line - 1.
std::vector<std::string_view> Lines(std::string_view text);

// Decimal degrees, or a hemisphere letter with degrees, minutes and
// seconds as FSX and MSFS write them: "N37° 28' 8.67\"" (the degree sign
// or "*"). Micro-degrees, or nothing when the text is no angle in range.
std::optional<int32_t> DmsAngle(std::string_view text, double limit, char positive, char negative);

// A reader's result, with an error about a line the file does not have (a
// header or record cut short at the end) moved to the file's last line, so
// that the message sends the pilot to a line that exists.
PlanReadResult WithinFile(PlanReadResult result, std::string_view text);

// Without leading and trailing blanks and tabs.
std::string_view Trim(std::string_view s);

// The fields between the separators, each trimmed.
std::vector<std::string_view> Split(std::string_view s, char by);

// Degrees as "37.469075" or "-70.5"; micro-degrees, or nothing when the
// text is not a number in range.
std::optional<int32_t> MicroDegrees(std::string_view text, double limit);

// The elements of an XML text as path ("A/B/C"), attributes and text, with
// the line each starts on. Enough for the simulators' plans: elements,
// attributes, text, comments, the declaration, the five entities and
// numeric references. Anything else, or unbalanced tags, is an error.
struct XmlElement {
    std::string path;
    std::string id;  // the id attribute, if any
    std::string text;
    std::size_t line = 0;
};

std::variant<std::vector<XmlElement>, PlanReadError> ParseXml(std::string_view text);

}  // namespace corvane::planFile
