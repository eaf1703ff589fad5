// corvane-showcase: starts Corvane's main window as the program starts it,
// makes a complete flight plan through the pages' logic (the calls the
// selection sheet makes), frames the plan on the map and writes pictures
// of the window. Needs an X display (under Xvfb: scripts/screenshot.sh).

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QAction>
#include <QTableWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "mapview/Framing.h"
#include "ShowcasePlan.h"
#include "app/CorvaneApp.h"
#include "app/Kneeboard.h"
#include "app/LegTableDock.h"
#include "mapview/gl/GlFormat.h"
#include "app/MainFrame.h"
#include "app/QtFrameworkServices.h"
#include "mapview/Viewport.h"
#include "mapview/gl/CorvaneView.h"
#include "navdata/Cp949.h"

namespace corvane::showcase {
namespace {

// Nobody answers a message box here: the messages go to standard error
// instead, so that the first start in a folder (which builds the runway
// cache and says so) does not wait for a click.
class ShowcaseServices : public QtFrameworkServices {
public:
    void ShowMessage(const std::string& text) override
    {
        std::cerr << "corvane-showcase: message: " << Cp949ToUtf8(text) << '\n';
    }
};

// Settings for one run. The defaults make the sample world's plan into corvane-plan.png at
// 1100x800. An unset zoom or centre keeps the fitted value.
struct Options {
    QString workdir = QStringLiteral("data/sample");
    PlanChoices choices;
    QString output = QStringLiteral("corvane-plan.png");
    QString closeup;  // empty: no close-up
    QString legTable;   // empty: no picture of the leg table
    QString kneeboard;  // empty: no kneeboard PDF
    int width = 1100;
    int height = 800;
    std::optional<int32_t> zoom;
    std::optional<GeoPoint> centre;
    // The number of right shifts applied to the close-up's fitted zoom; ParseOptions keeps it
    // within 0 to 13.
    int closeupZoomOut = 0;
    bool navaids = false;
};

// Runs the event loop for a while, so that it also goes idle and the
// frame's idle work (button states) runs.
void RunEventLoop(int milliseconds)
{
    QEventLoop loop;
    // The single-shot timer is parented to the loop, so it quits exactly this nested loop after
    // the given time; events queued meanwhile are processed.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls the condition every 10 ms while the event loop runs, up to the given time, and checks it
// once more at the end. For 10'000 ms that is up to 1000 polls. Returns whether the condition
// became true.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (condition())
            return true;
        RunEventLoop(10);
    }
    return condition();
}

bool ParsePowerOfTwoZoom(const QString& text, int32_t& zoom)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // value & (value - 1) clears the lowest set bit, so it is zero only for a power of two: 16 &
    // 15 = 0 is accepted, while 12 & 11 = 8 is refused. The range check uses kMinZoom and
    // kMaxZoom.
    if (!ok || value < kMinZoom || value > kMaxZoom || (value & (value - 1)) != 0)
        return false;
    zoom = value;
    return true;
}

// "LON,LAT" in degrees, east and north positive.
bool ParseCentre(const QString& text, GeoPoint& centre)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const double lon = parts[0].trimmed().toDouble(&okX);  // QString::toDouble is locale-independent
    const double lat = parts[1].trimmed().toDouble(&okY);
    // A part that is not a number, an infinity or NaN, or a point off the globe is refused, and
    // centre is left unchanged.
    if (!okX || !okY || !std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 180.0 || std::fabs(lat) > 90.0)
        return false;
    // Degrees become whole millionths, rounded: "126.45,37.46" gives {126450000, 37460000}. 180
    // degrees is 180000000, which fits in int32_t.
    centre = {static_cast<int32_t>(std::lround(lon * 1e6)), static_cast<int32_t>(std::lround(lat * 1e6))};
    return true;
}

