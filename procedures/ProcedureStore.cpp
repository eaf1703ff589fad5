// The procedure file parser: one airport's SIDSTARS file into the fixed
// tables of a ProcedureStore.
//
// The file is a sequence of sections (FIXES, RNWS, SIDS, STARS,
// APPROACHES), each opened and closed by a line of its own. The tables keep
// their end markers ("end") where the pages look for them, so the closing
// lines matter: a section that is never closed leaves its table unmarked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "navdata/CScan.h"
#include "navdata/Cp949.h"
#include "navdata/ProfileReader.h"
#include "navdata/TextReader.h"
#include "navdata/MicroDegrees.h"
#include "procedures/ProcedureStore.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {

namespace {

constexpr std::size_t kHeadFirstRead = 8;
constexpr std::size_t kHeadSecondRead = 49;
constexpr std::size_t kLineRead = 599;

// Widths of the name fields of fix and runway lines.
constexpr std::size_t kFixWordWidth = 6;
constexpr std::size_t kKindWordWidth = 9;
constexpr std::size_t kRunwayFirstWordWidth = 9;
constexpr std::size_t kRunwayDesignatorWidth = 6;

enum class Section { None, Fixes, Runways, Sids, Stars, Approaches };

struct SectionLines {
    Section section;
    std::string_view opening;
    std::string_view closing;
};

constexpr SectionLines kSections[] = {
    {Section::Fixes, "FIXES\n", "ENDFIXES\n"},
    {Section::Runways, "RNWS\n", "ENDRNWS\n"},
    {Section::Sids, "SIDS\n", "ENDSIDS\n"},
    {Section::Stars, "STARS\n", "ENDSTARS\n"},
    {Section::Approaches, "APPROACHES\n", "ENDAPPROACHES\n"},
};

std::string_view ClosingLine(Section section)
{
    for (const SectionLines& lines : kSections) {
        if (lines.section == section)
            return lines.closing;
    }
    return {};
}

// A name field: the next word, which must fit its field. A longer word
// would have been cut into two fields; the line is not used then.
bool NameField(CScan& scan, std::string& out, std::size_t width)
{
    std::string word;
    if (!scan.Word(word, std::numeric_limits<std::size_t>::max()) || word.size() > width)
        return false;
    out = std::move(word);
    return true;
}

// Tokens of a procedure line: split at blanks and line feeds only (a tab
// belongs to its token), at most kTokenCapacity - 1 of them, then "end".
Tokens SplitTokens(std::string_view text)
{
    Tokens tokens;
    std::size_t i = 0;
    while (i < text.size() && tokens.size() + 1 < ProcedureStore::kTokenCapacity) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n')
            ++i;
        if (i > start)
            tokens.emplace_back(text.substr(start, i - start));
    }
    tokens.emplace_back("end");
    return tokens;
}

// The text of the tokens before "end", each preceded by one blank.
std::string JoinTokens(const Tokens& tokens, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < tokens.size() && tokens[i] != "end"; ++i)
        text += " " + tokens[i];
    return text;
}

// The points of one translated line into a table entry. The rest of the
// entry is cleared, so an entry written twice (a STAR without its runway
// line is replaced by the next STAR) never keeps points of the one before.
void CopyProcedure(const LegTranslation& translation, Procedure& procedure)
{
    const std::size_t n = std::min(translation.count, kProcedurePoints);
    std::size_t j = 0;
    for (; j < n; ++j) {
        procedure.points[j] = translation.points[j];
        procedure.legs[j] = translation.texts[j];
    }
    for (; j < kProcedurePoints; ++j)
        procedure.points[j] = GeoPoint{};
    procedure.pointCount = n;
}

class ProcedureFileLoader {
public:
    ProcedureFileLoader(ProcedureStore& store, std::span<const std::string> labels)
        : store_(store), labels_(labels), translation_(std::make_unique<LegTranslation>())
    {
    }

