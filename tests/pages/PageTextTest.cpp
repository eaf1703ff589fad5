/*
 * Checks the list used by the pages, in sorted and insertion order, and the text helpers
 * EntryWord, UpperCaseAscii and ListedEntryCount, each on edge cases such as empty text, doubled
 * blanks and bytes of 0x80 and up.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pages/PageList.h"
#include "pages/PageText.h"

namespace corvane {
namespace {

TEST(PageList, SortedListKeepsUnsignedByteOrderAndItsSelection)
{
    PageList list(PageList::Order::Sorted);
    for (const char* item : {"33", "15", "\xB0\xA1", "a", "B", "15"})
        list.Add(item);
    // Double-byte names (lead byte 0x80 and up) sort after every ASCII text.
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"15", "15", "33", "B", "a", "\xB0\xA1"}));
    // In the sorted list, index 2 is "33". Adding "09" pushes it to index 3, and the selection
    // follows it there.
    list.Select(2);
    list.Add("09");  // goes before the selection, which moves with its item
    EXPECT_EQ(list.SelectedText(), std::optional<std::string>("33"));
    // After "09" is added, the two "15" entries sit at indexes 1 and 2, so Find gives the first of
    // them.
    EXPECT_EQ(list.Find("15"), std::optional<std::size_t>(1));
    // An index past the end leaves nothing selected.
    list.Select(99);
    EXPECT_FALSE(list.Selected());
    // A selection is made first so that the checks below show Clear dropping it.
    list.Select(0);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.Selected());
}

TEST(PageList, UnsortedListKeepsTheOrderOfAdding)
{
    PageList list(PageList::Order::Insertion);
    for (const char* item : {"VOR33", "", "ILS15L"})
        list.Add(item);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"VOR33", "", "ILS15L"}));
}

TEST(EntryWord, CutsAtSingleBlanks)
{
    EXPECT_EQ(EntryWord("XYZ1A BBB 15L 15R", 0), "XYZ1A");
    EXPECT_EQ(EntryWord("XYZ1A BBB 15L 15R", 3), "15R");
    EXPECT_EQ(EntryWord("XYZ1A BBB 15L 15R", 4), "");
    EXPECT_EQ(EntryWord("A  B", 1), "");  // two blanks enclose an empty word
    EXPECT_EQ(EntryWord("A  B", 2), "B");
    EXPECT_EQ(EntryWord("", 0), "");
}

TEST(UpperCaseAscii, OnlyLettersAToZOutsideDoubleByteCharacters)
{
    // Bytes 0xB0 and 0xFE each take the next byte as a trail byte, so the z and 0x7A after them
    // stay as they are. The z after the hyphen is raised.
    std::string text = "rk\xB0za-1\xFE\x7A";
    UpperCaseAscii(text);
    EXPECT_EQ(text, "RK\xB0zA-1\xFE\x7A");
}

TEST(ListedEntryCount, StopsAtTheEndMarkerOrAfterTheLastEntryWithoutIt)
{
    std::array<std::string, 6> table{"33", "15", "end", "old", "", ""};
    EXPECT_EQ(ListedEntryCount(table, 6), 2u);
    EXPECT_EQ(ListedEntryCount(table, 1), 1u);
    table = {"ILS15L 15L", "", "VOR33 33", "", "", ""};  // no end marker
    // Without the marker, the count runs to the last non-empty entry, so the blank at index 1
    // counts: 3.
    EXPECT_EQ(ListedEntryCount(table, 6), 3u);
    table = {};
    EXPECT_EQ(ListedEntryCount(table, 6), 0u);
}

}  // namespace
}  // namespace corvane
