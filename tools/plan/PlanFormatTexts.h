#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export/PlanFormats.h"

namespace corvane::plan {

// The formats' names joined for a sentence: "A", "A or B", "A, B or C"
// with lastJoin " or " (" and " likewise).
std::string FormatWords(std::span<const PlanFormat> formats, std::string_view lastJoin);

// The --format choices as the usage shows them: "747|737TNG|FSX|FS9".
std::string FormatChoices();

// The help entries of --format (what each file type writes) and of
// --output (which formats need which file name), each line ending in LF.
std::string FormatHelp();
std::string OutputHelp();

// The note for a file type that needs another file name than the one
// given (the simulators' plans need an upper-case ".PLN"): what is written
// instead. Empty when the name suits the type or the type is unknown.
std::string FormatNote(int formatTypeIndex, std::string_view fileExtension);

}  // namespace corvane::plan