// Parses the command line; an error text when it is unusable.
QString ParseOptions(const QStringList& arguments, Options& o)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Starts Corvane's main window in WORKDIR, makes a flight plan with the pages' logic and writes "
        "a PNG picture of the window. Without choices it makes the sample world's RKSI to RJTT plan."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("WORKDIR"),
                                 QStringLiteral("Working directory to start in (default data/sample)."));
    // Each choice option is described once, with a pointer to its PlanChoices member, so
    // registering the options and reading them back use the same table.
    struct Choice {
        const char* name;
        const char* what;
        std::string PlanChoices::*member;
    };
    const Choice choiceOptions[] = {
        {"departure", "Departure airport (\"찾기\" on the departure page)", &PlanChoices::departure},
        {"runway", "Departure runway", &PlanChoices::runway},
        {"sid", "SID of that runway", &PlanChoices::sid},
        {"sid-transition", "Transition of that SID", &PlanChoices::sidTransition},
        {"route", "Route FIX AIRWAY FIX ... (\"확인\" on the route page)", &PlanChoices::route},
        {"arrival", "Arrival airport", &PlanChoices::arrival},
        {"approach", "Approach", &PlanChoices::approach},
        {"approach-transition", "Transition of that approach", &PlanChoices::approachTransition},
        {"star", "STAR", &PlanChoices::star},
        {"star-transition", "Transition of that STAR", &PlanChoices::starTransition},
    };
    for (const Choice& c : choiceOptions) {
        const QString name = QString::fromLatin1(c.name);
        // The help shows the current choice as its default, converted from the legacy code page to
        // UTF-8.
        parser.addOption({name,
                          QStringLiteral("%1 (default %2; an empty text leaves the choice unmade).")
                              .arg(QString::fromUtf8(c.what),
                                   QString::fromStdString(Cp949ToUtf8(o.choices.*(c.member)))),
                          QStringLiteral("TEXT")});
    }
    parser.addOption({QStringLiteral("output"),
                      QStringLiteral("PNG of the whole window with the whole plan (default corvane-plan.png)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("closeup"),
                      QStringLiteral("Also a PNG of the window with the arrival close up: STAR, approach, its "
                                     "transition and the holding at its end."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("legtable"),
                      QStringLiteral("Also a PNG of the window with the leg table (비행계획표) opened under the "
                                     "whole plan."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("kneeboard"),
                      QStringLiteral("Also the plan's printed kneeboard page as a PDF file."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size (default 1100x800)."),
                      QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("zoom"),
                      QStringLiteral("Zoom of the overview, a power of two from 1 to 8192 (default: the highest "
                                     "at which the whole plan fits)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("centre"),
                      QStringLiteral("Map centre of the overview in degrees (default: the plan's centre)."),
                      QStringLiteral("LON,LAT")});
    parser.addOption({QStringLiteral("closeup-zoom-out"),
                      QStringLiteral("Halve the close-up's zoom this many times (default 0)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("navaids"), QStringLiteral("Also show the VOR and NDB layers.")});

    // A parse failure returns Qt's error text. --help prints the help and ends the process here
    // with kExitSuccess, before any window exists.
    if (!parser.parse(arguments))
        return parser.errorText();
    if (parser.isSet(QStringLiteral("help"))) {
        std::cout << parser.helpText().toStdString();
        std::exit(kExitSuccess);
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return QStringLiteral("one working directory at most");
    if (!positional.isEmpty())
        o.workdir = positional.front();
    for (const Choice& c : choiceOptions) {
        const QString name = QString::fromLatin1(c.name);
        // A given value, even an empty one, replaces the default; it is converted from UTF-8 to
        // the legacy code page the pages' lists are searched in.
        if (parser.isSet(name))
            o.choices.*(c.member) = Utf8ToCp949(parser.value(name).toStdString());
    }
    if (parser.isSet(QStringLiteral("output")))
        o.output = parser.value(QStringLiteral("output"));
    // An explicit empty --output is refused, because Run always writes the main picture.
    if (o.output.isEmpty())
        return QStringLiteral("--output needs a file name");
    if (parser.isSet(QStringLiteral("closeup")))
        o.closeup = parser.value(QStringLiteral("closeup"));
    if (parser.isSet(QStringLiteral("legtable")))
        o.legTable = parser.value(QStringLiteral("legtable"));
    if (parser.isSet(QStringLiteral("kneeboard")))
        o.kneeboard = parser.value(QStringLiteral("kneeboard"));
    if (parser.isSet(QStringLiteral("size"))) {
        // Only exactly two parts are parsed. With more or fewer, such as "1100x800x2", okW and okH
        // stay false and the size is refused. Width must be 300 to 4000 and height 200 to 4000.
        const QStringList wh = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        if (wh.size() == 2) {
            o.width = wh[0].toInt(&okW);
            o.height = wh[1].toInt(&okH);
        }
        if (!okW || !okH || o.width < 300 || o.height < 200 || o.width > 4000 || o.height > 4000)
            return QStringLiteral("--size takes WxH, from 300x200 to 4000x4000");
    }
    if (parser.isSet(QStringLiteral("zoom"))) {
        int32_t zoom = 0;
        if (!ParsePowerOfTwoZoom(parser.value(QStringLiteral("zoom")), zoom))
            return QStringLiteral("--zoom takes a power of two from 1 to 8192");
        o.zoom = zoom;
    }
    if (parser.isSet(QStringLiteral("centre"))) {
        GeoPoint centre;
        if (!ParseCentre(parser.value(QStringLiteral("centre")), centre))
            return QStringLiteral("--centre takes LON,LAT in degrees");
        o.centre = centre;
    }
    if (parser.isSet(QStringLiteral("closeup-zoom-out"))) {
        bool ok = false;
        // Thirteen shifts take 8192, the highest zoom the help names, down to 1.
        o.closeupZoomOut = parser.value(QStringLiteral("closeup-zoom-out")).toInt(&ok);
        if (!ok || o.closeupZoomOut < 0 || o.closeupZoomOut > 13)
            return QStringLiteral("--closeup-zoom-out takes 0 to 13");
    }
    o.navaids = parser.isSet(QStringLiteral("navaids"));
    return {};
}

// Puts the map on a frame, lets the window repaint, and moves the mouse to
// the map centre so that the status bar shows its latitude, longitude and
// zoom as it does for a pilot's mouse.
void ShowFrame(CMainFrame& frame, const MapFrame& map)
{
    CCorvaneView& view = *frame.ActiveView();
    NavigationStore& store = view.Store();
    // The pan values are the negated map centre in millionths of a degree, as Save's message shows
    // by negating them back.
    store.view.zoom = map.zoom;
    store.view.panX = map.panX;
    store.view.panY = map.panY;
    view.update();
    // The 200 ms loop lets the view repaint at its new frame before the mouse event. The position
    // is in the view's own pixels, at half its client size.
    RunEventLoop(200);
    const QPointF centre(store.view.clientWidth / 2.0, store.view.clientHeight / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, view.mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The event is delivered synchronously to the view, and the following 100 ms loop lets the
    // status bar update.
    QCoreApplication::sendEvent(&view, &move);
    RunEventLoop(100);
}

// The frame as the screen shows it (menu, toolbar, map, status bar). The
// map widget draws into its own framebuffer; it is painted over its place
// from there, so the picture never depends on how the window system
// composes GL widgets.
QImage GrabWindow(CMainFrame& frame)
{
    QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    CCorvaneView& view = *frame.ActiveView();
    const QImage map = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    // The framebuffer is in device pixels and the widget grab is in logical ones, so the source
    // rectangle is the view size times the pixel ratio. At ratio 2, an 800x600 view takes
    // 1600x1200 framebuffer pixels and draws them onto its 800x600 place in the frame.
    const qreal ratio = image.devicePixelRatio();
    painter.drawImage(QRectF(QPointF(view.mapTo(&frame, QPoint(0, 0))), QSizeF(view.size())), map,
                      QRectF(QPointF(0, 0), QSizeF(view.width() * ratio, view.height() * ratio)));
    painter.end();
    return image;
}

bool Save(const QImage& image, const QString& path, const MapFrame& map)
{
    // On failure nothing is printed to standard output. On success the message gives the image
    // size and the map centre, negating the pan back to degrees.
    if (!image.save(path, "PNG")) {
        std::cerr << "corvane-showcase: cannot write " << path.toStdString() << '\n';
        return false;
    }
    std::cout << "corvane-showcase: wrote " << path.toStdString() << " (" << image.width() << "x" << image.height()
              << ", zoom " << map.zoom << ", centre " << -map.panX / 1e6 << ", " << -map.panY / 1e6 << ")\n";
    return true;
}

int Run(const Options& options)
{
    // Paths given on the command line name files where the tool started.
    const QString output = QFileInfo(options.output).absoluteFilePath();
    // An empty optional path stays empty rather than becoming the current folder, so the later
    // isEmpty checks skip that picture or PDF.
    const QString closeup = options.closeup.isEmpty() ? QString() : QFileInfo(options.closeup).absoluteFilePath();
    const QString legTable = options.legTable.isEmpty() ? QString() : QFileInfo(options.legTable).absoluteFilePath();
    const QString kneeboard =
        options.kneeboard.isEmpty() ? QString() : QFileInfo(options.kneeboard).absoluteFilePath();
    // The application below is created only after this change, so it starts in WORKDIR.
    if (!QDir::setCurrent(options.workdir)) {
        std::cerr << "corvane-showcase: cannot start in " << options.workdir.toStdString() << '\n';
        return kExitFailed;
    }

    CCorvaneApp corvane(std::make_unique<ShowcaseServices>());
    if (!corvane.InitInstance())
        return kExitStatusFailure;
    CMainFrame& frame = *corvane.MainFrame();
    frame.resize(options.width, options.height);
    frame.activateWindow();
    CCorvaneView& view = *frame.ActiveView();
    // The plan is made and fitted only once the window is exposed, the GL view is valid and the
    // map knows its client width, since FitPoints and ShowFrame use clientWidth and clientHeight.
    if (!WaitUntil([&] { return frame.windowHandle() != nullptr && frame.windowHandle()->isExposed() &&
                                view.isValid() && view.Store().view.clientWidth > 0; },
                   10'000)) {
        std::cerr << "corvane-showcase: the window was never shown (is there an X display?)\n";
        return kExitFailed;
    }

    NavigationStore& store = view.Store();
    // The VOR and NDB frequency layers are switched on before the plan is made, so every picture
    // shows them.
    if (options.navaids)
        store.view.showVorFrequencies = store.view.showNdbFrequencies = 1;
    // MakePlan writes the plan into the store and the document through this context. Any status
    // other than success ends the run before a picture is written.
    const int status =
        MakePlan(options.choices, PageContextOf(store, corvane.Document(), corvane.Services()), std::cerr);
    if (status != kExitSuccess)
        return status;

    // The margin in pixels that FitPoints keeps between the plan's points and the map edge, used
    // for the overview, the close-up and the leg-table picture.
    constexpr int32_t kMarginPixels = 40;
    MapFrame overview;
    if (auto fitted = FitPoints(PlanPoints(store.plan, PlanPart::Whole), store.view.clientWidth, store.view.clientHeight,
                                kMarginPixels))
        overview = *fitted;
    else
        overview = {store.view.zoom, store.view.panX, store.view.panY};  // nothing planned: where the pages left the map
    // --zoom and --centre override the fitted overview independently, so either can be given
    // without the other.
    if (options.zoom)
        overview.zoom = *options.zoom;
    if (options.centre) {
        overview.panX = -options.centre->x;
        overview.panY = -options.centre->y;
    }
    ShowFrame(frame, overview);
    if (!Save(GrabWindow(frame), output, overview))
        return kExitFailed;

    if (!closeup.isEmpty()) {
        // The close-up starts from the overview, so if the arrival part cannot be fitted it shows
        // the overview's frame, only zoomed as asked.
        MapFrame arrival = overview;
        if (auto fitted = FitPoints(PlanPoints(store.plan, PlanPart::Arrival), store.view.clientWidth, store.view.clientHeight,
                                    kMarginPixels))
            arrival = *fitted;
        // Each shift halves the zoom, with kMinZoom as the floor: a fitted zoom of 256 with
        // --closeup-zoom-out 3 gives 32.
        arrival.zoom = std::max<int32_t>(kMinZoom, arrival.zoom >> options.closeupZoomOut);
        ShowFrame(frame, arrival);
        if (!Save(GrabWindow(frame), closeup, arrival))
            return kExitFailed;
    }

    if (!kneeboard.isEmpty()) {
        // The kneeboard is written before the leg table is opened, from the view, the document and
        // the leg table's options.
        const CKneeboard page(view, corvane.Document(), frame.LegTable()->Options());
        if (!page.WritePdf(kneeboard)) {
            std::cerr << "corvane-showcase: cannot write " << kneeboard.toStdString() << '\n';
            return kExitFailed;
        }
        std::cout << "corvane-showcase: wrote " << kneeboard.toStdString() << '\n';
    }

    if (!legTable.isEmpty()) {
        // The panel opened as the view menu opens it; the map, now shorter,
        // is framed on the plan again.
        frame.LegTable()->toggleViewAction()->trigger();
        // Waits up to 5 s for the panel to show and fill its rows; the picture is taken whether or
        // not that happened.
        WaitUntil([&] { return frame.LegTable()->isVisible() && frame.LegTable()->TableWidget()->rowCount() > 0; },
                  5'000);
        MapFrame fitted = overview;
        // With the panel open, the map's client size has shrunk, so the whole plan is fitted again
        // to the new clientWidth and clientHeight. If fitting fails, the overview is kept.
        if (auto f = FitPoints(PlanPoints(store.plan, PlanPart::Whole), store.view.clientWidth,
                               store.view.clientHeight, kMarginPixels))
            fitted = *f;
        ShowFrame(frame, fitted);
        if (!Save(GrabWindow(frame), legTable, fitted))
            return kExitFailed;
    }
    return kExitSuccess;
}

}  // namespace
}  // namespace corvane::showcase

int main(int argc, char* argv[])
{
    using namespace corvane::showcase;
    Options options;
    // With neither DISPLAY nor WAYLAND_DISPLAY set, only a QCoreApplication is made. A wrong
    // command line still gives kExitUsage, and a valid one gives kExitFailed with the hint to run
    // under Xvfb.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Without a display a widget application cannot even start; the
        // command line is still checked (and --help answered).
        QCoreApplication core(argc, argv);
        const QString error = ParseOptions(QCoreApplication::arguments(), options);
        if (!error.isEmpty()) {
            std::cerr << "corvane-showcase: " << error.toStdString() << " (--help says more)\n";
            return kExitUsage;
        }
        std::cerr << "corvane-showcase: needs a display; without one run\n"
                     "  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1280x1024x24\" "
                  << argv[0] << " ...\n"
                     "or scripts/screenshot.sh\n";
        return kExitFailed;
    }
    // The map's compatibility context must be asked for before the
    // application object exists, as Corvane's own main does.
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    // The options are parsed as in the branch without a display, so errors and --help behave alike
    // in both.
    const QString error = ParseOptions(QApplication::arguments(), options);
    if (!error.isEmpty()) {
        std::cerr << "corvane-showcase: " << error.toStdString() << " (--help says more)\n";
        return kExitUsage;
    }
    return Run(options);
}