    void Line(const std::string& line)
    {
        if (section_ == Section::None) {
            for (const SectionLines& lines : kSections) {
                if (line == lines.opening) {
                    section_ = lines.section;
                    return;
                }
            }
            return;
        }
        if (line == ClosingLine(section_)) {
            CloseSection();
            section_ = Section::None;
            return;
        }
        switch (section_) {
        case Section::Fixes: FixLine(line); break;
        case Section::Runways: RunwayLine(line); break;
        case Section::Sids: SidLine(line); break;
        case Section::Stars: StarLine(line); break;
        case Section::Approaches: ApproachLine(line); break;
        case Section::None: break;
        }
    }

private:
    void CloseSection()
    {
        switch (section_) {
        case Section::Fixes:
            ResolveColocatedFixes();
            store_.fixes[fixOrRunwayCount_].name = "end";
            fixOrRunwayCount_ = 0;
            break;
        case Section::Runways:
            store_.runwayNames[fixOrRunwayCount_] = "end";
            fixOrRunwayCount_ = 0;
            break;
        case Section::Sids: break;
        case Section::Stars: store_.stars[starIndex_].name = "end"; break;
        case Section::Approaches:
            store_.approaches[approachCount_].name = "end";
            store_.transitions[transitionCount_].name = "end";
            break;
        case Section::None: break;
        }
    }

    // FIX <name> LATLON N 37 33.15 E 126 47.29
    // FIX <name> COLOCATED <reference> <bearing> <distance>
    void FixLine(const std::string& line)
    {
        CScan scan(line);
        std::string first, name, kind;
        if (!NameField(scan, first, kFixWordWidth) || !NameField(scan, name, kFixWordWidth) ||
            !NameField(scan, kind, kKindWordWidth))
            return;
        if (kind == "LATLON")
            LatLonFix(line, name);
        else if (kind == "COLOCATED" && pendingColocated_.size() < ProcedureStore::kPendingColocatedCapacity)
            pendingColocated_.push_back(line);
    }

    void LatLonFix(const std::string& line, const std::string& name)
    {
        if (fixOrRunwayCount_ + 1 >= ProcedureStore::kFixCapacity)
            return;
        CScan scan(line);
        std::string word, latitudeLetter, longitudeLetter;
        int32_t latitudeDegrees = 0;
        int32_t longitudeDegrees = 0;
        double latitudeMinutes = 0;
        double longitudeMinutes = 0;
        const auto anyWidth = std::numeric_limits<std::size_t>::max();
        if (!scan.Word(word, anyWidth) || !scan.Word(word, anyWidth) || !scan.Word(word, anyWidth) ||
            !scan.Word(latitudeLetter, 1) || !scan.Int(latitudeDegrees) || !scan.Double(latitudeMinutes) ||
            !scan.Word(longitudeLetter, 1) || !scan.Int(longitudeDegrees) || !scan.Double(longitudeMinutes))
            return;
        double x = (longitudeMinutes / 60 + longitudeDegrees) * 1000000;
        double y = (latitudeMinutes / 60 + latitudeDegrees) * 1000000;
        // Truncation toward zero commutes with the sign, so the sign can go
        // on first; no int32 is ever negated.
        if (latitudeLetter == "S")
            y = -y;
        if (longitudeLetter == "W")
            x = -x;
        const auto xi = TruncateToInt32(x);
        const auto yi = TruncateToInt32(y);
        if (!xi || !yi)
            return;
        AppendFix(name, GeoPoint{*xi, *yi});
    }

    void AppendFix(const std::string& name, GeoPoint position)
    {
        if (fixOrRunwayCount_ + 1 >= ProcedureStore::kFixCapacity)
            return;
        store_.fixes[fixOrRunwayCount_] = ProcedureFix{name, position};
        ++fixOrRunwayCount_;
    }

    // COLOCATED fixes are placed once all LATLON fixes are known, in the
    // order of their lines, so one may refer to an earlier one but not to a
    // later one.
    void ResolveColocatedFixes()
    {
        for (const std::string& line : pendingColocated_) {
            CScan scan(line);
            std::string first, name, kind, reference;
            int32_t bearing = 0;
            int32_t distance = 0;
            if (!NameField(scan, first, kFixWordWidth) || !NameField(scan, name, kFixWordWidth) ||
                !NameField(scan, kind, kKindWordWidth) || !NameField(scan, reference, kFixWordWidth) ||
                !scan.Int(bearing) || !scan.Int(distance))
                continue;
            const auto origin =
                FindByName(std::span<const ProcedureFix>(store_.fixes.data(), fixOrRunwayCount_), reference);
            if (!origin)
                continue;
            const GeoPoint from = store_.fixes[*origin].position;
            const double angle = (bearing + 90.0) * kDegreeFactor;
            const double x = from.x - std::cos(angle) * kMicroDegreesPerMile * distance;
            const double y = std::sin(angle) * kMicroDegreesPerMile * distance + from.y;
            const auto xi = TruncateToInt32(x);
            const auto yi = TruncateToInt32(y);
            if (xi && yi)
                AppendFix(name, GeoPoint{*xi, *yi});
        }
        pendingColocated_.clear();
    }

