#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Points of one procedure, and leg texts with them.
inline constexpr std::size_t kProcedurePoints = 30;

// The text of one translated procedure point: display name, then optional
// constraint and holding fields, each preceded by exactly one blank (two
// blanks enclose an empty field).
using LegLine = std::string;

// The 13 field slots a leg text is cut into at every blank. Every split
// empties all slots first; two adjacent blanks give an empty field, a
// trailing blank an empty last field. Fields past slot 12 are dropped.
using LegFields = std::array<std::string, 13>;
void SplitLegLine(std::string_view legLine, LegFields& fields);

}  // namespace corvane
