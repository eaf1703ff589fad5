#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Files start-up and the runway cache read from the navigation data folder.
// Without any of them the program would end at start with its missing-file
// message (or, for wpNavAPT.txt, show no runway at all).
inline constexpr std::array<std::string_view, 4> kNavDataFiles = {"airports.dat", "wpNavRTE.txt", "wpNavAID.txt",
                                                                  "wpNavAPT.txt"};

// What is missing for Corvane to work with these two folders, as paths
// joined the way the loaders join them: each missing navigation data file;
// the procedure folder itself when it is none; "<folder>/<ICAO>.txt" when
// it holds no procedure file. Empty when everything is there.
std::vector<std::string> MissingDataFiles(const std::string& navDataPath, const std::string& sidStarsPath);

// The text to write after "Key=" so that ReadProfileString gives back
// exactly value: wrapped in quotes when its ends would otherwise be trimmed
// or unquoted. Nothing when no line of an ini file can carry it (a line
// break, a NUL, or more than bufferSize - 1 bytes).
std::optional<std::string> ProfileValueText(std::string_view value, std::size_t bufferSize);

// iniText with key in section set to valueText (as ProfileValueText gives
// it), changing nothing else: the line the reader would find is replaced;
// without one the key is added to the first such section, or a new section
// is appended. Lines keep their line ends; new ones get CR LF unless the
// text has none (a last line without a line end gets one).
std::string WithProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                             std::string_view valueText);

}  // namespace corvane
