#include "export/ApproachName.h"

#include <array>

namespace corvane {
namespace {

// Longer names first, so "VORDME16" is not read as a VOR approach to a
// runway "DME16". The ARINC letters are those of the route type of an
// approach record; MSFS's words are those of its approach types.
constexpr std::array<ApproachKind, 12> kKinds{{
    {"VORDME", 'D', "VORDME"},
    {"NDBDME", 'Q', "NDBDME"},
    {"LOCBC", 'B', "LOCALIZER_BACKCOURSE"},
    {"RNAV", 'R', "RNAV"},
    {"VORD", 'D', "VORDME"},
    {"ILS", 'I', "ILS"},
    {"LOC", 'L', "LOCALIZER"},
    {"RNV", 'R', "RNAV"},
    {"GPS", 'P', "GPS"},
    {"VOR", 'V', "VOR"},
    {"NDB", 'N', "NDB"},
    {"LDA", 'X', "LDA"},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDesignator(char c) { return c == 'L' || c == 'R' || c == 'C'; }

// "34L", "22", "34LZ" (with the suffix behind) from the text after the
// kind; the suffix may also stand in front ("Z34L") or behind a "-".
bool ReadRunway(std::string_view text, ApproachParts& parts, bool suffixMayLead)
{
    if (suffixMayLead && !text.empty() && IsUpper(text.front())) {
        parts.suffix = text.front();
        text.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    if (digits == 0 || digits > 2)
        return false;
    parts.runwayNumber = std::string(text.substr(0, digits));
    text.remove_prefix(digits);
    // "34LZ" has both; "22Z" only a suffix, which cannot be L, R or C
    // without being taken for a designator.
    if (!text.empty() && IsDesignator(text.front())) {
        parts.designator = text.front();
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.size() == 1 && IsUpper(text.front()) && parts.suffix == 0) {
        parts.suffix = text.front();
        text.remove_prefix(1);
    }
    return text.empty();
}

}  // namespace

std::optional<ApproachParts> SplitApproachName(std::string_view name)
{
    for (const ApproachKind& kind : kKinds) {
        if (name.substr(0, kind.name.size()) != kind.name)
            continue;
        ApproachParts parts;
        parts.kind = &kind;
        if (ReadRunway(name.substr(kind.name.size()), parts, true))
            return parts;
    }
    return std::nullopt;
}

std::string ProcedureApproachName(const ApproachParts& parts)
{
    std::string name(parts.kind->name);
    if (parts.suffix != 0)
        name += parts.suffix;
    return name + ApproachRunway(parts);
}

std::string ArincApproachName(const ApproachParts& parts)
{
    std::string name(1, parts.kind->arincLetter);
    name += ApproachRunway(parts);
    if (parts.suffix != 0) {
        if (parts.designator == 0)
            name += '-';
        name += parts.suffix;
    }
    return name;
}

std::optional<ApproachParts> SplitArincApproachName(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    for (const ApproachKind& kind : kKinds) {
        if (kind.arincLetter != name.front())
            continue;
        ApproachParts parts;
        parts.kind = &kind;
        // The suffix stands only behind the runway here.
        if (!ReadRunway(name.substr(1), parts, false))
            return std::nullopt;
        return parts;
    }
    return std::nullopt;
}

const ApproachKind* ApproachKindOfMsfsType(std::string_view type)
{
    for (const ApproachKind& kind : kKinds)
        if (kind.msfsType == type)
            return &kind;
    return nullptr;
}

std::string ApproachRunway(const ApproachParts& parts)
{
    std::string runway = parts.runwayNumber;
    if (parts.designator != 0)
        runway += parts.designator;
    return runway;
}

std::optional<MsfsRunway> MsfsRunwayOf(std::string_view runway)
{
    std::size_t digits = 0;
    while (digits < runway.size() && IsDigit(runway[digits]))
        ++digits;
    if (digits == 0 || digits > 2 || runway.size() > digits + 1)
        return std::nullopt;
    MsfsRunway out;
    const bool leadingZero = digits == 2 && runway[0] == '0';
    out.number = std::string(runway.substr(leadingZero ? 1 : 0, leadingZero ? 1 : digits));
    out.designator = "NONE";
    if (runway.size() == digits + 1) {
        switch (runway.back()) {
        case 'L': out.designator = "LEFT"; break;
        case 'R': out.designator = "RIGHT"; break;
        case 'C': out.designator = "CENTER"; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::string RunwayOfMsfs(std::string_view number, std::string_view designator)
{
    std::string runway(number);
    if (runway.size() == 1)
        runway.insert(runway.begin(), '0');
    if (designator == "LEFT")
        runway += 'L';
    else if (designator == "RIGHT")
        runway += 'R';
    else if (designator == "CENTER")
        runway += 'C';
    return runway;
}

}  // namespace corvane
