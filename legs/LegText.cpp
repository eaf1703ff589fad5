/*
 * Turns a leg table into text: the cell strings the views share, and whole-table exports as
 * aligned text, CSV and JSON. Cell, AsCsv and AsJson convert names from the CP949 bytes the legs
 * hold into UTF-8 and format numbers with Fixed, which does not depend on the locale. AsText first
 * builds every row's cells, then measures each column in code points and pads the cells. The CSV
 * and JSON writers emit one record per leg with more decimals than the on-screen cells, then the
 * totals in JSON only.
 */
#include "legs/LegText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "navdata/Cp949.h"

namespace corvane::legText {
namespace {

// The order must match Cell's cases 0 to 10, because AsText copies these titles as the header row
// above the cells Cell returns for the same column numbers.
constexpr std::array<const char*, kColumns> kTitles{"#",  "IDENT", "VIA", "POSITION", "FREQ", "DIST",
                                                    "TC", "MC",    "CUM", "TIME",     "ETE"};

// Columns whose cells are numbers stand right-aligned in the text table.
bool RightAligned(int column) { return column == 0 || column >= 5; }

// Left-pads with zeros up to width digits and never cuts a longer number, so Padded(7, 3) gives
// "007" and Padded(1234, 3) gives "1234".
std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// Formats a signed micro-degree value as a hemisphere letter, zero-padded degrees, a space and
// minutes with one decimal. For example, 37,463,000 gives 37,463,000 * 600 + 500,000 =
// 22,478,300,000, divided by 1,000,000 gives 22,478 tenths, which is 37 degrees and 278 tenths, so
// the text is "N37 27.8".
std::string Angle(int32_t microDegrees, char positive, char negative, int degreeWidth)
{
    // The value is widened to 64 bits before llabs, so the most negative int32 has a magnitude
    // that can be represented, and magnitude * 600 cannot overflow.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(microDegrees));
    // Tenths of a minute, rounded once, so 59.96' carries into the degree.
    const int64_t tenths = (magnitude * 600 + 500'000) / 1'000'000;
    const int degrees = static_cast<int>(tenths / 600);
    const int minuteTenths = static_cast<int>(tenths % 600);
    // The letter follows the sign of the raw value, so a small negative value that rounds to 00
    // 00.0 still gets the negative letter.
    std::string text(1, microDegrees < 0 ? negative : positive);
    text += Padded(degrees, degreeWidth);
    text += ' ';
    text += Padded(minuteTenths / 10, 2);
    text += '.';
    text += std::to_string(minuteTenths % 10);
    return text;
}

// Quotes a field only when it holds a comma, a quote, CR or LF, and doubles each inner quote, so
// A"B becomes "A""B" while plain text passes through unquoted.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string JsonString(const std::string& utf8)
{
    std::string text = "\"";
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (u < 0x20) {
            static const char* kHex = "0123456789abcdef";
            text += "\\u00";
            text += kHex[u >> 4];
            text += kHex[u & 15];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// Gives the names of the CSV section column and the JSON "section" field; a value outside the enum
// gives an empty name.
const char* SectionName(PlanSection s)
{
    switch (s) {
    case PlanSection::DepartureAirport: return "departure";
    case PlanSection::Sid: return "sid";
    case PlanSection::SidTransition: return "sid-transition";
    case PlanSection::Route: return "route";
    case PlanSection::StarTransition: return "star-transition";
    case PlanSection::Star: return "star";
    case PlanSection::ApproachTransition: return "approach-transition";
    case PlanSection::Approach: return "approach";
    case PlanSection::ArrivalAirport: return "arrival";
    }
    return "";
}

}  // namespace

// std::to_chars ignores the locale, so the decimal mark is always a point; result.ptr marks where
// the written characters end.
std::string Fixed(double value, int decimals)
{
    char buffer[64];
    // -0.0 would print as "-0.0".
    const double shown = value == 0 ? 0.0 : value;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string Position(GeoPoint p) { return Angle(p.y, 'N', 'S', 2) + " " + Angle(p.x, 'E', 'W', 3); }

std::string Distance(double nm) { return Fixed(nm, 1); }

// Rounds to whole degrees first, then folds into 0 to 359: 359.6 rounds to 360 and prints "000",
// and -3 becomes 357.
std::string Course(double degrees)
{
    int whole = static_cast<int>(std::lround(degrees)) % 360;
    if (whole < 0)
        whole += 360;
    return Padded(whole, 3);
}

// The printed magnitude is compared, not the value, so anything that rounds to 0.0 (for example
// -0.04) gets no letter; -7.94 prints as "7.9W".
std::string Variation(double degreesEast)
{
    const std::string magnitude = Fixed(std::fabs(degreesEast), 1);
    if (magnitude == "0.0")
        return magnitude;
    return magnitude + (degreesEast < 0 ? "W" : "E");
}

std::string Minutes(double minutes)
{
    // Rounds to whole minutes before splitting into hours, so 67.4 gives "1:07" and 59.6 gives
    // "1:00" rather than "0:60".
    const long total = std::lround(minutes);
    return std::to_string(total / 60) + ":" + Padded(static_cast<int>(total % 60), 2);
}

// A column outside 0 to 10 gives an empty title.
std::string ColumnTitle(int column) { return column >= 0 && column < kColumns ? kTitles[column] : ""; }

// index is zero-based and shown from 1. Columns that describe the leg itself are blank when the
// row has no course (the first row). The cumulative distance and the elapsed time are always
// filled, so the first row shows 0.0 and 0:00.
std::string Cell(const Leg& leg, int index, int column)
{
    switch (column) {
    case 0: return std::to_string(index + 1);
    case 1: return Cp949ToUtf8(leg.ident);
    case 2: return Cp949ToUtf8(leg.via);
    case 3: return Position(leg.position);
    case 4: return Cp949ToUtf8(leg.frequency);
    case 5: return leg.hasCourse ? Distance(leg.distanceNm) : std::string();
    case 6: return leg.hasCourse ? Course(leg.trueCourse) : std::string();
    case 7: return leg.hasCourse ? Course(leg.magneticCourse) : std::string();
    case 8: return Distance(leg.cumulativeNm);
    case 9: return leg.hasCourse ? Minutes(leg.legMinutes) : std::string();
    case 10: return Minutes(leg.elapsedMinutes);
    default: return {};
    }
}

// The ground speed is shown in whole knots. The ratio is shown as "-" unless it is positive, which
// the totals use for "no direct distance".
std::string TotalsLine(const LegTable& table)
{
    const LegTotals& t = table.totals;
    std::string line = "TOTAL " + Distance(t.distanceNm) + " NM  " + Minutes(t.minutes) + " at " +
                       Fixed(table.options.groundSpeedKnots, 0) + " KT  DIRECT " + Distance(t.directNm) + " NM";
    line += "  RATIO " + (t.routeRatio > 0 ? Fixed(t.routeRatio, 3) : std::string("-"));
    return line;
}

// Every cell is built before any output is written, because a column's width is the widest cell in
// any row, header included.
std::string AsText(const LegTable& table)
{
    std::vector<std::array<std::string, kColumns>> rows;
    rows.reserve(table.legs.size() + 1);
    std::array<std::string, kColumns> titles;
    for (int c = 0; c < kColumns; ++c)
        titles[static_cast<std::size_t>(c)] = kTitles[static_cast<std::size_t>(c)];
    rows.push_back(titles);
    for (std::size_t i = 0; i < table.legs.size(); ++i) {
        std::array<std::string, kColumns> row;
        for (int c = 0; c < kColumns; ++c)
            row[static_cast<std::size_t>(c)] = Cell(table.legs[i], static_cast<int>(i), c);
        rows.push_back(std::move(row));
    }

    // Widths in code points, so a Hangul name does not push its row apart
    // more than a terminal shows it.
    const auto width = [](const std::string& utf8) {
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per code
        // point, so a three-byte Hangul syllable counts as 1.
        return static_cast<std::size_t>(
            std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::array<std::size_t, kColumns> widths{};
    for (const auto& row : rows)
        for (std::size_t c = 0; c < kColumns; ++c)
            widths[c] = std::max(widths[c], width(row[c]));

    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < kColumns; ++c) {
            // widths[c] is the maximum over all rows, this row included, so the subtraction never
            // goes below zero.
            const std::string pad(widths[c] - width(row[c]), ' ');
            if (c > 0)
                line += "  ";
            // Number columns get their padding in front so the digits line up on the right; text
            // columns get it behind.
            line += RightAligned(static_cast<int>(c)) ? pad + row[c] : row[c] + pad;
        }
        // Empty or short cells at the end of a row would leave only padding at the end of the
        // line, so trailing spaces are trimmed.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    text += TotalsLine(table) + "\n";
    return text;
}

// Writes a header record, then one record per leg, each ending in CR LF. Coordinates are decimal
// degrees with six places (micro-degrees / 1e6). Distances and times are always written, so the
// first row carries zeros.
std::string AsCsv(const LegTable& table)
{
    std::string text = "index,ident,via,section,latitude,longitude,navaid,frequency,distance_nm,true_course,"
                       "variation,magnetic_course,cumulative_nm,leg_minutes,elapsed_minutes\r\n";
    for (std::size_t i = 0; i < table.legs.size(); ++i) {
        const Leg& leg = table.legs[i];
        // True course, variation and magnetic course are left empty on a row without a course; a
        // zero would read as a real value.
        const auto course = [&](double v) { return leg.hasCourse ? Fixed(v, 1) : std::string(); };
        text += std::to_string(i + 1) + "," + CsvField(Cp949ToUtf8(leg.ident)) + "," + CsvField(Cp949ToUtf8(leg.via)) +
                "," + SectionName(leg.section) + "," + Fixed(leg.position.y / 1e6, 6) + "," +
                Fixed(leg.position.x / 1e6, 6) + "," + leg.navaidKind + "," + CsvField(Cp949ToUtf8(leg.frequency)) +
                "," + Fixed(leg.distanceNm, 2) + "," + course(leg.trueCourse) + "," + course(leg.variation) + "," +
                course(leg.magneticCourse) + "," + Fixed(leg.cumulativeNm, 2) + "," + Fixed(leg.legMinutes, 1) + "," +
                Fixed(leg.elapsedMinutes, 1) + "\r\n";
    }
    return text;
}

// Has the same fields as the CSV, plus the ground speed, the decimal year of the variation and the
// totals. Where the CSV leaves a course empty, the JSON writes null. The route ratio is null
// unless it is positive.
std::string AsJson(const LegTable& table)
{
    const LegTotals& t = table.totals;
    std::string text = "{\n  \"ground_speed_kt\": " + Fixed(table.options.groundSpeedKnots, 1) +
                       ",\n  \"magnetic_model\": \"WMM2025\",\n  \"decimal_year\": " +
                       Fixed(table.options.decimalYear, 3) + ",\n  \"legs\": [";
    for (std::size_t i = 0; i < table.legs.size(); ++i) {
        const Leg& leg = table.legs[i];
        const auto course = [&](double v) { return leg.hasCourse ? Fixed(v, 1) : std::string("null"); };
        // Each leg object after the first is preceded by a comma, so the array never ends in a
        // trailing comma.
        text += i == 0 ? "\n" : ",\n";
        text += "    {\"index\": " + std::to_string(i + 1) + ", \"ident\": " + JsonString(Cp949ToUtf8(leg.ident)) +
                ", \"via\": " + JsonString(Cp949ToUtf8(leg.via)) + ", \"section\": \"" + SectionName(leg.section) +
                "\", \"latitude\": " + Fixed(leg.position.y / 1e6, 6) + ", \"longitude\": " +
                Fixed(leg.position.x / 1e6, 6) + ", \"navaid\": " + JsonString(leg.navaidKind) +
                ", \"frequency\": " + JsonString(Cp949ToUtf8(leg.frequency)) + ", \"distance_nm\": " +
                Fixed(leg.distanceNm, 2) + ", \"true_course\": " + course(leg.trueCourse) + ", \"variation\": " +
                course(leg.variation) + ", \"magnetic_course\": " + course(leg.magneticCourse) +
                ", \"cumulative_nm\": " + Fixed(leg.cumulativeNm, 2) + ", \"leg_minutes\": " +
                Fixed(leg.legMinutes, 1) + ", \"elapsed_minutes\": " + Fixed(leg.elapsedMinutes, 1) + "}";
    }
    // With no legs, nothing followed the opening bracket, so the array closes at once as "[]".
    text += table.legs.empty() ? "],\n" : "\n  ],\n";
    text += "  \"totals\": {\"distance_nm\": " + Fixed(t.distanceNm, 2) + ", \"minutes\": " + Fixed(t.minutes, 1) +
            ", \"direct_nm\": " + Fixed(t.directNm, 2) + ", \"route_ratio\": " +
            (t.routeRatio > 0 ? Fixed(t.routeRatio, 4) : std::string("null")) + "}\n}\n";
    return text;
}

}  // namespace corvane::legText
