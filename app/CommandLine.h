#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace corvane {

// What Corvane's command line asks for.
struct CommandLine {
    std::optional<QString> workdir;   // --workdir DIR
    std::optional<QString> language;  // --lang ko|en
    bool help = false;                // -h, --help
    bool version = false;             // -v, --version
    QString error;                    // empty when the line is usable
};

// The program's options on a parser, with their descriptions in the
// language of the installed translators.
void AddProgramOptions(QCommandLineParser& parser);

// Reads a command line (the program's name first). Needs no application
// object, so that --help, --version and a wrong line are answered without
// a display.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace corvane
