// Random, mutated and truncated procedure files. Whatever a file holds, the
// loader must stay inside every table, keep the end markers where the pages
// look for them and leave no entry half written. Seeded, so a failure
// replays; meant to run under the AddressSanitizer build as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "navdata/NavigationStore.h"
#include "procedures/ProcedureStore.h"
#include "tests/procedures/ProcedureTestSupport.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::NamesOf;

// Vocabulary for Word(): leg keywords, section markers, the fixture's fix and runway names,
// numbers at and beyond the int32 and double limits, "nan", "inf", the markers "end" and "xxx",
// and an empty string, a tab, ")" and "\r". Because of this, generated lines can carry the
// loader's own markers in any place.
const std::vector<std::string> kWords = {
    "FIX",      "RNW",        "HOLD",     "AT",       "OR",       "ABOVE",      "BELOW",       "TRK",
    "HDG",      "UNTIL",      "FROM",     "INTERCEPT", "OVERFLY", "SPEED",      "ALT",         "LEGTIME",
    "LEGDIST",  "RIGHT",      "LEFT",     "TURN",     "INBOUNDCOURSE", "SID",   "STAR",        "APPROACH",
    "TRANSITION", "LATLON",   "COLOCATED", "VECTORS", "end",      "xxx",        "N",           "S",
    "E",        "W",          "AKDAN",    "BOSEN",    "HANUL",    "DOGUN",      "MISAP",       "15L",
    "33R",      "15R",        "33L",      "16",       "34",       "09C",        "0",           "90",
    "180",      "270",        "360",      "540",      "045",      "-90",        "3000",        "999999999",
    "2147483647", "-2147483648", "99999999999", "1e308", "nan",   "inf",        "37",          "30.5",
    "-0",       "",           "\t",       ")",        "\r",       "FIXES",       "ENDFIXES",
    "RNWS",     "ENDRNWS",    "SIDS",     "ENDSIDS",  "STARS",    "ENDSTARS",   "APPROACHES",  "ENDAPPROACHES"};

// Open and close lines come in pairs in the order fixes, runways, SIDs, STARs, approaches, so
// kind*2 opens and kind*2+1 closes a section of kind 0 to 4. The last entry has a blank before its
// newline and no partner, and only a stray pick reaches it.
const std::vector<std::string> kSectionLines = {"FIXES\n", "ENDFIXES\n", "RNWS\n", "ENDRNWS\n",
                                                "SIDS\n",  "ENDSIDS\n",  "STARS\n", "ENDSTARS\n",
                                                "APPROACHES\n", "ENDAPPROACHES\n", "ENDFIXES \n"};

