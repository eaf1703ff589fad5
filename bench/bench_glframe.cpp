// Time of one whole frame of the real GL map widget: paintGL (projection,
// DrawMap through the GL painter) and glFinish, so that the software
// renderer has rasterised everything before the clock stops. Two worlds of
// random but deterministic data: one the size of a real navigation
// database (13.8k airports, 72.7k airway records, 60k coastline points,
// ...) and one with every table of the store filled to capacity. Every
// layer is on, a plan's six paths (the approach ending in a hold), a full
// route and a queried airway are shown. Zoom 1, 8, 64 and 8192 over Korea,
// for the batched painter (the default) and the immediate one.
//
// Before the Google Benchmark runs, a summary times both ways frame for
// frame in turn (medians of paired frames, so that the machine's load
// falls on both alike; each timed frame after twelve untimed ones of its
// way), prints the immediate/batched ratio per world and
// zoom, and checks that both ways give the same frame pixel for pixel. It
// also times two repaints that change no view, each as a share of the
// batched full frame, and checks their pixels: an expose (the widget's
// buffer still holds the frame) and another approach chosen (the kept
// picture of the navigation data is copied back where the approach was
// and is, and the plan's overlays drawn there; the pixels must be those of
// the immediate frame of the new plan, and "redrawn" is the share of the
// window redrawn).
//
// Needs an X display; it is built with the program but never run by
// test.sh. Run it under a virtual one:
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_glframe
//
// The times are wall-clock times (llvmpipe rasterises on its own threads).
// CORVANE_BENCH_PAIRS sets the number of paired frames of the summary (7),
// CORVANE_BENCH_SUMMARY_ONLY=1 skips the Google Benchmark runs. The exit
// status is 2 when a batched frame differs from its immediate one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <memory>
#include <string>

#include "mapview/gl/GlFormat.h"
#include "export/CorvaneDoc.h"
#include "mapview/gl/CorvaneView.h"
#include "navdata/FrameworkServices.h"
#include "bench/BenchWorld.h"

namespace corvane {
namespace {

using namespace bench;

// The widget itself, with one frame painted on demand into its own
// framebuffer (makeCurrent binds it) instead of on the next update.
class FrameView : public CCorvaneView {
public:
    using CCorvaneView::CCorvaneView;

