#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// Upper-cases the letters a-z in place. Everything else stays, and so do
// both bytes of a double-byte character of the legacy code page (lead byte
// 0x81-0xFE): its second byte may fall in a-z and must not change.
void UpperCaseAscii(std::string& text);

// Word n of a table entry cut at single blanks: word 0 is the text before
// the first blank, word 1 the text between the first and the second blank,
// and so on. A word past the last one is empty.
std::string_view EntryWord(std::string_view entry, std::size_t n);

// The name of a table entry: the entry itself, or a record's name.
inline const std::string& EntryName(const std::string& entry) { return entry; }
template <typename Record>
const std::string& EntryName(const Record& record)
{
    return record.name;
}

// How many leading entries of a name table a page lists: the entries before
// the end marker "end". A table that holds no end marker had its section
// missing from the file (the marker is written when the section closes); it
// lists its entries up to the last non-empty one, so that a file without
// the section lists nothing instead of a column of blank lines.
template <typename Table>
std::size_t ListedEntryCount(const Table& table, std::size_t limit)
{
    const std::size_t n = limit < table.size() ? limit : table.size();
    for (std::size_t i = 0; i < n; ++i)
        if (EntryName(table[i]) == "end")
            return i;
    std::size_t used = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!EntryName(table[i]).empty())
            used = i + 1;
    return used;
}

// The leading records of a table that a page lists (see ListedEntryCount).
template <typename Record, std::size_t N>
std::span<const Record> ListedRecords(const std::array<Record, N>& table, std::size_t limit = N)
{
    return std::span<const Record>(table.data(), ListedEntryCount(table, limit));
}

}  // namespace corvane
