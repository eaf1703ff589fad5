#pragma once

#include <string>

#include "legs/LegTable.h"

namespace corvane {

// The texts of the leg table's cells, the same for the desktop table, the
// kneeboard and the plan tool, so all three show the same numbers. Names
// come out as UTF-8; numbers are written the same in every locale.
namespace legText {

// "N37 27.8 E126 26.4": degrees and decimal minutes.
std::string Position(GeoPoint p);
// Distance "123.4" (tenths of a nautical mile).
std::string Distance(double nm);
// Course "087" (whole degrees; 360 is written 000).
std::string Course(double degrees);
// Variation "7.9W" / "2.1E".
std::string Variation(double degreesEast);
// Time "1:07" (hours and whole minutes).
std::string Minutes(double minutes);
// Fixed decimals, C locale.
std::string Fixed(double value, int decimals);

// The column titles and the cells of one row, in table order:
// #, IDENT, VIA, POSITION, FREQ, DIST, TC, MC, CUM, TIME, ETE.
inline constexpr int kColumns = 11;
std::string ColumnTitle(int column);
std::string Cell(const Leg& leg, int index, int column);

// The totals in one line: distance, time, great-circle distance and ratio.
std::string TotalsLine(const LegTable& table);

// The whole table for the plan tool: aligned text, CSV (RFC 4180) or JSON.
std::string AsText(const LegTable& table);
std::string AsCsv(const LegTable& table);
std::string AsJson(const LegTable& table);

}  // namespace legText
}  // namespace corvane
