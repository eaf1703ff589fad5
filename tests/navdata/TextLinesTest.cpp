/*
 * Checks that ForEachTextLine and ForEachTextPiece, which cut lines out of the raw bytes in place,
 * yield exactly what TextReader::GetLine yields from its folded copy. Both sides are turned into
 * lists of strings with their line feeds put back. The lists are then compared over a table of
 * edge cases and a seeded random run at several buffer sizes, with SIZE_MAX standing for whole
 * lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "navdata/TextLines.h"
#include "navdata/TextReader.h"

namespace corvane {
namespace {

// The pieces TextReader (the folded copy) gives, line feeds included.
std::vector<std::string> ReaderPieces(const std::string& raw, std::size_t bufferSize)
{
    auto reader = TextReader::FromBytes(raw);
    std::vector<std::string> pieces;
    std::string piece;
    while (reader.GetLine(piece, bufferSize))
        pieces.push_back(piece);
    return pieces;
}

// The pieces cut in place, the line feed put back where the piece had one.
std::vector<std::string> InPlacePieces(const std::string& raw, std::size_t bufferSize)
{
    std::vector<std::string> pieces;
    const auto take = [&](std::string_view text, bool lineFeed) {
        pieces.push_back(std::string(text) + (lineFeed ? "\n" : ""));
        return true;
    };
    // SIZE_MAX selects whole lines, compared against GetLine with a buffer that never cuts.
    if (bufferSize == SIZE_MAX)
        ForEachTextLine(raw, take);
    else
        ForEachTextPiece(raw, bufferSize, take);
    return pieces;
}

struct Case {
    const char* name;
    std::string raw;
};

const std::vector<Case>& Cases()
{
    // A buffer of 100 holds 99 bytes, so these lengths straddle the cut. 98 x's and CR LF fit in
    // one 99-byte piece, while 99 x's fill a piece and leave the line feed on its own. A CR at the
    // cut is kept because "y" follows it.
    static const std::vector<Case> cases{
        {"empty file", ""},
        {"LF lines", "ab\ncd\n"},
        {"CR LF lines", "ab\r\ncd\r\n"},
        {"no final line feed", "ab\r\ncd"},
        {"final CR without LF", "ab\r\ncd\r"},
        {"blank lines", "\n\r\n\n;c\r\n\r\n"},
        {"lone CR inside a line", "a\rb\r\n"},
        {"CR CR LF keeps one CR", "ab\r\r\ncd\n"},
        {"CR before Ctrl+Z stays", "ab\r\x1a\ncd\n"},
        {"Ctrl+Z ends the file", "ab\r\ncd\x1a\r\nef\r\n"},
        {"Ctrl+Z first", "\x1a" "ab\n"},
        {"NUL and high bytes", std::string("a\0b\xff\r\n\xb9\xf6\r\n", 9)},
        {"98 bytes and CR LF", std::string(98, 'x') + "\r\n" + "y\n"},
        {"99 bytes and CR LF: the line feed is a piece of its own", std::string(99, 'x') + "\r\n" + "y\n"},
        {"100 bytes and LF", std::string(100, 'x') + "\n"},
        {"198 bytes and CR LF", std::string(198, 'x') + "\r\n"},
        {"199 bytes without line feed", std::string(199, 'x')},
        {"CR at the cut", std::string(98, 'x') + "\r" + "y\r\n"},
    };
    return cases;
}

TEST(TextLines, PiecesAndLinesAreThoseOfTheFoldedCopy)
{
    for (const Case& c : Cases()) {
        // A buffer of 2 gives one-byte pieces, so every CR LF is split across two pieces.
        for (const std::size_t bufferSize : {std::size_t{2}, std::size_t{4}, std::size_t{100}, SIZE_MAX}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(bufferSize));
            EXPECT_EQ(InPlacePieces(c.raw, bufferSize), ReaderPieces(c.raw, bufferSize));
        }
    }
}

// Random files over the bytes that matter (line ends, Ctrl+Z, comment mark,
// NUL, a high byte, blanks, digits), so that no combination of them is
// missed by the table above.
TEST(TextLines, RandomBytesSplitAsTheFoldedCopy)
{
    const std::string alphabet("\r\n\x1a;\0\xb0 1.xyz", 12);
    // A fixed seed makes every round repeatable, so a reported round number can be rerun; only the
    // upper bits of the state are used.
    uint64_t state = 16;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state >> 33);
    };
    for (int round = 0; round < 2000; ++round) {
        // Up to 259 bytes, enough to cross the 100-byte cut twice.
        std::string raw(next() % 260, ' ');
        for (char& c : raw)
            c = alphabet[next() % alphabet.size()];
        // Ctrl+Z ends a file early: keep most files longer.
        if (round % 2 == 0)
            for (char& c : raw)
                if (c == '\x1a')
                    c = 'z';
        for (const std::size_t bufferSize : {std::size_t{3}, std::size_t{100}, SIZE_MAX}) {
            ASSERT_EQ(InPlacePieces(raw, bufferSize), ReaderPieces(raw, bufferSize))
                << "round " << round << ", buffer " << bufferSize;
        }
    }
}

TEST(TextLines, StopsWhenTheTakerSaysSo)
{
    std::vector<std::string> lines;
    ForEachTextLine("a\nb\nc\n", [&](std::string_view text, bool) {
        lines.emplace_back(text);
        // Returns false on the second line, so "c" is never delivered.
        return lines.size() < 2;
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> pieces;
    ForEachTextPiece("abcdef\ngh\n", 3, [&](std::string_view text, bool) {
        pieces.emplace_back(text);
        // A buffer of 3 cuts two-byte pieces; the taker returns false on the second, so "ef" is
        // never delivered.
        return pieces.size() < 2;
    });
    EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "cd"}));
}

}  // namespace
}  // namespace corvane