    // RNW 15L
    void RunwayLine(const std::string& line)
    {
        CScan scan(line);
        std::string first, designator;
        if (!NameField(scan, first, kRunwayFirstWordWidth) || !NameField(scan, designator, kRunwayDesignatorWidth))
            return;
        if (fixOrRunwayCount_ + 1 >= ProcedureStore::kRunwayCapacity)
            return;
        store_.runwayNames[fixOrRunwayCount_] = designator;
        ++fixOrRunwayCount_;
    }

    static const std::string& Token(const Tokens& tokens, std::size_t i)
    {
        static const std::string none;
        return i + 1 < tokens.size() ? tokens[i] : none;
    }

    void SidLine(const std::string& line)
    {
        Tokens tokens = SplitTokens(line);
        const std::string& keyword = Token(tokens, 0);
        if (keyword == "SID") {
            procedureName_ = Token(tokens, 1);
            commonLegs_.clear();
            const std::string& third = Token(tokens, 2);
            if (third == "RNW")
                RegisterAndTranslateSid(tokens);
            else if (third == "FIX" || third == "TRK" || third == "HDG")
                commonLegs_ = JoinTokens(tokens, 2);
        } else if (keyword == "RNW") {
            // The runway's own legs first, then the legs the SID line gave
            // for all its runways.
            if (!commonLegs_.empty())
                tokens = SplitTokens(JoinTokens(tokens, 0) + commonLegs_);
            RegisterAndTranslateSid(tokens);
        } else if (keyword == "TRANSITION") {
            Transition(tokens);
        }
    }

    void RegisterAndTranslateSid(Tokens& tokens)
    {
        runwaySlots_.clear();
        store_.RegisterSidRunways(tokens, procedureName_, runwaySlots_);
        store_.TranslateLegs(tokens, labels_, *translation_);
        for (const int slot : runwaySlots_) {
            const auto index = static_cast<std::size_t>(slot);
            CopyProcedure(*translation_, store_.sids[index]);
        }
    }

    void Transition(Tokens& tokens)
    {
        if (transitionCount_ + 1 >= ProcedureStore::kTransitionCapacity)
            return;
        store_.transitions[transitionCount_].name = procedureName_ + " " + Token(tokens, 1);
        store_.TranslateLegs(tokens, labels_, *translation_);
        CopyProcedure(*translation_, store_.transitions[transitionCount_]);
        ++transitionCount_;
    }

    // The fix a STAR ends at: the one named after its last FIX keyword
    // (past an OVERFLY word, which is no fix).
    static std::string LastFix(const Tokens& tokens)
    {
        std::string last;
        for (std::size_t i = 0; i + 1 < tokens.size() && tokens[i] != "end"; ++i) {
            if (tokens[i] != "FIX")
                continue;
            std::size_t named = i + 1;
            if (Token(tokens, named) == "OVERFLY")
                ++named;
            last = Token(tokens, named);
        }
        return last;
    }

    void StarLine(const std::string& line)
    {
        Tokens tokens = SplitTokens(line);
        const std::string& keyword = Token(tokens, 0);
        const bool roomForStar = starIndex_ + 1 < ProcedureStore::kStarCapacity;
        if (keyword == "STAR") {
            procedureName_ = Token(tokens, 1);
            if (!roomForStar)
                return;
            store_.stars[starIndex_].name = procedureName_ + " " + LastFix(tokens);
            store_.TranslateLegs(tokens, labels_, *translation_);
            CopyProcedure(*translation_, store_.stars[starIndex_]);
        } else if (keyword == "TRANSITION") {
            Transition(tokens);
        } else if (keyword == "RNW") {
            // RNW 15L RNW 15R: the designators stand at the odd places.
            if (!roomForStar)
                return;
            const std::size_t n = tokens.size() - 1;
            for (std::size_t b = 0; b + 1 < n; b += 2)
                store_.stars[starIndex_].name += " " + tokens[b + 1];
            ++starIndex_;
        }
    }

