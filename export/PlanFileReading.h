#pragma once

// Opening a plan file of any format the table lists. The file says what it
// is by its content; its extension only decides between formats whose
// readers both take it, and which reader's complaint names a broken file.

#include <string>
#include <string_view>
#include <variant>

#include "export/PlanFormats.h"
#include "export/PlanReaders.h"

namespace corvane {

struct ReadPlanFile {
    const PlanFormat* format = nullptr;
    PlanChoices choices;
};

using PlanFileResult = std::variant<ReadPlanFile, PlanReadError>;

// Tries every row's reader on the text. One that reads it decides; several
// that do are told apart by the file name's extension (any case), else the
// first row wins. When none does, the error is the one of the reader that
// came furthest among the rows the extension names (all rows when it names
// none); a text that no reader gets past its first line is no plan at all.
PlanFileResult ReadPlanText(std::string_view text, std::string_view fileName);

// The same for the file at path; a file that cannot be read is an error
// of line 0.
PlanFileResult ReadPlanFileAt(const std::string& path);

// True when the file name's extension is the one of the row's dialog
// pattern ("*.RTE" takes "x.rte" too).
bool ExtensionFits(const PlanFormat& format, std::string_view fileName);

}  // namespace corvane
