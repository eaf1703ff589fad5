#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Reads one value from an ini file with the rules of the Windows
// private-profile calls: section and key names compare without regard to
// ASCII case, blanks around keys and values are ignored, a value wrapped in
// matching quotes loses them, the first matching section and key win, and
// the result is cut to bufferSize - 1 bytes. The default is returned (cut
// the same way) when the file, the section or the key is absent.
std::string ReadProfileString(const std::string& iniPath, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize);

// The same, from an ini file's bytes already read.
std::string ProfileStringOf(std::string_view fileBytes, std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::size_t bufferSize);

// Section and key names as the profile calls compare them: without regard
// to ASCII case.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// Joins a folder and a file name. The original joined with a backslash and
// never checked for a trailing one; here a backslash in a configured folder
// counts as a separator, and the join uses "/" (so an empty folder still
// names the root folder, as it did).
std::string JoinPath(std::string_view folder, std::string_view fileName);

}  // namespace corvane
