#pragma once

// The plan formats Corvane saves, one row each, in the order of the save
// dialog's file types. Whatever names a format reads it from here: the save
// dialog's filter, the writer a save runs, the plan tool's --format words,
// its help and its notes, the reader an opened file goes through. A new
// format is one row in PlanFormats.cpp and a writer and reader of its own.

#include <span>
#include <string>
#include <string_view>

#include "export/CorvaneDoc.h"
#include "export/PlanReaders.h"
#include "navdata/NavigationStore.h"

namespace corvane {

enum class PlanFormatId {
    Pmdg747Route,
    Pmdg737Route,
    FsxPlan,
    Fs9Plan,
    XPlaneFms,
    MsfsPlan,
    FlightGearRoute,
};

// Returns the whole file text (CR LF line ends).
using PlanWriter = std::string (*)(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan);

struct PlanFormat {
    PlanFormatId id;
    // The document's exportFormat for this file type; the plan tool's
    // --format takes the same word in any case.
    std::string_view name;
    // The save dialog's file type: its description (UTF-8) and pattern.
    std::string_view dialogText;
    std::string_view dialogPattern;
    // When set, the writer runs only for a file name whose extension is
    // exactly this text (byte comparison: "pln" in lower case does not
    // count); any other name gets the fallback format.
    std::string_view requiredExtension;
    PlanWriter writer;
    // Reads a file of this format back into the pilot's choices.
    PlanReadResult (*reader)(std::string_view text);
    // How the plan tool's help and notes call the file: "an FMC route
    // file", and for whom, when the rows of one kind differ only in that.
    std::string_view fileKind;
    std::string_view fileKindDetail;
};

// The rows in dialog order: the dialog's type index k (counted from 1) is
// row k - 1.
std::span<const PlanFormat> PlanFormats();

// The format a save falls back to: the 747 route file, the first row.
const PlanFormat& FallbackPlanFormat();

const PlanFormat& PlanFormatOf(PlanFormatId id);

// The row of the save dialog's type index (from 1); none outside the rows.
const PlanFormat* PlanFormatOfDialogType(int typeIndex);

// The format a document is written in: the row whose name is exactly its
// exportFormat when the file's extension suits that row, otherwise the
// fallback format.
const PlanFormat& ChosenPlanFormat(std::string_view exportFormat, std::string_view fileExtension);

// The save dialog's filter in the Windows form: "description|pattern|" for
// every row, in UTF-8.
std::string SaveDialogFilter();

}  // namespace corvane
