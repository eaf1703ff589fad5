/*
 * Checks that the navigation and procedure folders hold what the loaders read, and edits ini text
 * in memory. WithProfileValue splits the text into lines and classifies each one with Classify. It
 * then finds either the line to replace or the line to insert after. Finally it rebuilds the text
 * line by line, so untouched lines keep their bytes and line ends.
 */
#include "DataFolders.h"

#include <filesystem>
#include <system_error>

#include "CScan.h"
#include "ProfileReader.h"

namespace corvane {
namespace {

// One line of an ini text, without its line end.
struct IniLine {
    std::string_view text;
    bool isSection = false;
    std::string_view name;  // section name, or the key of a key line
};

IniLine Classify(std::string_view raw)
{
    IniLine line;
    line.text = raw;
    std::string_view text = TrimSpace(raw);
    if (!text.empty() && text.back() == '\r')
        text = TrimSpace(text.substr(0, text.size() - 1));
    if (text.empty())
        return line;
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        line.isSection = true;
        // A header without ']' takes the rest of the line as its name.
        line.name = TrimSpace(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
    // Lines without '=' keep an empty name, so they are never matched as keys.
    const std::size_t eq = text.find('=');
    if (eq != std::string_view::npos)
        line.name = TrimSpace(text.substr(0, eq));
    return line;
}

}  // namespace

std::vector<std::string> MissingDataFiles(const std::string& navDataPath, const std::string& sidStarsPath)
{
    std::vector<std::string> missing;
    // The error_code overloads keep the filesystem calls from throwing; a path that cannot be
    // checked counts as missing.
    std::error_code ec;
    for (const std::string_view name : kNavDataFiles) {
        const std::string path = JoinPath(navDataPath, name);
        if (!std::filesystem::is_regular_file(path, ec))
            missing.push_back(path);
    }
    const std::string procedures = JoinPath(sidStarsPath, "");
    if (!std::filesystem::is_directory(procedures, ec)) {
        missing.push_back(procedures);
        return missing;
    }
    bool anyProcedureFile = false;
    // The search ends at the first regular .txt file. An iteration error ends the loop and leaves
    // anyProcedureFile false.
    for (std::filesystem::directory_iterator it(procedures, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".txt" && it->is_regular_file(ec)) {
            anyProcedureFile = true;
            break;
        }
    }
    if (!anyProcedureFile)
        missing.push_back(JoinPath(sidStarsPath, "<ICAO>.txt"));
    return missing;
}

std::optional<std::string> ProfileValueText(std::string_view value, std::size_t bufferSize)
{
    // One byte of bufferSize is kept for the terminating NUL, so with 256 the value may have at
    // most 255 bytes.
    if (bufferSize == 0 || value.size() > bufferSize - 1 || value.find_first_of(std::string_view("\n\r\0", 3)) !=
                                                                  std::string_view::npos)
        return std::nullopt;
    const bool trimmed = !value.empty() && (IsCSpace(value.front()) || IsCSpace(value.back()));
    // A value already quoted at both ends gets one more pair: "x", quotes included, is written as
    // ""x"", so removing the outer pair restores it.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (trimmed || quoted)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

std::string WithProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                             std::string_view valueText)
{
    // New line ends are CR LF when the text is empty or holds any CR LF, and LF otherwise.
    const std::string_view eol = iniText.empty() || iniText.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string keyLine = std::string(key) + "=" + std::string(valueText);

    std::vector<IniLine> lines;
    // Splitting only at LF keeps each CR in its line's text. A final LF adds no empty line because
    // the loop stops at the end of the text.
    for (std::size_t at = 0; at < iniText.size();) {
        const std::size_t end = iniText.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? iniText.size() : end;
        lines.push_back(Classify(iniText.substr(at, stop - at)));
        at = end == std::string_view::npos ? iniText.size() : end + 1;
    }

    // The line the reader would return: the first key line in any section
    // of that name.
    std::optional<std::size_t> replace;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size() && !replace; ++i) {
        // Every header resets inSection, so later sections with the same name are searched too,
        // and the first match anywhere wins.
        if (lines[i].isSection)
            inSection = ProfileNamesEqual(lines[i].name, section);
        else if (inSection && !lines[i].name.empty() && ProfileNamesEqual(lines[i].name, key))
            replace = i;
    }
    // Without one, the key goes after the last non-blank line of the first
    // section of that name.
    std::optional<std::size_t> insertAfter;
    if (!replace) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!insertAfter) {
                if (lines[i].isSection && ProfileNamesEqual(lines[i].name, section))
                    insertAfter = i;
                continue;
            }
            if (lines[i].isSection)
                break;
            // Blank lines at the end of the section therefore stay after the new key, before the
            // next header.
            if (!TrimSpace(lines[i].text).empty())
                insertAfter = i;
        }
    }

    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool crlf = !lines[i].text.empty() && lines[i].text.back() == '\r';
        if (replace && *replace == i) {
            // The replaced line keeps the CR LF or LF it had.
            out += keyLine + (crlf ? "\r\n" : "\n");
            continue;
        }
        out += lines[i].text;
        // A last line without a line end gets the file's one.
        out += i + 1 == lines.size() && iniText.back() != '\n' ? std::string(eol) : std::string("\n");
        if (insertAfter && *insertAfter == i)
            out += keyLine + std::string(eol);
    }
    // "[A]\nx=1\n" with section B, key y and value 2 becomes "[A]\nx=1\n[B]\ny=2\n".
    if (!replace && !insertAfter)
        out += "[" + std::string(section) + "]" + std::string(eol) + keyLine + std::string(eol);
    return out;
}

}  // namespace corvane
