/*
 * Declares the program's options on a QCommandLineParser and turns an argument list into a
 * CommandLine value. Problems are reported as error text rather than by exiting.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "desktop/UiText.h"
#include "resources/DesktopTexts.h"

namespace corvane {

void AddProgramOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(UiText(ui::kHelpDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("workdir")},
        UiText(ui::kHelpWorkdir), QStringLiteral("DIR")));
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("lang")},
        UiText(ui::kHelpLang), QStringLiteral("ko|en")));
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddProgramOptions(parser);
    CommandLine line;
    // A line the parser rejects, such as an unknown option or a missing value, returns at once.
    // All other fields keep their defaults.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    // Help and version are recorded even when a later check sets an error.
    line.help = parser.isSet(QStringLiteral("help"));
    line.version = parser.isSet(QStringLiteral("version"));
    // Every positional argument is refused, but the message names only the first one.
    if (!parser.positionalArguments().isEmpty()) {
        line.error = UiText(ui::kArgumentUnexpected).arg(parser.positionalArguments().constFirst());
        return line;
    }
    if (parser.isSet(QStringLiteral("workdir"))) {
        line.workdir = parser.value(QStringLiteral("workdir"));
        // This catches "--workdir=" given with an empty value; the empty workdir is still stored.
        if (line.workdir->isEmpty())
            line.error = UiText(ui::kWorkdirEmpty);
    }
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString language = parser.value(QStringLiteral("lang"));
        // A bad language overwrites any workdir error, so the message of the last failing check is
        // the one reported, and language stays unset.
        if (language != QLatin1String("ko") && language != QLatin1String("en"))
            line.error = UiText(ui::kLangUnknown).arg(language);
        else
            line.language = language;
    }
    return line;
}

}  // namespace corvane