// All randomness comes from the one mt19937 seeded in the constructor, so a seed gives the same
// files only while the methods call it in the same order. Adding or reordering any call changes
// every later file of a test.
class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    // Returns a uniform value in 0..n-1. The n == 0 guard returns 0 instead of building a
    // distribution whose upper bound n - 1 would wrap around to the largest size_t.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    // True with chance 1/n; OneIn(1), and OneIn(0) through the guard above, are always true.
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    std::string Word()
    {
        if (OneIn(12)) {
            // One word in twelve is junk of 1 to 8 bytes, or 1 to 40 in a quarter of those cases.
            // Each byte is 1 + Below(255), so it lies in 1..255 and is never NUL.
            std::string junk(1 + Below(OneIn(4) ? 40 : 8), ' ');
            // Any byte but Ctrl+Z, which ends a text-mode file: left in,
            // it would cut nearly every generated file short. Mutate puts
            // it in now and then.
            for (char& c : junk)
                c = static_cast<char>(1 + Below(255));
            std::replace(junk.begin(), junk.end(), '\x1a', '\x1b');
            return junk;
        }
        return kWords[Below(kWords.size())];
    }

    // Needs a non-empty list: Below(0) returns 0, and index 0 of an empty vector is past its end.
    std::string Pick(const std::vector<std::string>& words) { return words[Below(words.size())]; }

    std::string Number()
    {
        static const std::vector<std::string> numbers = {"0",   "045", "090", "135", "180", "225", "270", "315",
                                                         "360", "400", "-45", "5",   "10",  "3000", "99999999999"};
        // One time in three a listed value, including a negative course and one beyond int32;
        // otherwise a decimal in 0..399.
        return OneIn(3) ? Pick(numbers) : std::to_string(Below(400));
    }

    // A line of legs the translation knows, with now and then a word out
    // of place.
    std::string StructuredLegLine()
    {
        static const std::vector<std::string> starts = {"SID", "STAR", "APPROACH", "TRANSITION", "RNW"};
        static const std::vector<std::string> fixes = {"AKDAN", "BOSEN", "HANUL", "DOGUN", "MISAP", "NOPE"};
        static const std::vector<std::string> runways = {"15L", "33R", "15R", "33L", "16", "34", "04"};
        // The header is a start keyword followed by either a runway or "P" and a number 0..98, for
        // example "SID P42".
        std::string line = Pick(starts) + " " + (OneIn(2) ? Pick(runways) : "P" + std::to_string(Below(99)));
        if (OneIn(2))
            line += " RNW " + Pick(runways);
        // 1 to 8 legs per line, or 1 to 40 one time in eight, so lines sometimes hold more legs
        // than a procedure has points.
        const std::size_t legs = 1 + Below(OneIn(8) ? 40 : 8);
        for (std::size_t i = 0; i < legs; ++i) {
            // Seven leg shapes; value 6 falls to the default case and gives FIX OVERFLY.
            switch (Below(7)) {
            case 0: line += " RNW " + Pick(runways); break;
            case 1:
                line += " FIX " + Pick(fixes);
                if (OneIn(2))
                    line += OneIn(2) ? " AT OR ABOVE " + Number() : " " + Number();
                if (OneIn(3))
                    line += " SPEED " + Number();
                break;
            case 2: line += " " + Pick({"HDG", "TRK"}) + " " + Number() + " UNTIL " + Number(); break;
            case 3:
                line += " " + Pick({"HDG", "TRK"}) + " " + Number() + " UNTIL " + Number() + " FROM FIX " + Pick(fixes);
                break;
            case 4:
                line += " " + Pick({"HDG", "TRK"}) + " " + Number() + " INTERCEPT RADIAL " + Number() + " TO FIX " +
                        Pick(fixes);
                break;
            case 5:
                line += " HOLD AT FIX " + Pick(fixes) + " " + Pick({"LEFT", "RIGHT"}) + " TURN INBOUNDCOURSE " +
                        Number() + (OneIn(2) ? " ALT " + Number() : "") + (OneIn(3) ? " SPEED " + Number() : "") +
                        Pick({" LEGTIME 1", " LEGDIST 4", ""});
                break;
            default: line += " FIX OVERFLY " + Pick(fixes); break;
            }
            // After one leg in twelve a random word lands between legs, where the grammar expects
            // a keyword.
            if (OneIn(12))
                line += " " + Word();
        }
        // The trailing newline matches the file form; LegTranslationFuzz strips it before
        // tokenizing.
        return line + "\n";
    }

    std::string LegLine()
    {
        // Half of the lines follow the leg grammar; the other half are a start keyword and free
        // words.
        if (OneIn(2))
            return StructuredLegLine();
        static const std::vector<std::string> starts = {"SID", "STAR", "APPROACH", "TRANSITION", "RNW", "FIX"};
        std::string line = starts[Below(starts.size())] + " " + Word();
        // 0 to 23 extra words, or 100 to 159 one line in ten; one word in fifteen is preceded by
        // two blanks, so runs of blanks also reach the tokenizer.
        const std::size_t n = OneIn(10) ? 100 + Below(60) : Below(24);
        for (std::size_t i = 0; i < n; ++i)
            line += (OneIn(15) ? "  " : " ") + Word();
        return line + "\n";
    }

    std::string FixLine()
    {
        // The COLOCATED form, with three words after the keyword, one time in three; otherwise the
        // six-word LATLON shape of the fixture's "N 37 30.0 E 126 10.0".
        if (OneIn(3))
            return "FIX " + Word() + " COLOCATED " + Word() + " " + Word() + " " + Word() + "\n";
        return "FIX " + Word() + " LATLON " + Word() + " " + Word() + " " + Word() + " " + Word() + " " + Word() + " " +
               Word() + "\n";
    }

    // Well-formed lines in numbers, to run the tables into their ends.
    std::string FloodLine(std::size_t kind, std::size_t i)
    {
        const std::string n = std::to_string(i);
        switch (kind) {
        case 0:
            // Fix names F<i>, or C<i> placed next to F0, with minutes i % 60, so every line is
            // distinct and well formed.
            return OneIn(4) ? "FIX C" + n + " COLOCATED F0 90 " + n + "\n"
                            : "FIX F" + n + " LATLON N 37 " + std::to_string(i % 60) + ".0 E 126 10.0\n";
        // Runways 1..36, zero-padded below 10: i = 8 gives "RNW 09", i = 9 gives "RNW 10", i = 40
        // gives "RNW 05".
        case 1: return "RNW " + std::string(i % 36 < 9 ? "0" : "") + std::to_string(i % 36 + 1) + "\n";
        case 2:
            if (OneIn(2))
                return "TRANSITION T" + n + " FIX AKDAN FIX BOSEN\n";
            if (OneIn(2)) {
                std::string line = "SID MANY" + n;
                // From 0 to 29 pairs of runway legs before the fix, so a single SID line can name
                // many runways.
                for (std::size_t k = Below(30); k > 0; --k)
                    line += " RNW 15L RNW 33R";
                return line + " FIX AKDAN\n";
            }
            return "SID S" + n + " RNW " + (OneIn(2) ? "15L" : "16") + " FIX AKDAN\n";
        case 3:
            return OneIn(2) ? "TRANSITION T" + n + " FIX HANUL\n"
                            : "STAR S" + n + " FIX HANUL FIX DOGUN\nRNW 15L RNW 16\n";
        default:
            return OneIn(2) ? "TRANSITION T" + n + " FIX DOGUN\n" : "APPROACH A" + n + " FIX DOGUN RNW 15L\n";
        }
    }

    // A file from the grammar of procedure files, with random words in
    // every place and now and then far more entries than a table holds.
    std::string RandomFile()
    {
        // Four files in five open with a title comment; ExpectConsistent checks the airportTitle
        // the store keeps for its length and for ")".
        std::string file = OneIn(5) ? "" : "// RKZZ(RANDOM FIELD)\n";
        // Three files in four start with the four fixture fixes and four runways, so that random
        // legs can resolve names.
        if (!OneIn(4)) {
            // Known fixes and runways, so that legs find their positions.
            file += "FIXES\nFIX AKDAN LATLON N 37 30.0 E 126 10.0\nFIX BOSEN LATLON N 37 40.0 E 126 30.0\n"
                    "FIX HANUL LATLON N 37 15.0 E 126 25.0\nFIX DOGUN LATLON N 37 5.0 E 126 40.0\nENDFIXES\n"
                    "RNWS\nRNW 15L\nRNW 33R\nRNW 16\nRNW 34\nENDRNWS\n";
        }
        const std::size_t sections = 1 + Below(8);
        for (std::size_t s = 0; s < sections; ++s) {
            const std::size_t kind = Below(5);
            const bool flood = OneIn(6);
            // A flood section has 480 to 1079 fix lines or 150 to 749 lines of another kind; a
            // normal one has 0 to 29 lines.
            const std::size_t lines = flood ? (kind == 0 ? 480 : 150) + Below(600) : Below(30);
            file += kSectionLines[kind * 2];
            for (std::size_t i = 0; i < lines; ++i) {
                // A stray section marker appears once in 400 flood lines or once in 40 normal
                // ones, opening or closing sections out of order.
                if (OneIn(flood ? 400 : 40))
                    file += kSectionLines[Below(kSectionLines.size())];
                else if (flood)
                    file += FloodLine(kind, i);
                else if (kind == 0)
                    file += FixLine();
                else if (kind == 1)
                    file += "RNW " + Word() + "\n";
                else
                    file += LegLine();
            }
            // One section in eight is left without its closing line.
            if (!OneIn(8))
                file += kSectionLines[kind * 2 + 1];
        }
        return file;
    }

    // The fixture with a few edits: lines dropped, doubled or swapped,
    // words replaced or inserted near the keywords, bytes flipped, the end
    // cut off.
    std::string Mutate(const std::string& original)
    {
        // Splits into lines that keep their newline; a final line without one is kept as it is. An
        // empty original gives no lines, so no edit runs and the result is empty.
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < original.size()) {
            const std::size_t end = original.find('\n', start);
            const std::size_t stop = end == std::string::npos ? original.size() : end + 1;
            lines.push_back(original.substr(start, stop - start));
            start = stop;
        }
        // Between 1 and 6 edits. Each picks `line` first, then one of eight kinds.
        const std::size_t edits = 1 + Below(6);
        for (std::size_t e = 0; e < edits && !lines.empty(); ++e) {
            std::string& line = lines[Below(lines.size())];
            switch (Below(8)) {
            // Drops a random line, which need not be `line`.
            case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size()))); break;
            // Inserts a copy of `line` at a random position.
            case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size())), line); break;
            // Swaps `line` with a random line, which can be itself.
            case 2: std::swap(line, lines[Below(lines.size())]); break;
            case 3: {
                // Replace or insert a word next to a keyword.
                const std::size_t at = line.find(' ', Below(line.size() + 1));
                if (at != std::string::npos)
                    line.insert(at, " " + Word());
                break;
            }
            case 4:
                // Writes any byte 0..255 into the line, NUL and Ctrl+Z included.
                if (!line.empty())
                    line[Below(line.size())] = static_cast<char>(Below(256));
                break;
            case 5:
                // Cuts the line to a random length, possibly to nothing. Losing its newline joins
                // it with the next line.
                line = line.substr(0, Below(line.size() + 1));
                break;
            case 6: {
                std::string copy = line;
                if (!copy.empty() && copy.back() == '\n')
                    copy.pop_back();
                line = copy + " " + copy + "\n";  // doubles a line's legs
                break;
            }
            // Inserts a fresh leg line anywhere, after the last line included.
            default: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size() + 1)), LegLine()); break;
            }
        }
        std::string file;
        for (const std::string& l : lines)
            file += l;
        // One file in four is cut at a random byte, possibly in the middle of a word or of a CRLF
        // pair.
        if (OneIn(4))
            file.resize(Below(file.size() + 1));
        if (OneIn(5)) {  // Windows line ends, whole or in part
            std::string crlf;
            for (const char c : file)
                crlf += c == '\n' && !OneIn(7) ? std::string("\r\n") : std::string(1, c);
            file = crlf;
        }
        return file;
    }

    // Mostly the runway ends of the fixture airport, now and then random
    // or malformed ones.
    std::vector<std::string> Labels()
    {
        // Three times in four the six fixture labels are used; one time in five of those, one
        // label is replaced by three random words.
        if (!OneIn(4)) {
            std::vector<std::string> labels = {"15L 126440000 , 37480000", "33R 126460000 , 37450000",
                                               "15R 126430000 , 37475000", "33L 126450000 , 37445000",
                                               "16  126470000 , 37470000", "34  126475000 , 37440000"};
            if (OneIn(5))
                labels[Below(labels.size())] = Word() + " " + Word() + " " + Word();
            return labels;
        }
        std::vector<std::string> labels;
        // Otherwise 0 to PlanPaths::kRunwayEndLabelCapacity labels, never more, since LoadAndCheck
        // copies them into the plan's table.
        const std::size_t n = Below(PlanPaths::kRunwayEndLabelCapacity + 1);
        for (std::size_t i = 0; i < n; ++i) {
            if (OneIn(8)) {
                labels.push_back(Word() + " " + Word() + " " + Word() + " " + Word());
                continue;
            }
            static const std::vector<std::string> numbers = {"15", "33", "16", "34", "09", "27", "36", "18", "01"};
            static const std::vector<std::string> letters = {"L", "R", "C", " "};
            // x is 0 one time in four, and INT32_MIN replaces it one time in twenty at the call
            // below. The letter " " gives fixture-like labels such as "16  126470000 , 37470000".
            const int x = static_cast<int>(Below(4)) == 0 ? 0 : 126'000'000 + static_cast<int>(Below(1'000'000));
            const int y = 37'000'000 + static_cast<int>(Below(1'000'000));
            labels.push_back(testing::RunwayEndLabel(numbers[Below(numbers.size())], letters[Below(letters.size())],
                                                     OneIn(20) ? INT32_MIN : x, y));
        }
        return labels;
    }

