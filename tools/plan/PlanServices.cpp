#include "PlanServices.h"

#include <filesystem>
#include <ostream>

#include "export/PlanFormats.h"
#include "navdata/Cp949.h"
#include "navdata/FileBytes.h"

namespace corvane::plan {

PlanServices::PlanServices(std::ostream& errors, int typeIndex, std::string outputPath, std::ostream* standardOutput)
    : errors_(errors), standardOutput_(standardOutput), typeIndex_(typeIndex), outputPath_(std::move(outputPath)),
      outputPathCp949_(Utf8ToCp949(outputPath_))
{
}

std::string PlanServices::OutputExtension(const std::string& outputPath, int typeIndex)
{
    // Standard output has no name; it takes the extension of its format,
    // so that "-" with FSX or FS9 gives a PLN file.
    if (outputPath == kStandardOutput) {
        const PlanFormat* format = PlanFormatOfDialogType(typeIndex);
        return format && !format->requiredExtension.empty() ? std::string(format->requiredExtension) : "RTE";
    }
    return ExtensionOf(outputPath);
}

void PlanServices::ShowMessage(const std::string& text) { errors_ << Cp949ToUtf8(text) << '\n'; }

void PlanServices::ExitProcess(int status)
{
    // The loader returns after asking; the tool ends with this status then.
    if (!exitStatus)
        exitStatus = status;
}

std::string PlanServices::WorkingDirectory()
{
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string(".") : path.string();
}

std::string PlanServices::ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return path.substr(dot + 1);
}

std::optional<FrameworkServices::SaveChoice> PlanServices::AskSaveFile(const std::string&, const std::string&,
                                                                       const std::string&)
{
    SaveChoice choice;
    choice.typeIndex = typeIndex_;
    choice.path = outputPathCp949_;
    choice.extension = Utf8ToCp949(OutputExtension(outputPath_, typeIndex_));
    return choice;
}

bool PlanServices::SaveDocument(const std::string& path, const std::string& bytes)
{
    // The path is the one the dialog answered; write to the file-system
    // spelling of it rather than a round trip through the code page.
    const std::string target = path == outputPathCp949_ ? outputPath_ : Cp949ToUtf8(path);
    if (target == kStandardOutput && standardOutput_ != nullptr) {
        standardOutput_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        standardOutput_->flush();
        if (!*standardOutput_) {
            errors_ << "corvane-plan: cannot write to standard output\n";
            saveFailed = true;
            return false;
        }
        saved = true;
        return true;
    }
    const std::string problem = SaveFileBytes(target, bytes);
    if (!problem.empty()) {
        errors_ << "corvane-plan: cannot write " << target << ": " << problem << '\n';
        saveFailed = true;
        return false;
    }
    saved = true;
    return true;
}

}  // namespace corvane::plan
