#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Reads fields from a text the way C's scanf family does, in the C locale
// whatever the user's locale: each conversion skips leading white space
// (except Chars), a width-limited word ends after `maxWidth` bytes even in
// the middle of a run of non-blanks, and numbers stop at the first byte
// that cannot continue them. A failed conversion consumes nothing after the
// skipped white space and leaves its output untouched.
class CScan {
public:
    explicit CScan(std::string_view text) : text_(text) {}

    bool Word(std::string& out, std::size_t maxWidth);  // "%Ns"
    bool Word(std::string_view& out, std::size_t maxWidth);  // same, the word left in the text
    bool Int(int32_t& out);                             // "%d"
    bool Double(double& out);                           // "%lf"
    bool Chars(std::string& out, std::size_t n);        // "%Nc"
    void SkipSpace();

    std::string_view Rest() const { return text_.substr(pos_); }
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool IsCSpace(char c);

// Leading decimal integer of a text as atoi reads it (0 when it has none).
int32_t LeadingInt(std::string_view text);

// Parses a whole text as a C-locale decimal number; false when it is not one.
bool ParseDouble(std::string_view text, double& out);

// Columns [column, column + width) of a fixed-width record (0-based
// column), cut short or empty where the line is shorter.
std::string_view FixedField(std::string_view line, std::size_t column, std::size_t width);

// Text with white space removed at both ends.
std::string_view TrimSpace(std::string_view text);

}  // namespace corvane