private:
    std::mt19937 random_;
};

// Counts blanks; the checks below hold each leg text to at most 11 of them.
std::size_t Blanks(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')); }

// Finds the first "end" in a name table and expects it at an index no higher than lastAllowed. A
// table without "end" passes unchecked.
template <std::size_t N>
void ExpectEndWithin(const std::array<std::string, N>& table, std::size_t lastAllowed, const char* what)
{
    const auto end = std::find(table.begin(), table.end(), "end");
    if (end != table.end()) {
        EXPECT_LE(static_cast<std::size_t>(end - table.begin()), lastAllowed) << what;
    }
}

// Points of an entry: the points it counts, each with its leg text, then
// nothing but (0, 0).
void ExpectWellFormed(const Procedure& procedure, const char* what)
{
    const auto& points = procedure.points;
    const auto& legs = procedure.legs;
    // An over-large count is reported, and the loop below stops at kProcedurePoints anyway, so
    // these reads stay inside the arrays.
    if (procedure.pointCount > kProcedurePoints)
        ADD_FAILURE() << what << " counts " << procedure.pointCount << " points";
    std::size_t j = 0;
    for (; j < procedure.pointCount && j < kProcedurePoints; ++j) {
        if (legs[j].empty() || Blanks(legs[j]) > 11)
            ADD_FAILURE() << what << " point " << j << " has the leg text \"" << legs[j] << "\"";
    }
    for (; j < kProcedurePoints; ++j)
        if (points[j] != GeoPoint{})
            ADD_FAILURE() << what << " point " << j << " left behind the end of its points";
}

void ExpectConsistent(const ProcedureStore& s)
{
    ExpectEndWithin(s.runwayNames, ProcedureStore::kRunwayCapacity - 1, "runways");
    ExpectEndWithin(NamesOf(s.fixes), ProcedureStore::kFixCapacity - 1, "fixes");
    ExpectEndWithin(NamesOf(s.transitions), ProcedureStore::kTransitionCapacity - 1, "transitions");
    ExpectEndWithin(NamesOf(s.stars), ProcedureStore::kStarCapacity - 1, "STARs");
    ExpectEndWithin(NamesOf(s.approaches), ProcedureStore::kApproachCapacity - 1, "approaches");
    // The title kept from the file's header comment must stay within 49 characters and hold no
    // ")".
    EXPECT_LE(s.airportTitle.size(), 49u);
    EXPECT_EQ(s.airportTitle.find(')'), std::string::npos);

    const auto fixNames = NamesOf(s.fixes);
    const auto fixEnd = std::find(fixNames.begin(), fixNames.end(), "end");
    // Names before the first "end" must be 1 to 6 characters. When the table has no "end" the
    // condition is false at once and no name is checked.
    for (auto name = fixNames.begin(); fixEnd != fixNames.end() && name != fixEnd; ++name) {
        if (name->empty() || name->size() > 6)
            ADD_FAILURE() << "fix name \"" << *name << "\"";
    }
    // The SIDs of runway b fill slots b*kSidsPerRunway up to (b+1)*kSidsPerRunway-1. Within a
    // block the used slots must come first, and an empty-named slot must have no points and a
    // count of 0.
    for (std::size_t b = 0; b < ProcedureStore::kRunwayCapacity; ++b) {
        bool free = false;
        for (std::size_t k = 0; k < ProcedureStore::kSidsPerRunway; ++k) {
            const std::size_t i = b * ProcedureStore::kSidsPerRunway + k;
            if (s.sids[i].name.empty()) {
                free = true;
                if (s.sids[i].points[0] != GeoPoint{} || s.sids[i].pointCount != 0)
                    ADD_FAILURE() << "free SID entry " << i << " has points";
            } else {
                if (free)
                    ADD_FAILURE() << "SID entry " << i << " after a free one";
            }
            // Every slot, used or free, must also pass the point checks.
            ExpectWellFormed(s.sids[i], "SID");
        }
    }
    for (std::size_t i = 0; i < ProcedureStore::kTransitionCapacity; ++i)
        ExpectWellFormed(s.transitions[i], "transition");
    for (std::size_t i = 0; i < ProcedureStore::kStarCapacity; ++i)
        ExpectWellFormed(s.stars[i], "STAR");
    for (std::size_t i = 0; i < ProcedureStore::kApproachCapacity; ++i)
        ExpectWellFormed(s.approaches[i], "approach");
}

std::string Fixture()
{
    // Read in binary, so the fixture's bytes and any CRs reach Mutate unchanged. If the file
    // cannot be opened, the result is empty and the test's assertion stops it.
    std::ifstream in(std::string(CORVANE_TEST_DATA_DIR) + "/procedures/RKZZ.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <std::size_t N>
bool Full(const std::array<std::string, N>& table)
{
    // A table counts as full when its last slot holds the end marker.
    return table[N - 1] == "end";
}

// How often the generated files drove the loader to its limits, so that a
// generator that stopped reaching them would be noticed.
struct Reached {
    // Indices follow the names array of RandomFilesKeepTheStoreConsistent: fixes, runways,
    // transitions, STARs, approaches, SIDs of a runway.
    int full[6] = {};
    // Counts loads in which at least one SID got points: the break below adds at most one per
    // load.
    int sidPoints = 0;

    void Count(const ProcedureStore& s)
    {
        full[0] += Full(NamesOf(s.fixes));
        full[1] += Full(s.runwayNames);
        full[2] += Full(NamesOf(s.transitions));
        full[3] += Full(NamesOf(s.stars));
        full[4] += Full(NamesOf(s.approaches));
        for (std::size_t b = 0; b < ProcedureStore::kRunwayCapacity; ++b)
            full[5] += !s.sids[b * ProcedureStore::kSidsPerRunway + ProcedureStore::kSidsPerRunway - 1].name.empty();
        for (std::size_t i = 0; i < ProcedureStore::kSidCapacity; ++i) {
            if (s.sids[i].pointCount > 0) {
                ++sidPoints;
                break;
            }
        }
    }
};

class ProcedureFuzz : public ::testing::Test {
protected:
    // Points the database's sidStarsPath at the temporary directory where LoadAndCheck writes each
    // round's file.
    ProcedureFuzz() { nav->database.sidStarsPath = dir.str(); }

    void LoadAndCheck(Generator& gen, const std::string& content, std::size_t round)
    {
        const std::vector<std::string> labels = gen.Labels();
        // Clears every label slot before copying, so labels from an earlier round cannot outlast a
        // shorter list.
        std::fill(nav->plan.runwayEndLabels.begin(), nav->plan.runwayEndLabels.end(), std::string());
        std::copy(labels.begin(), labels.end(), nav->plan.runwayEndLabels.begin());
        nav->plan.runwayEndLabelCount = static_cast<int32_t>(labels.size());
        // A new file each round: rewriting one in place makes the file
        // system flush it on every close.
        const std::string icao = "FZ" + std::to_string(round);
        const std::string path = dir.Write(icao + ".txt", content);
        // The same store is loaded again each round, so the checks also see anything a load leaves
        // behind from the previous file.
        store->LoadProcedureFile(icao, nav->database, nav->plan, services);
        std::filesystem::remove(path);
        // Placed after the load, the trace marks only the failures of the checks below with the
        // round number.
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectConsistent(*store);
        // No generated file may produce a message through services. As an ASSERT it ends
        // LoadAndCheck, and the caller's HasFatalFailure check then ends the loop.
        ASSERT_TRUE(services.messages.empty());
        reached.Count(*store);
    }

    // Accumulates over all rounds of one test and is judged once at its end.
    Reached reached;

    testing::TempDir dir;
    std::unique_ptr<NavigationStore> nav = std::make_unique<NavigationStore>();
    std::unique_ptr<ProcedureStore> store = std::make_unique<ProcedureStore>();
    testing::FakeServices services;
};

TEST_F(ProcedureFuzz, MutatedFixtureFilesKeepTheStoreConsistent)
{
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    Generator gen(20240611);
    // Stops at the first failing round, so the report names one round and one file.
    for (std::size_t round = 0; round < 500 && !HasFatalFailure(); ++round) {
        LoadAndCheck(gen, gen.Mutate(fixture), round);
        if (HasFailure())
            break;
    }
    // More than half of the 500 loads must give a SID its points, so that mutations still leave a
    // fixture that mostly loads.
    EXPECT_GT(reached.sidPoints, 250);
}

TEST_F(ProcedureFuzz, RandomFilesKeepTheStoreConsistent)
{
    Generator gen(7);
    for (std::size_t round = 0; round < 120 && !HasFatalFailure(); ++round) {
        LoadAndCheck(gen, gen.RandomFile(), round);
        if (HasFailure())
            break;
    }
    const char* names[] = {"fixes", "runways", "transitions", "STARs", "approaches", "SIDs of a runway"};
    // Each of the six tables must have been filled to capacity in at least one of the 120 files.
    for (int k = 0; k < 6; ++k)
        EXPECT_GT(reached.full[k], 0) << names[k] << " never reached their capacity";
    EXPECT_GT(reached.sidPoints, 0);
}

TEST(LegTranslationFuzz, RandomLinesGiveWellFormedPoints)
{
    Generator gen(99);
    // MISAP sits at coordinates near the int32 limits, so the legs that use it carry extreme
    // values into the translation.
    auto store = testing::StoreWithFixes({{"AKDAN", {126'166'666, 37'500'000}},
                                          {"BOSEN", {126'500'000, 37'666'666}},
                                          {"HANUL", {126'416'666, 37'250'000}},
                                          {"DOGUN", {126'666'666, 37'083'333}},
                                          {"MISAP", {-2'000'000'000, 2'000'000'000}}});
    auto out = std::make_unique<LegTranslation>();
    for (int round = 0; round < 4000; ++round) {
        const std::string line = gen.LegLine();
        // Drops the trailing newline and tokenizes; LineTokens appends the "end" marker.
        Tokens tokens = testing::LineTokens(line.substr(0, line.size() - 1));
        // One list in ten loses that marker, so the translation must stop at the end of the list.
        if (gen.OneIn(10))
            tokens.pop_back();  // a caller's list without its end marker
        const Tokens before = tokens;
        const std::vector<std::string> labels = gen.Labels();
        store->TranslateLegs(tokens, labels, *out);
        SCOPED_TRACE(line);
        // The translation may neither add nor remove tokens, and may change a token only to "xxx".
        ASSERT_EQ(tokens.size(), before.size());
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i] != before[i]) {
                ASSERT_EQ(tokens[i], "xxx") << "token " << i;
            }
        }
        // The count must stay within kProcedurePoints, and each counted text must be non-empty
        // with at most 11 blanks.
        ASSERT_LE(out->count, kProcedurePoints);
        for (std::size_t j = 0; j < out->count; ++j) {
            ASSERT_FALSE(out->texts[j].empty()) << j;
            ASSERT_LE(Blanks(out->texts[j]), 11u) << out->texts[j];
        }
    }
}

}  // namespace
}  // namespace corvane
