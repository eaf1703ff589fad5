// corvane-icons: writes the program icon, as the main window shows it, in
// the sizes of the freedesktop hicolor icon theme, so that the menu entry
// and the running window show the same picture.
//
//   corvane-icons OUTPUT_DIR ICON_NAME SIZE...
//
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/<ICON_NAME>.png for every size.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "app/ShellIcons.h"

int main(int argc, char* argv[])
{
    // Drawing needs no screen; the offscreen platform keeps the build
    // independent of a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: corvane-icons OUTPUT_DIR ICON_NAME SIZE...\n");
        return 2;
    }
    const QDir output(args.at(1));
    const QString name = args.at(2);
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "corvane-icons: bad size %s\n", qPrintable(args.at(i)));
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !corvane::ProgramIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "corvane-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
