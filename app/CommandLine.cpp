#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace corvane {

void AddProgramOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Flight planner: plans on a map of PMDG navigation data, saved for the FMC or the simulator."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("workdir")},
        QCoreApplication::translate("CommandLine",
                                    "Work in DIR, which holds Corvane.ini and worldmap.txt (default: the current "
                                    "folder when it holds Corvane.ini, else your own folder in $XDG_DATA_HOME/corvane)."),
        QStringLiteral("DIR")));
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("lang")},
        QCoreApplication::translate("CommandLine",
                                    "Language of the program: ko (Korean) or en (English); default: the system's."),
        QStringLiteral("ko|en")));
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddProgramOptions(parser);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet(QStringLiteral("help"));
    line.version = parser.isSet(QStringLiteral("version"));
    if (!parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return line;
    }
    if (parser.isSet(QStringLiteral("workdir"))) {
        line.workdir = parser.value(QStringLiteral("workdir"));
        if (line.workdir->isEmpty())
            line.error = QStringLiteral("--workdir needs a folder.");
    }
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString language = parser.value(QStringLiteral("lang"));
        if (language != QLatin1String("ko") && language != QLatin1String("en"))
            line.error = QStringLiteral("--lang takes ko or en, not '%1'.").arg(language);
        else
            line.language = language;
    }
    return line;
}

}  // namespace corvane
