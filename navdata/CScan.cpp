/*
 * Implements scanf-style conversions over a string_view with a cursor, pos_, that each successful
 * conversion moves past what it read. Free helpers build on it for whole-text numbers, fixed-width
 * columns and trimming. The number readers do not use the process locale, so the decimal point is
 * '.' whatever the user's settings.
 */
#include "CScan.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace corvane {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CScan::SkipSpace()
{
    while (pos_ < text_.size() && IsCSpace(text_[pos_]))
        ++pos_;
}

bool CScan::Word(std::string_view& out, std::size_t maxWidth)
{
    SkipSpace();
    const std::size_t start = pos_;
    // The word also stops at maxWidth bytes: with maxWidth 3, "ABCDE" gives "ABC" and leaves "DE"
    // for the next read. A width of 0 or an exhausted text gives false.
    while (pos_ < text_.size() && pos_ - start < maxWidth && !IsCSpace(text_[pos_]))
        ++pos_;
    if (pos_ == start)
        return false;
    out = text_.substr(start, pos_ - start);
    return true;
}

bool CScan::Word(std::string& out, std::size_t maxWidth)
{
    std::string_view word;
    if (!Word(word, maxWidth))
        return false;
    out.assign(word);
    return true;
}

bool CScan::Chars(std::string& out, std::size_t n)
{
    if (pos_ >= text_.size())
        return false;
    // No white space is skipped, and a short tail is taken as it is: asking for 5 bytes with 2
    // left gives those 2 and still returns true.
    const std::size_t take = std::min(n, text_.size() - pos_);
    out.assign(text_.substr(pos_, take));
    pos_ += take;
    return true;
}

bool CScan::Int(int32_t& out)
{
    SkipSpace();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
        negative = text_[p] == '-';
        ++p;
    }
    if (p >= text_.size() || !IsDigit(text_[p]))
        return false;
    int64_t value = 0;
    while (p < text_.size() && IsDigit(text_[p])) {
        // Saturate like strtol does; the caller's int then holds the limit.
        if (value <= INT32_MAX)
            value = value * 10 + (text_[p] - '0');
        ++p;
    }
    if (negative)
        value = -value;
    // Digits past the limit are still consumed, so "99999999999" clamps to INT32_MAX.
    // "-2147483648" reaches exactly INT32_MIN after negation and is kept.
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    out = static_cast<int32_t>(value);
    pos_ = p;
    return true;
}

bool CScan::Double(double& out)
{
    SkipSpace();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
        negative = text_[p] == '-';
        ++p;
    }
    // from_chars takes no sign of its own beyond a minus, and never looks at
    // the locale; the sign is applied here so "+5" and "-0" read as in C.
    const char* first = text_.data() + p;
    const char* last = text_.data() + text_.size();
    // A second sign right after the first, as in "+-5", is rejected here because from_chars would
    // otherwise take the minus.
    if (first < last && (*first == '+' || *first == '-'))
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (end == first)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Keep scanf's answer for huge or tiny magnitudes (inf or 0),
        // still in the C locale.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        // strtod_l needs a NUL-terminated text, so only the bytes that from_chars matched are
        // copied.
        const std::string copy(first, end);
        value = strtod_l(copy.c_str(), nullptr, cLocale);
    }
    out = negative ? -value : value;
    // pos_ moves only on success, to just past the characters from_chars consumed.
    pos_ = static_cast<std::size_t>(end - text_.data());
    return true;
}

int32_t LeadingInt(std::string_view text)
{
    CScan scan(text);
    int32_t value = 0;
    return scan.Int(value) ? value : 0;
}

bool ParseDouble(std::string_view text, double& out)
{
    CScan scan(text);
    double value = 0;
    if (!scan.Double(value))
        return false;
    scan.SkipSpace();
    // Trailing white space is allowed, but anything else fails: "1.5 " parses and "1.5x" does not.
    if (!scan.AtEnd())
        return false;
    out = value;
    return true;
}

std::string_view FixedField(std::string_view line, std::size_t column, std::size_t width)
{
    // FixedField("ABCDEF", 4, 5) gives "EF", and any column of 6 or more gives an empty view.
    if (column >= line.size())
        return {};
    return line.substr(column, width);
}

std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && IsCSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace corvane
