#pragma once

// Pieces shared by the route-file writer and the two PLN writers.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "export/CorvaneDoc.h"
#include "export/Writers.h"
#include "navdata/NavigationStore.h"

namespace corvane::fileText {

// Every file line ends with CR LF, the last one too. Texts from data files
// may hold control bytes (a NUL in a title, a lone CR in a name); none of
// them reaches the file except the tab, so no field can split its line,
// and the FSX file holds no character that XML 1.0 forbids. Neither code
// page uses bytes below 0x20 inside a character, so they are dropped byte
// by byte; every other byte is written as given.
class LineBuilder {
public:
    void Line(std::string_view text)
    {
        AppendText(text);
        text_.append("\r\n");
    }
    void Line(std::initializer_list<std::string_view> parts)
    {
        for (const std::string_view part : parts)
            AppendText(part);
        text_.append("\r\n");
    }
    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void AppendText(std::string_view text)
    {
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                text_.push_back(c);
    }

    std::string text_;
};

// Name of a SID, SID-transition, STAR or STAR-transition point and of a
// route fix: the whole leg text when it carries no altitude (field 1
// empty), otherwise its field 0.
std::string LegName(std::string_view legLine, const LegFields& fields);

// Name of an approach-transition or approach point in slot i: the whole leg
// text only when it carries no altitude and the approach leg after slot i
// exists, otherwise field 0. A final hold thus loses its holding fields
// from the name.
std::string ApproachLegName(std::string_view legLine, const LegFields& fields, const CCorvaneDoc& doc,
                            std::size_t slot);

// Is slot i of a path a point? Slots past the end count as empty.
inline bool SlotUsed(const PlanPaths::Path& path, std::size_t i) { return path.Used(i); }

// The route points written between the procedures: [first, end). The walk
// starts at point 1 when point 0 repeats the last SID point (slot 1 when no
// SID point is written) or the last SID-transition point (slot 0 when
// none); a last point that repeats the first point of the STAR transition,
// STAR, approach transition or approach is left out. Only x is compared.
struct RouteSpan {
    std::size_t first = 0;
    std::size_t end = 0;
};
RouteSpan EnRouteSpan(const PlanPaths& plan);

// Text held in CP949 as UTF-8 XML character data (with "&", "<" and ">"
// escaped), and as the value of a quoted attribute ('"' escaped too).
std::string XmlText(std::string_view cp949);
std::string XmlAttribute(std::string_view cp949);

// The opening of an AceXML flight plan (FSX and MSFS), from the XML
// declaration to the closing AppVersion: the simulators differ only in how
// a position is written, the runway named as the departure position and
// the version they claim.
struct AceXmlHead {
    std::string (*position)(GeoPoint);
    std::string_view departurePosition;  // CP949
    std::string_view appVersionMajor;
    std::string_view appVersionBuild;
};
void WriteAceXmlHead(LineBuilder& out, const CCorvaneDoc& doc, const AceXmlHead& head);

// Micro-degrees as decimal degrees with six decimals and nothing in front:
// "37.469075", "-70.500000".
std::string PlainDegrees(int32_t microDegrees);

// routeAirways[i], or empty past the table's end.
const std::string& RouteAirwayOrEmpty(const PlanPaths& plan, std::size_t i);

}  // namespace corvane::fileText