    void ApproachLine(const std::string& line)
    {
        Tokens tokens = SplitTokens(line);
        const std::string& keyword = Token(tokens, 0);
        if (keyword == "APPROACH") {
            procedureName_ = Token(tokens, 1);
            if (approachCount_ + 1 >= ProcedureStore::kApproachCapacity)
                return;
            for (std::size_t i = 0; i + 1 < tokens.size() && tokens[i] != "end"; ++i) {
                if (tokens[i] == "RNW") {
                    store_.approaches[approachCount_].name = procedureName_ + " " + Token(tokens, i + 1);
                    break;
                }
            }
            store_.TranslateLegs(tokens, labels_, *translation_);
            CopyProcedure(*translation_, store_.approaches[approachCount_]);
            ++approachCount_;
        } else if (keyword == "TRANSITION") {
            Transition(tokens);
        }
    }

    ProcedureStore& store_;
    std::span<const std::string> labels_;
    std::unique_ptr<LegTranslation> translation_;

    Section section_ = Section::None;
    std::size_t fixOrRunwayCount_ = 0;  // one counter serves both sections
    std::size_t transitionCount_ = 0;
    std::size_t starIndex_ = 0;
    std::size_t approachCount_ = 0;
    std::string procedureName_;
    std::string commonLegs_;
    std::vector<int> runwaySlots_;
    std::vector<std::string> pendingColocated_;
};

template <std::size_t N>
void ClearPoints(std::array<Procedure, N>& table)
{
    for (Procedure& procedure : table) {
        procedure.points.fill(GeoPoint{});
        procedure.pointCount = 0;
    }
}

template <typename Record, std::size_t N>
void ClearNames(std::array<Record, N>& table)
{
    for (Record& record : table)
        record.name.clear();
}

}  // namespace

void ProcedureStore::LoadProcedureFile(const std::string& icao, const NavigationDatabase& database,
                                       const PlanPaths& plan, FrameworkServices& services)
{
    ClearPoints(sids);
    ClearPoints(transitions);
    ClearPoints(stars);
    ClearPoints(approaches);
    for (ProcedureFix& fix : fixes)
        fix.position = GeoPoint{};

    auto reader = TextReader::Open(JoinPath(database.sidStarsPath, icao + ".txt"));
    if (!reader) {
        stars[0].name = "end";
        approaches[0].name = "end";
        runwayNames[0] = "end";
        transitions[0].name = "end";
        fixes[0].name = "end";
        airportTitle.clear();
        services.ShowMessage(icao + Utf8ToCp949(UiString(ui::kProcedureFileMissingSuffix)));
        return;
    }

    runwayNames.fill(std::string());
    ClearNames(sids);
    ClearNames(fixes);
    ClearNames(transitions);
    ClearNames(stars);
    ClearNames(approaches);

    // The head: a short first read, then the title, which is whatever the
    // second read finds (the rest of a long first line, or the second line).
    std::string head;
    reader->GetLine(head, kHeadFirstRead + 1);
    std::string title;
    reader->GetLine(title, kHeadSecondRead + 1);
    airportTitle = std::string(TrimSpace(title));
    std::erase(airportTitle, ')');

    ProcedureFileLoader loader(*this, CurrentRunwayEndLabels(plan));
    std::string line;
    while (reader->GetLine(line, kLineRead + 1))
        loader.Line(line);
}

void ProcedureStore::RegisterSidRunways(const Tokens& tokens, const std::string& sidName,
                                        std::vector<int>& runwaySlots)
{
    // An empty name is a free entry: there is nothing to register.
    if (sidName.empty())
        return;
    const std::size_t limit = std::min(tokens.size(), kTokenCapacity);
    for (std::size_t i = 0; i + 1 < limit && tokens[i] != "end"; ++i) {
        if (tokens[i] != "RNW")
            continue;
        const std::string& designator = tokens[i + 1];
        if (designator.empty())
            continue;
        for (std::size_t b = 0; b < kRunwayCapacity && runwayNames[b] != "end"; ++b) {
            if (runwayNames[b] != designator)
                continue;
            if (runwaySlots.size() >= kRunwayCapacity)
                return;
            for (std::size_t k = 0; k < kSidsPerRunway; ++k) {
                const std::size_t index = b * kSidsPerRunway + k;
                if (sids[index].name.empty()) {
                    sids[index].name = sidName;
                    runwaySlots.push_back(static_cast<int>(index));
                    break;
                }
            }
        }
    }
}

std::optional<GeoPoint> ProcedureStore::FindProcedureFix(std::string_view name) const
{
    if (name.empty())
        return std::nullopt;
    if (const auto i = FindByName(BeforeEndMarker(fixes), name))
        return fixes[*i].position;
    return std::nullopt;
}

}  // namespace corvane
