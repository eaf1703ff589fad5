/*
 * Text helpers for table entries: upper-casing that leaves double-byte characters whole, and
 * cutting an entry into its blank-separated words.
 */
#include "PageText.h"

namespace corvane {

void UpperCaseAscii(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x81 && byte <= 0xFE) {
            ++i;  // the trail byte belongs to the same character
            continue;
        }
        if (byte >= 'a' && byte <= 'z')
            text[i] = static_cast<char>(byte - 'a' + 'A');
    }
}

std::string_view EntryWord(std::string_view entry, std::size_t n)
{
    std::size_t start = 0;
    for (std::size_t word = 0; word < n; ++word) {
        // Each blank ends one word, so "A  B" gives an empty word 1 between its two blanks and "B"
        // as word 2.
        const std::size_t blank = entry.find(' ', start);
        if (blank == std::string_view::npos)
            return {};
        start = blank + 1;
    }
    const std::size_t end = entry.find(' ', start);
    return entry.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace corvane
