#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace corvane {

// Lines of a file's raw bytes as Windows text mode reads them (a carriage
// return before a line feed dropped, the first Ctrl+Z byte ending the
// file), cut in place: the views point into the bytes, nothing is copied.
// TextReader gives the same lines through a folded copy of the file; the
// loaders read the large files this way because the copy and the byte-wise
// line assembly cost more than parsing the records.

// The bytes text mode reads: up to the first Ctrl+Z.
inline std::string_view TextModeBytes(std::string_view raw)
{
    const std::size_t end = raw.find('\x1a');
    return end == std::string_view::npos ? raw : raw.substr(0, end);
}

// Calls take(text, lineFeed) for every line: text without its line feed
// (and the carriage return before it), lineFeed false only for a last line
// that has none. Stops early when take returns false.
template <typename Take>
void ForEachTextLine(std::string_view raw, Take&& take)
{
    raw = TextModeBytes(raw);
    const char* p = raw.data();
    const char* const end = p + raw.size();
    while (p < end) {
        const auto* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* textEnd = feed != nullptr ? feed : end;
        if (feed != nullptr && textEnd > p && textEnd[-1] == '\r')
            --textEnd;
        if (!take(std::string_view(p, static_cast<std::size_t>(textEnd - p)), feed != nullptr))
            return;
        p = feed != nullptr ? feed + 1 : end;
    }
}

// The pieces fgets gives with a buffer of bufferSize bytes: every line cut
// into pieces of bufferSize - 1 bytes, its line feed counted as a byte of
// the last piece. take(text, lineFeed) gets each piece without that line
// feed, so a piece that held only the line feed comes as an empty text.
template <typename Take>
void ForEachTextPiece(std::string_view raw, std::size_t bufferSize, Take&& take)
{
    if (bufferSize < 2)
        return;
    const std::size_t limit = bufferSize - 1;
    bool going = true;
    ForEachTextLine(raw, [&](std::string_view text, bool lineFeed) {
        const std::size_t length = text.size() + (lineFeed ? 1 : 0);
        for (std::size_t offset = 0; offset < length && going; offset += limit) {
            const bool last = offset + limit >= length;
            going = take(text.substr(offset, limit), last && lineFeed);
        }
        return going;
    });
}

}  // namespace corvane
