// Pieces the plan readers share: lines, fields, numbers and a small XML
// reader, each with the line it came from so a message can name it.

#include "export/PlanFileParsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace corvane::planFile {

namespace {

// Pairs a line number with a reason for the readers' messages.
PlanReadError Error(std::size_t line, std::string reason) { return PlanReadError{line, std::move(reason)}; }

// Replaces the five named entities and numeric references. An '&' without a ';', or any other
// name, fails the whole text. Hex references need a lowercase 'x': in "&#X41;" the 'X' stays in
// the digits, strtoul stops there, and the reference is refused.
std::optional<std::string> Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t end = s.find(';', i);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            // Example: "&#x41;" leaves digits "41", read in base 16 as 0x41, which becomes 'A'. A
            // bare "&#x" leaves no digits and is refused.
            const std::string digits(name.substr(name[1] == 'x' ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, name[1] == 'x' ? 16 : 10);
            if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            // The code point is written as UTF-8. Example: 0xB0 is below 0x800, so it becomes
            // 0xC0|2 = 0xC2 and then 0x80|0x30 = 0xB0.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (code >> 18));
                out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else {
            return std::nullopt;
        }
        // i moves to the ';', and the loop's ++i then steps past it.
        i = end;
    }
    return out;
}

// A non-negative number in the C locale, whatever the user's locale.
std::optional<double> Number(std::string_view text)
{
    text = Trim(text);
    double value = 0;
    // from_chars takes no leading '+', so "+5" fails here. Infinite values, trailing characters
    // and negative values are refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

// The file's lines without their CR LF or LF; the index is line - 1.
std::vector<std::string_view> Lines(std::string_view text)
{
    // A last line without a newline is still kept, but text ending in '\n' adds no empty line
    // after it. Empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Text that does not start with one of the two hemisphere letters is read as decimal degrees.
// Example: "N37° 28' 8.67\"" gives 37 + 28/60 + 8.67/3600 = 37.469075, which is 37469075
// micro-degrees.
std::optional<int32_t> DmsAngle(std::string_view text, double limit, char positive, char negative)
{
    text = Trim(text);
    if (text.empty() || (text.front() != positive && text.front() != negative))
        return MicroDegrees(text, limit);
    const bool flip = text.front() == negative;
    text.remove_prefix(1);
    // The degree mark may be the UTF-8 "°" (two bytes, so the minutes start two bytes on) or a '*'
    // (one byte).
    std::size_t degreeEnd = text.find("\xC2\xB0");
    std::size_t minutesStart = degreeEnd + 2;
    if (degreeEnd == std::string_view::npos) {
        degreeEnd = text.find('*');
        minutesStart = degreeEnd + 1;
    }
    const std::size_t minutesEnd = text.find('\'');
    const std::size_t secondsEnd = text.find('"');
    // The marks must come in the order degree, minute, second, and the closing '"' must be the
    // last character.
    if (degreeEnd == std::string_view::npos || minutesEnd == std::string_view::npos || minutesEnd < minutesStart ||
        secondsEnd == std::string_view::npos || secondsEnd < minutesEnd || secondsEnd + 1 != text.size())
        return std::nullopt;
    const auto degrees = Number(text.substr(0, degreeEnd));
    const auto minutes = Number(text.substr(minutesStart, minutesEnd - minutesStart));
    const auto seconds = Number(text.substr(minutesEnd + 1, secondsEnd - minutesEnd - 1));
    if (!degrees || !minutes || !seconds || *minutes >= 60 || *seconds >= 60)
        return std::nullopt;
    const double value = *degrees + *minutes / 60.0 + *seconds / 3600.0;
    // Minutes and seconds are each kept below 60. The limit applies to the combined value, so
    // "N90° 0' 1\"" fails.
    if (value > limit)
        return std::nullopt;
    const auto micro = static_cast<int32_t>(std::lround(value * 1'000'000.0));
    return flip ? -micro : micro;
}

PlanReadResult WithinFile(PlanReadResult result, std::string_view text)
{
    // A line of 0, or one past the end, is moved into 1 to the line count. The lower bound stays 1
    // even for empty text.
    if (auto* error = std::get_if<PlanReadError>(&result))
        error->line = std::clamp<std::size_t>(error->line, 1, std::max<std::size_t>(Lines(text).size(), 1));
    return result;
}

// Only blanks and tabs are removed. A CR or LF stays part of the text.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Always gives at least one part. Empty text gives one empty part, and a trailing separator adds
// an empty last part.
std::vector<std::string_view> Split(std::string_view s, char by)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(by);
        parts.push_back(Trim(s.substr(0, at)));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

// Degrees as "37.469075" or "-70.5"; micro-degrees, or nothing when the
// text is not a number in range.
std::optional<int32_t> MicroDegrees(std::string_view text, double limit)
{
    // The copy supplies the terminator that strtod needs. The negated test also refuses NaN.
    // Example: "-70.5" with limit 180 gives -70500000.
    const std::string copy(Trim(text));
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    const double degrees = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !(std::fabs(degrees) <= limit))
        return std::nullopt;
    return static_cast<int32_t>(std::lround(degrees * 1'000'000.0));
}

// Elements are listed flat in document order, with slash-joined paths. The open stack holds
// indexes into that list, so text goes to the innermost element still open.
std::variant<std::vector<XmlElement>, PlanReadError> ParseXml(std::string_view text)
{
    std::vector<XmlElement> elements;
    std::vector<std::pair<std::string, std::size_t>> open;  // name, element index
    std::size_t line = 1;
    std::size_t i = 0;
    // Moving forward counts each newline passed, so every tag and error gets its line.
    auto advance = [&](std::size_t to) {
        for (; i < to && i < text.size(); ++i)
            if (text[i] == '\n')
                ++line;
    };
    bool rootSeen = false;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        const std::string_view between = text.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        // Outside the root only blanks, CR, LF and the UTF-8 byte-order-mark bytes are allowed.
        if (open.empty() && !Trim(between).empty() && Trim(between) != "\r\n" &&
            between.find_first_not_of(" \t\r\n\xEF\xBB\xBF") != std::string_view::npos)
            return Error(line, "text outside the document element");
        if (!open.empty()) {
            const auto unescaped = Unescape(between);
            if (!unescaped)
                return Error(line, "an unknown entity");
            // Text on either side of child elements is joined into the parent's one text.
            elements[open.back().second].text += *unescaped;
        }
        if (lt == std::string_view::npos)
            break;
        advance(lt);
        const std::size_t tagLine = line;
        // Comments and "<?...?>" declarations are skipped whole, and their newlines are still
        // counted.
        if (text.substr(lt, 4) == "<!--") {
            const std::size_t end = text.find("-->", lt);
            if (end == std::string_view::npos)
                return Error(tagLine, "an unclosed comment");
            advance(end + 3);
            continue;
        }
        if (text.substr(lt, 2) == "<?") {
            const std::size_t end = text.find("?>", lt);
            if (end == std::string_view::npos)
                return Error(tagLine, "an unclosed declaration");
            advance(end + 2);
            continue;
        }
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos)
            return Error(tagLine, "an unclosed tag");
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        advance(gt + 1);
        // A closing tag must match the innermost open element. Blanks after its name are trimmed.
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = Trim(tag.substr(1));
            if (open.empty() || open.back().first != name)
                return Error(tagLine, "the closing tag </" + std::string(name) + "> does not match");
            open.pop_back();
            continue;
        }
        // A self-closing element is recorded but never opened, so its text stays empty.
        const bool empty = !tag.empty() && tag.back() == '/';
        if (empty)
            tag.remove_suffix(1);
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n");
        const std::string name(tag.substr(0, nameEnd));
        if (name.empty() || name.find_first_of("<&\"'=") != std::string::npos)
            return Error(tagLine, "a malformed tag");
        // Only one root element may exist; a second top-level tag fails.
        if (open.empty() && rootSeen)
            return Error(tagLine, "a second document element");
        rootSeen = true;
        XmlElement element;
        element.line = tagLine;
        element.path = open.empty() ? name : elements[open.back().second].path + "/" + name;
        // Attributes: name="value" or name='value'.
        std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);
        // Line breaks between attributes are blanks too.
        for (std::size_t start; (start = rest.find_first_not_of(" \t\r\n")) != std::string_view::npos;) {
            rest = rest.substr(start);
            const std::size_t eq = rest.find('=');
            if (eq == std::string_view::npos || eq + 1 >= rest.size())
                return Error(tagLine, "a malformed attribute");
            // The quote must follow '=' directly, so a blank before the quote makes the attribute
            // malformed.
            const char quote = rest[eq + 1];
            const std::size_t close = rest.find(quote, eq + 2);
            if ((quote != '"' && quote != '\'') || close == std::string_view::npos)
                return Error(tagLine, "a malformed attribute");
            const auto value = Unescape(rest.substr(eq + 2, close - eq - 2));
            if (!value)
                return Error(tagLine, "an unknown entity");
            if (Trim(rest.substr(0, eq)) == "id")
                element.id = *value;
            rest = rest.substr(close + 1);
        }
        elements.push_back(std::move(element));
        if (!empty)
            open.emplace_back(name, elements.size() - 1);
    }
    // Reaching the end with an element still open is an error at the last line counted.
    if (!open.empty())
        return Error(line, "the element <" + open.back().first + "> is not closed");
    if (!rootSeen)
        return Error(1, "no XML document element");
    return elements;
}

}  // namespace corvane::planFile
