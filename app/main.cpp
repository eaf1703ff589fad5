#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/CorvaneApp.h"
#include "app/Language.h"
#include "app/StartFolder.h"
#include "mapview/gl/GlFormat.h"
#include "navdata/FrameworkServices.h"
#include "desktop/UiText.h"
#include "resources/DesktopTexts.h"
#include "resources/ShellTexts.h"

namespace {

constexpr int kExitUsage = 2;

void NameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
}

// --help, --version and a wrong command line are answered on the terminal,
// without a display.
[[noreturn]] void AnswerOnTerminal(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    NameProgram();
    corvane::CommandLine line = corvane::ParseCommandLine(QCoreApplication::arguments());
    corvane::InstallLanguage(corvane::StartLanguage(line.language));
    // Again, for the complaint in that language.
    line = corvane::ParseCommandLine(QCoreApplication::arguments());
    QCommandLineParser parser;
    corvane::AddProgramOptions(parser);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "Corvane: %s\n", qPrintable(line.error));
        std::fprintf(stderr, "%s\n", qPrintable(corvane::UiText(corvane::ui::kTryHelp)));
        std::exit(kExitUsage);
    }
    parser.process(application);  // prints the help or the version and ends
    std::exit(0);
}

void Tell(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, corvane::UiText(corvane::ui::kAppTitle), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const corvane::CommandLine line = corvane::ParseCommandLine(arguments);
    if (!line.error.isEmpty() || line.help || line.version)
        AnswerOnTerminal(argc, argv);

    // The map draws with OpenGL 1.1 (immediate mode, display lists, raster
    // positions): the context must be a compatibility one, requested
    // before the application object exists.
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    NameProgram();
    // Before any text is shown: the frame, the messages of loading, Qt's
    // own dialogs.
    corvane::InstallLanguage(corvane::StartLanguage(line.language));

    const corvane::StartFolder start =
        corvane::ChooseStartFolder(line.workdir, QDir::currentPath(), corvane::UserWorldFolder());
    if (start.kind == corvane::StartFolder::Kind::User) {
        const QString sample = corvane::InstalledSampleFolder(QCoreApplication::applicationDirPath());
        const QString failure = corvane::FillUserFolder(start.folder, sample);
        if (!failure.isEmpty()) {
            Tell(corvane::UiText(corvane::ui::kUserFolderFailed).arg(failure));
            return corvane::kExitStatusFailure;
        }
        // Without a sample the pilot's folder stays as it is; without a
        // Corvane.ini in it the program could only end with its missing-file
        // message, so it says what to do instead.
        if (sample.isEmpty() && !QFileInfo::exists(QDir(start.folder).filePath(QStringLiteral("Corvane.ini")))) {
            const QString lookedIn =
                QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/corvane/sample"));
            Tell(corvane::UiText(corvane::ui::kNoSampleWorld).arg(start.folder, lookedIn));
            return corvane::kExitStatusFailure;
        }
    }
    if (!QDir::setCurrent(start.folder)) {
        std::fprintf(stderr, "Corvane: %s\n",
                     qPrintable(corvane::UiText(corvane::ui::kWorkdirMissing).arg(start.folder)));
        return kExitUsage;
    }

    corvane::CCorvaneApp corvane;
    if (!corvane.InitInstance())
        return corvane::kExitStatusFailure;
    return application.exec();
}
