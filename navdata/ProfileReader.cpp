/*
 * Reads ini values by the private-profile rules, from a file path or from bytes already read, and
 * joins folders with file names. ProfileStringOf walks the lines once, tracks whether the last
 * section header matched, and stops at the first matching key. A failed file read falls back to
 * the default. Every result, found or default, is cut by CutToBuffer.
 */
#include "ProfileReader.h"

#include <algorithm>
#include <optional>

#include "CScan.h"
#include "FileBytes.h"
#include "TextLines.h"

namespace corvane {
namespace {

std::string CutToBuffer(std::string_view value, std::size_t bufferSize)
{
    // A zero-size buffer holds only its NUL, so nothing fits; this also keeps bufferSize - 1 from
    // wrapping.
    if (bufferSize == 0)
        return {};
    return std::string(value.substr(0, std::min(value.size(), bufferSize - 1)));
}

}  // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char ca = a[i];
        char cb = b[i];
        // Only ASCII letters fold; CP949 lead and trail bytes compare as they are.
        if (ca >= 'a' && ca <= 'z')
            ca = static_cast<char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = static_cast<char>(cb - 'a' + 'A');
        if (ca != cb)
            return false;
    }
    return true;
}

std::string ReadProfileString(const std::string& iniPath, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize)
{
    const auto bytes = ReadFileBytes(iniPath);
    if (!bytes)
        return CutToBuffer(TrimSpace(defaultValue), bufferSize);
    return ProfileStringOf(*bytes, section, key, defaultValue, bufferSize);
}

std::string ProfileStringOf(std::string_view fileBytes, std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::size_t bufferSize)
{
    bool inSection = false;
    std::optional<std::string_view> found;
    ForEachTextLine(fileBytes, [&](std::string_view line, bool) {
        const std::string_view text = TrimSpace(line);
        if (text.empty())
            return true;
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            // A header without its closing bracket takes the rest of the line as its name.
            const std::string_view name =
                TrimSpace(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            // Each header sets inSection afresh, so keys under a later section of another name are
            // not searched.
            inSection = ProfileNamesEqual(name, section);
            return true;
        }
        if (!inSection)
            return true;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos || !ProfileNamesEqual(TrimSpace(text.substr(0, eq)), key))
            return true;
        std::string_view value = TrimSpace(text.substr(eq + 1));
        // Quotes come off only when both ends carry the same mark: 'ab' gives ab, but "ab' stays
        // as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        found = value;
        // Returning false stops the walk, so the first match wins.
        return false;
    });
    return CutToBuffer(found ? *found : TrimSpace(defaultValue), bufferSize);
}

std::string JoinPath(std::string_view folder, std::string_view fileName)
{
    std::string path(folder);
    std::replace(path.begin(), path.end(), '\\', '/');
    // Example: "C:\nav" and "x.txt" give "C:/nav/x.txt".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path.append(fileName);
    return path;
}

}  // namespace corvane
