/*
 * Picks the plan format for a text by running every row's reader, then uses the file name's
 * extension to settle between several readers that succeed, or to choose which failure to report.
 * ReadPlanText keeps one result per row in table order, so results[k] belongs to formats[k].
 * ExtensionFits compares the extension case-blindly with the row's "*.ext" dialog pattern.
 */
#include "export/PlanFileReading.h"

#include <vector>

#include "navdata/FileBytes.h"

namespace corvane {
namespace {

// Only a to z are raised, so other bytes must match exactly.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view ExtensionOf(std::string_view fileName)
{
    // Only '/' separates directories here; "x.tar.rte" yields "rte", and "dir.v2/plan" yields no
    // extension.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : base.substr(dot + 1);
}

}  // namespace

bool ExtensionFits(const PlanFormat& format, std::string_view fileName)
{
    const std::string_view pattern = format.dialogPattern;
    // A pattern not of the form "*.ext" fits no file name.
    if (pattern.size() < 2 || pattern.substr(0, 2) != "*.")
        return false;
    const std::string_view wanted = pattern.substr(2);
    const std::string_view extension = ExtensionOf(fileName);
    if (extension.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (Upper(extension[i]) != Upper(wanted[i]))
            return false;
    return true;
}

PlanFileResult ReadPlanText(std::string_view text, std::string_view fileName)
{
    const auto formats = PlanFormats();
    std::vector<PlanFileResult> results;
    // Every reader runs even after one succeeds, so the second loop can prefer a later row whose
    // extension fits.
    for (const PlanFormat& format : formats) {
        PlanReadResult read = format.reader(text);
        if (auto* choices = std::get_if<PlanChoices>(&read))
            results.emplace_back(ReadPlanFile{&format, std::move(*choices)});
        else
            results.emplace_back(std::get<PlanReadError>(std::move(read)));
    }

    const ReadPlanFile* first = nullptr;
    // For "a.pln", when the FSX and MSFS readers both take the text, both rows fit and the earlier
    // FSX row returns.
    for (std::size_t k = 0; k < formats.size(); ++k) {
        const auto* read = std::get_if<ReadPlanFile>(&results[k]);
        if (!read)
            continue;
        if (ExtensionFits(formats[k], fileName))
            return *read;
        if (!first)
            first = read;
    }
    if (first)
        return *first;

    bool anyFits = false;
    for (const PlanFormat& format : formats)
        anyFits = anyFits || ExtensionFits(format, fileName);
    // Rows whose extension does not fit are skipped only if some row fits; the strict > keeps the
    // earlier row on equal lines.
    const PlanReadError* furthest = nullptr;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        const auto& error = std::get<PlanReadError>(results[k]);
        if (anyFits && !ExtensionFits(formats[k], fileName))
            continue;
        if (!furthest || error.line > furthest->line)
            furthest = &error;
    }
    if (furthest->line <= 1)
        return PlanReadError{1, "not a flight plan of a format Corvane reads"};
    return *furthest;
}

PlanFileResult ReadPlanFileAt(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return PlanReadError{0, "the file cannot be read"};
    return ReadPlanText(*bytes, path);
}

}  // namespace corvane
