// The plan tool's words for the plan formats: its --format choices, the
// two help entries about them and its note on a file name that does not
// suit the chosen format. All of them are read from the format table, so a
// new row shows up here without an edit.

#include "PlanFormatTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "export/PlanFormats.h"

namespace corvane::plan {

std::string FormatWords(std::span<const PlanFormat> formats, std::string_view lastJoin)
{
    std::string words;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0)
            words += i + 1 == formats.size() ? lastJoin : std::string_view(", ");
        words += formats[i].name;
    }
    return words;
}

std::string FormatChoices()
{
    std::string choices;
    for (const PlanFormat& format : PlanFormats()) {
        if (!choices.empty())
            choices += '|';
        choices += format.name;
    }
    return choices;
}

namespace {

// The words of a help entry's text in lines under the entries' indent, no
// line longer than width.
constexpr std::string_view kHelpIndent = "                     ";
constexpr std::size_t kHelpWidth = 77;

std::string Wrapped(std::string_view text)
{
    std::string out(kHelpIndent);
    std::size_t lineLength = out.size();
    bool lineHasWord = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        if (lineHasWord && lineLength + 1 + word.size() > kHelpWidth) {
            out += '\n';
            out += kHelpIndent;
            lineLength = kHelpIndent.size();
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        lineHasWord = true;
    }
    out += '\n';
    return out;
}

// The extension a pattern gives a file: "*.RTE" gives ".RTE".
std::string_view PatternExtension(std::string_view pattern)
{
    return pattern.substr(pattern.find('.') == std::string_view::npos ? pattern.size() : pattern.find('.'));
}

bool SameFileKind(const PlanFormat& a, const PlanFormat& b)
{
    return a.fileKind == b.fileKind && a.fileKindDetail == b.fileKindDetail && a.dialogPattern == b.dialogPattern;
}

}  // namespace

std::string FormatHelp()
{
    const auto formats = PlanFormats();
    std::string text = "File type chosen in the save dialog:";
    std::size_t first = 0;
    while (first < formats.size()) {
        std::size_t end = first + 1;
        while (end < formats.size() && SameFileKind(formats[first], formats[end]))
            ++end;
        const PlanFormat& kind = formats[first];
        text += first == 0 ? " " : ", ";
        text += FormatWords(formats.subspan(first, end - first), " and ");
        text += first == 0 ? " write " : " ";
        text.append(kind.fileKind).append(" (").append(PatternExtension(kind.dialogPattern)).append(")");
        if (!kind.fileKindDetail.empty())
            text.append(" ").append(kind.fileKindDetail);
        first = end;
    }
    return "  --format " + FormatChoices() + "\n" + Wrapped(text + ".");
}

std::string OutputHelp()
{
    // The formats that need a name ending, grouped by that ending in the
    // order of the table.
    std::vector<std::pair<std::string_view, std::vector<PlanFormat>>> byExtension;
    for (const PlanFormat& format : PlanFormats()) {
        const std::string_view extension = format.requiredExtension;
        if (extension.empty())
            continue;
        const auto group = std::find_if(byExtension.begin(), byExtension.end(),
                                        [&](const auto& entry) { return entry.first == extension; });
        if (group == byExtension.end())
            byExtension.push_back({extension, {format}});
        else
            group->second.push_back(format);
    }

    std::string text;
    for (const auto& [extension, needing] : byExtension) {
        text += extension == byExtension.front().first ? "As in Corvane," : ";";
        text.append(" a ").append(extension).append(" file is written only when the name ends in exactly \".");
        text.append(extension).append("\" (upper case) and the format is ").append(FormatWords(needing, " or "));
    }
    if (!text.empty()) {
        // Formats without a required name write their own file under any
        // name; only the rest fall back.
        std::vector<PlanFormat> anyName;
        for (const PlanFormat& format : PlanFormats())
            if (format.requiredExtension.empty() && format.fileKind != FallbackPlanFormat().fileKind)
                anyName.push_back(format);
        if (anyName.empty()) {
            text.append("; every other combination writes ").append(FallbackPlanFormat().fileKind).append(". ");
        } else {
            text.append(", otherwise ").append(FallbackPlanFormat().fileKind).append("; ");
            text.append(FormatWords(anyName, " and ")).append(" write their own file under any name. ");
        }
    }
    text += "The file is replaced only by a complete new one (written beside it, then renamed); a symbolic link "
            "is followed and its target replaced; a FIFO or device is written directly; other special files are "
            "refused. \"-\" writes to standard output";
    for (const auto& [extension, needing] : byExtension) {
        text.append(extension == byExtension.front().first ? ", as a " : "; as a ").append(extension).append(" file for ");
        text.append(FormatWords(needing, " and "));
    }
    text += ".";
    return "  --output FILE      File to write, used as given (no extension is added).\n" + Wrapped(text);
}

std::string FormatNote(int formatTypeIndex, std::string_view fileExtension)
{
    const PlanFormat* format = PlanFormatOfDialogType(formatTypeIndex);
    if (!format || format->requiredExtension.empty() || fileExtension == format->requiredExtension)
        return {};
    const PlanFormat& fallback = FallbackPlanFormat();
    std::string note = "the file name does not end in \".";
    note.append(format->requiredExtension).append("\", so ").append(fallback.fileKind);
    note.append(" (").append(fallback.name).append(") is written");
    return note;
}

}  // namespace corvane::plan