    void PaintFrame()
    {
        makeCurrent();
        paintGL();
        glFinish();
        doneCurrent();
    }
};

class QuietServices : public FrameworkServices {
public:
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    void ExitProcess(int) override {}
    std::string WorkingDirectory() override { return "."; }
    void RequestRedraw() override {}
    void SetStatusPane(int, const std::string&) override {}
    std::optional<SaveChoice> AskSaveFile(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    bool SaveDocument(const std::string&, const std::string&) override { return false; }
};

struct GlFrameBench {
    QuietServices services;
    CCorvaneDoc doc;
    std::unique_ptr<FrameView> view;
};

std::unique_ptr<GlFrameBench>& Bench()
{
    static std::unique_ptr<GlFrameBench> bench;
    return bench;
}

void RunEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the widget (its context and first paint come with that) and fills
// its store. False when no GL widget could be shown.
bool StartView(int width, int height)
{
    auto bench = std::make_unique<GlFrameBench>();
    bench->view = std::make_unique<FrameView>(bench->services);
    FrameView& view = *bench->view;
    view.SetDocument(&bench->doc);
    view.resize(width, height);
    view.show();
    for (int waited = 0; waited < 10'000 && !(view.isValid() && view.Store().view.clientWidth > 0); waited += 10)
        RunEventLoop(10);
    if (!view.isValid() || view.Store().view.clientWidth <= 0)
        return false;
    FillWorld(view.Store(), bench->doc, bench->services, kCapacity);
    view.DatabaseChanged();
    Bench() = std::move(bench);
    return true;
}

// Pixels that are not black: proof that the timed frame draws the map.
int64_t LitPixels(FrameView& view)
{
    const QImage image = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int64_t lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            lit += (row[x] & 0x00FFFFFF) != 0;
    }
    return lit;
}

void RunFrames(benchmark::State& state, bool immediate)
{
    FrameView& view = *Bench()->view;
    NavigationStore& store = view.Store();
    store.view.zoom = static_cast<int32_t>(state.range(0));
    view.Painter().SetImmediateMode(immediate);
    view.PaintFrame();  // fonts are made on first use; time the frames after it
    for (auto _ : state) {
        view.DropMapImage();  // a full frame each time
        view.PaintFrame();
    }
    state.counters["labels"] = view.Painter().LabelsDrawnThisFrame();
    state.counters["litPixels"] = static_cast<double>(LitPixels(view));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(store.view.clientWidth) + "x" + std::to_string(store.view.clientHeight));
}

// Another approach chosen: the approach path moves between two places
// (0.2 degrees apart) at each call, as when the pilot picks another
// procedure.
void ChangeApproach(NavigationStore& store)
{
    for (std::size_t i = 0; i < store.plan.approachPath.count; ++i)
        store.plan.approachPath.points[i].x += (store.plan.approachPath.points[0].x & 1) != 0 ? -200'001 : 200'001;
}

// The repaint after a change of the plan: the kept map copied back where
// the changed overlays were and are, and the plan's overlays drawn there.
void BM_GlRepaintAfterPlanChange(benchmark::State& state)
{
    FrameView& view = *Bench()->view;
    view.Store().view.zoom = static_cast<int32_t>(state.range(0));
    view.Painter().SetImmediateMode(false);
    view.PaintFrame();
    for (auto _ : state) {
        ChangeApproach(view.Store());
        view.PaintFrame();
    }
    state.counters["repaintedPercent"] =
        100.0 * static_cast<double>(view.LastRepaintArea().Area()) /
        (static_cast<double>(view.width()) * view.height() * view.devicePixelRatioF() * view.devicePixelRatioF());
}

void BM_GlFrameBatched(benchmark::State& state) { RunFrames(state, false); }
void BM_GlFrameImmediate(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_GlFrameBatched)->ArgName("zoom")->Arg(1)->Arg(8)->Arg(64)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrameImmediate)->ArgName("zoom")->Arg(1)->Arg(8)->Arg(64)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlRepaintAfterPlanChange)->ArgName("zoom")->Arg(1)->Arg(8)->Arg(64)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

