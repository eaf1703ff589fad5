#include "export/FileText.h"

#include <charconv>
#include <cstdint>

#include "export/Writers.h"
#include "navdata/Cp949.h"

namespace corvane {

std::string FormatDegrees(int32_t microDegrees)
{
    // printf "%9lf" of v / 1e6 prints exactly the integer's digits with a
    // point before the last six (the double is far closer to the decimal
    // value than half a millionth), but printf takes its decimal point from
    // LC_NUMERIC. Built from the digits, the text is the same in every locale.
    const int64_t value = microDegrees;
    const uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
    char whole[24];
    const auto wholeEnd = std::to_chars(whole, whole + sizeof whole, magnitude / 1'000'000).ptr;
    uint64_t fraction = magnitude % 1'000'000;
    char fractionDigits[6];
    for (int k = 5; k >= 0; --k) {
        fractionDigits[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }

    std::string text;
    if (value < 0)
        text.push_back('-');
    text.append(whole, wholeEnd);
    text.push_back('.');
    text.append(fractionDigits, sizeof fractionDigits);
    if (text.size() < 9)
        text.insert(0, 9 - text.size(), ' ');
    return text;
}

std::string PositionLine(GeoPoint p, std::string_view tail)
{
    std::string line = "1 ";
    line += p.y > 0 ? "N " : "S";
    line += FormatDegrees(p.y);
    line += p.x > 0 ? " E " : "W";
    line += FormatDegrees(p.x);
    line += tail;
    return line;
}

namespace fileText {

// The FSX file declares UTF-8, so the held CP949 bytes are converted, and
// a name with "&" or "<" must not break the XML.
std::string XmlText(std::string_view cp949)
{
    const std::string utf8 = Cp949ToUtf8(cp949);
    std::string text;
    text.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        default: text += c; break;
        }
    }
    return text;
}

// Inside the quoted id attribute the quotation mark must be escaped too.
std::string XmlAttribute(std::string_view cp949)
{
    std::string text;
    for (const char c : XmlText(cp949)) {
        if (c == '"')
            text += "&quot;";
        else
            text += c;
    }
    return text;
}

std::string PlainDegrees(int32_t microDegrees)
{
    const std::string padded = FormatDegrees(microDegrees);
    return padded.substr(padded.find_first_not_of(' '));
}

std::string LegName(std::string_view legLine, const LegFields& fields)
{
    return fields[1].empty() ? std::string(legLine) : fields[0];
}

std::string ApproachLegName(std::string_view legLine, const LegFields& fields, const CCorvaneDoc& doc,
                            std::size_t slot)
{
    const bool nextApproachLeg = slot + 1 < doc.approachLegs.size() && !doc.approachLegs[slot + 1].empty();
    return fields[1].empty() && nextApproachLeg ? std::string(legLine) : fields[0];
}

RouteSpan EnRouteSpan(const PlanPaths& plan)
{
    std::size_t lastSid = 1;
    for (std::size_t i = 2; SlotUsed(plan.sidPath, i); ++i)
        lastSid = i;
    std::size_t lastTransition = 0;
    for (std::size_t i = 1; SlotUsed(plan.sidTransitionPath, i); ++i)
        lastTransition = i;

    const auto& route = plan.routePositions;
    RouteSpan span;
    span.first = (route[0].x == plan.sidPath[lastSid].x || route[0].x == plan.sidTransitionPath[lastTransition].x)
                     ? 1
                     : 0;
    std::size_t i = span.first;
    for (; i < route.size() && route[i].x != 0; ++i) {
        const bool last = i + 1 == route.size() || route[i + 1].x == 0;
        if (last) {
            const int32_t x = route[i].x;
            if (x == plan.starTransitionPath[0].x || x == plan.starPath[0].x ||
                x == plan.approachTransitionPath[0].x || x == plan.approachPath[0].x)
                break;
        }
    }
    span.end = i;
    return span;
}

const std::string& RouteAirwayOrEmpty(const PlanPaths& plan, std::size_t i)
{
    static const std::string empty;
    return i < plan.routeAirways.size() ? plan.routeAirways[i] : empty;
}

}  // namespace fileText
}  // namespace corvane
