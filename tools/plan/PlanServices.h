#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "navdata/FrameworkServices.h"

namespace corvane::plan {

// The window-framework services for a run without a window: message boxes
// become lines on standard error (UTF-8), the save dialog answers with the
// file type and path given on the command line, and the document save
// writes the file beside its final name and renames it into place (through
// a symbolic link to its target; straight into a FIFO or device; "-" is
// standard output).
class PlanServices : public FrameworkServices {
public:
    // outputPath: the file to write, as the file system names it, or "-"
    // for standardOutput.
    PlanServices(std::ostream& errors, int typeIndex, std::string outputPath,
                 std::ostream* standardOutput = nullptr);

    void ShowMessage(const std::string& text) override;
    void ExitProcess(int status) override;
    std::string WorkingDirectory() override;
    void RequestRedraw() override {}
    void SetStatusPane(int, const std::string&) override {}
    std::optional<SaveChoice> AskSaveFile(const std::string& proposedName, const std::string& filter,
                                          const std::string& defaultExtension) override;
    bool SaveDocument(const std::string& path, const std::string& bytes) override;

    // The status a start-up failure asked to end with, if any.
    std::optional<int> exitStatus;
    // True once a document save has completed.
    bool saved = false;
    bool saveFailed = false;

    // Text after the last dot of the file name (not of a folder), no dot.
    static std::string ExtensionOf(const std::string& path);
    // The extension the save dialog reports for the output: the file name's,
    // or for standard output that of the chosen format (type 3, 4: "PLN").
    static std::string OutputExtension(const std::string& outputPath, int typeIndex);

    static constexpr const char* kStandardOutput = "-";

private:
    std::ostream& errors_;
    std::ostream* standardOutput_;
    int typeIndex_;
    std::string outputPath_;       // for the file system
    std::string outputPathCp949_;  // as the save dialog reports it
};

}  // namespace corvane::plan