double FrameMilliseconds(FrameView& view)
{
    const auto start = std::chrono::steady_clock::now();
    view.PaintFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Untimed frames of one way before each timed one. After the immediate
// way's frames (hundreds of thousands of calls) the software renderer
// takes about ten frames to come back to the batched way's steady pace
// (measured: 4.7 ms at zoom 8192 after four, 3.3 ms after twelve, as in an
// endless run of batched frames), so each way is timed in its own steady
// state, the one a map redrawn frame after frame is in.
constexpr int kSettlingFrames = 12;

// Paired frames of both ways per world and zoom: the ratio table and the
// pixel comparison. False when some frame differs.
bool PrintSummary(int pairs)
{
    GlFrameBench& bench = *Bench();
    FrameView& view = *bench.view;
    bool allSame = true;
    std::printf("%-11s %6s %12s %12s %8s %8s %14s %14s %10s  %s\n", "world", "zoom", "immediate ms", "batched ms",
                "ratio", "labels", "expose ms", "new plan ms", "redrawn", "pixels");
    for (const WorldSize* world : {&kRealScale, &kCapacity}) {
        {
            NavigationStore& store = view.Store();
            const MapViewState saved = store.view;
            // Fresh tables from the heap: they are too large for the stack.
            store.database = std::move(*std::make_unique<NavigationDatabase>());
            store.plan = std::move(*std::make_unique<PlanPaths>());
            bench.doc = std::move(*std::make_unique<CCorvaneDoc>());
            FillWorld(store, bench.doc, bench.services, *world);
            view.DatabaseChanged();
            store.view.clientWidth = saved.clientWidth;
            store.view.clientHeight = saved.clientHeight;
        }
        for (const int zoom : {1, 8, 64, 8192}) {
            view.Store().view.zoom = zoom;
            view.Painter().SetImmediateMode(true);
            view.PaintFrame();
            const QImage immediate = view.grabFramebuffer();
            view.Painter().SetImmediateMode(false);
            view.DropMapImage();
            const QImage batched = view.grabFramebuffer();
            const QImage exposed = view.grabFramebuffer();  // the frame the buffer kept
            ChangeApproach(view.Store());
            const int partial = view.PartialRepaints();
            const QImage replanned = view.grabFramebuffer();  // redrawn where the approach was and is
            const bool wasPartial = view.PartialRepaints() == partial + 1;
            view.Painter().SetImmediateMode(true);
            const QImage replannedImmediate = view.grabFramebuffer();
            view.Painter().SetImmediateMode(false);
            const bool same = immediate == batched && immediate == exposed && replanned == replannedImmediate &&
                              wasPartial;
            allSame = allSame && same;
            std::vector<double> immediateTimes, batchedTimes, exposeTimes, replanTimes;
            int labels = 0;
            double repaintedShare = 0;
            for (int i = 0; i < pairs; ++i) {
                // Each timed frame follows untimed ones of its own way, as a
                // map's frames follow one another, rather than a frame of
                // the other way and what that left behind (the software
                // renderer takes a few frames to settle after the other
                // way's much larger ones).
                view.Painter().SetImmediateMode(true);
                for (int warm = 0; warm < kSettlingFrames; ++warm) {
                    view.ForgetPaintedFrame();
                    view.PaintFrame();
                }
                view.ForgetPaintedFrame();
                immediateTimes.push_back(FrameMilliseconds(view));
                view.Painter().SetImmediateMode(false);
                for (int warm = 0; warm < kSettlingFrames; ++warm) {
                    view.DropMapImage();
                    view.PaintFrame();
                }
                view.DropMapImage();
                batchedTimes.push_back(FrameMilliseconds(view));
                labels = view.Painter().LabelsDrawnThisFrame();
                exposeTimes.push_back(FrameMilliseconds(view));  // as after Qt composed it
                ChangeApproach(view.Store());
                replanTimes.push_back(FrameMilliseconds(view));
                const QSize device = view.size() * view.devicePixelRatioF();
                repaintedShare = static_cast<double>(view.LastRepaintArea().Area()) /
                                 (static_cast<double>(device.width()) * device.height());
            }
            const double im = Median(immediateTimes);
            const double ba = Median(batchedTimes);
            const double ex = Median(exposeTimes);
            const double rp = Median(replanTimes);
            std::printf("%-11s %6d %12.2f %12.2f %7.2fx %8d %7.2f %5.1f%% %7.2f %5.1f%% %9.1f%%  %s\n", world->name,
                        zoom, im, ba, im / ba, labels, ex, 100.0 * ex / ba, rp, 100.0 * rp / ba, 100.0 * repaintedShare,
                        same ? "identical" : "DIFFERENT");
            std::fflush(stdout);
        }
    }
    view.Painter().SetImmediateMode(false);
    return allSame;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "bench_glframe draws into a real GL window and needs a display; without one run\n"
                     "  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                     argv[0]);
        return 1;
    }
    // The map's compatibility context, asked for before the application
    // object exists, as the program's main does.
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!corvane::StartView(1280, 1024)) {
        std::fprintf(stderr, "bench_glframe: the map widget got no GL context\n");
        return 1;
    }
    const bool same = corvane::PrintSummary(qEnvironmentVariableIntValue("CORVANE_BENCH_PAIRS") > 0
                                                ? qEnvironmentVariableIntValue("CORVANE_BENCH_PAIRS")
                                                : 7);
    if (qEnvironmentVariableIsEmpty("CORVANE_BENCH_SUMMARY_ONLY"))
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    corvane::Bench().reset();  // the widget goes before the application object
    return same ? 0 : 2;
}
