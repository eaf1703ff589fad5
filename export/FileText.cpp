#include "export/FileText.h"

#include <algorithm>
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

void WriteAceXmlHead(LineBuilder& out, const CCorvaneDoc& doc, const AceXmlHead& head)
{
    const std::string departure = XmlText(doc.departureId);
    const std::string destination = XmlText(doc.destinationId);
    out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.Line("");
    out.Line("<SimBase.Document Type=\"AceXML\" version=\"1,0\">");
    out.Line("    <Descr>AceXML Document</Descr>");
    out.Line("    <FlightPlan.FlightPlan>");
    out.Line({"        <Title>", departure, " to ", destination, "</Title>"});
    out.Line({"        <FPType>", XmlText(doc.flightPlanType), "</FPType>"});
    out.Line("        <RouteType>HighAlt</RouteType>");
    out.Line({"        <CruisingAlt>", XmlText(doc.cruiseAltitude), "</CruisingAlt>"});
    out.Line({"        <DepartureID>", departure, "</DepartureID>"});
    out.Line({"        <DepartureLLA>", head.position(doc.departurePoint), "</DepartureLLA>"});
    out.Line({"        <DestinationID>", destination, "</DestinationID>"});
    out.Line({"        <DestinationLLA>", head.position(doc.destinationPoint), "</DestinationLLA>"});
    out.Line({"        <Descr>", departure, ", ", destination, "</Descr>"});
    out.Line({"        <DeparturePosition>", XmlText(head.departurePosition), "</DeparturePosition>"});
    out.Line({"        <DepartureName>", XmlText(doc.departureName), "</DepartureName>"});
    out.Line({"        <DestinationName>", XmlText(doc.destinationName), "</DestinationName>"});
    out.Line("        <AppVersion>");
    out.Line({"            <AppVersionMajor>", head.appVersionMajor, "</AppVersionMajor>"});
    out.Line({"            <AppVersionBuild>", head.appVersionBuild, "</AppVersionBuild>"});
    out.Line("        </AppVersion>");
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

    // Only slots in use are compared: an empty slot is no point, though its
    // x is 0 like a point's on the prime meridian.
    const auto sameX = [](const PlanPaths::Path& path, std::size_t slot, int32_t x) {
        return SlotUsed(path, slot) && path[slot].x == x;
    };
    const auto& route = plan.routePositions;
    const std::size_t n = RouteLength(plan);
    RouteSpan span;
    span.first =
        n > 0 && (sameX(plan.sidPath, lastSid, route[0].x) || sameX(plan.sidTransitionPath, lastTransition, route[0].x))
            ? 1
            : 0;
    std::size_t i = span.first;
    for (; i < n; ++i) {
        if (i + 1 == n) {
            const int32_t x = route[i].x;
            if (sameX(plan.starTransitionPath, 0, x) || sameX(plan.starPath, 0, x) ||
                sameX(plan.approachTransitionPath, 0, x) || sameX(plan.approachPath, 0, x))
                break;
        }
    }
    span.end = std::max(i, span.first);
    return span;
}

const std::string& RouteAirwayOrEmpty(const PlanPaths& plan, std::size_t i)
{
    static const std::string empty;
    return i < plan.routeAirways.size() ? plan.routeAirways[i] : empty;
}

}  // namespace fileText
}  // namespace corvane
