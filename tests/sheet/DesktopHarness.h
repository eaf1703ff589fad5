#pragma once

// The whole desktop program (application, frame, map view, framework
// services) started on the plan tool's test world, with the selection sheet
// opened by its command.

#include <QImage>
#include <QToolBar>

#include <cmath>

#include "app/CommandIds.h"
#include "app/CorvaneApp.h"
#include "app/MainFrame.h"
#include "mapview/gl/CorvaneView.h"
#include "tests/app/ShellHarness.h"
#include "tests/sheet/SheetHarness.h"

namespace corvane::testing {

struct Desktop {
    WorldCopy files;
    std::unique_ptr<ModalAnswerer> answerer = std::make_unique<ModalAnswerer>();
    NoExitServices* services = nullptr;
    std::unique_ptr<CCorvaneApp> app;
    bool started = false;

    CMainFrame& frame() { return *app->MainFrame(); }
    CCorvaneView& view() { return *frame().ActiveView(); }
    NavigationStore& store() { return view().Store(); }
    CCorvaneDoc& doc() { return app->Document(); }

    Desktop()
    {
        auto owned = std::make_unique<NoExitServices>();
        services = owned.get();
        app = std::make_unique<CCorvaneApp>(std::move(owned));
        started = app->InitInstance() && QTest::qWaitForWindowExposed(&frame());
        if (started) {
            frame().activateWindow();
            started = WaitActive(&frame());
        }
    }
    ~Desktop()
    {
        // The program ends before its working directory goes away.
        app.reset();
    }

    // Command 32773, as the toolbar button gives it.
    CSelectSheet* OpenSheetByButton()
    {
        QWidget* button = frame().ToolBar()->widgetForAction(frame().Action(kCmdOpenSelectSheet));
        QTest::mouseClick(button, Qt::LeftButton);
        return dynamic_cast<CSelectSheet*>(view().SelectSheet());
    }

    // Where the map draws a map point: column W/2 + (x + panX) / s, row
    // H/2 - (y + panY) / s, with s = 180,000 / zoom micro-degrees a pixel.
    QPointF PixelOf(GeoPoint p)
    {
        const double s = 180'000.0 / store().view.zoom;
        return QPointF(store().view.clientWidth / 2.0 + (p.x + store().view.panX) / s,
                       store().view.clientHeight / 2.0 - (p.y + store().view.panY) / s);
    }

    QImage Frame() { return view().grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
};

// The pixel at a point, or one of its eight neighbours, has the colour.
inline bool ColourNear(const QImage& image, QPointF at, QRgb colour)
{
    const int cx = static_cast<int>(std::floor(at.x())), cy = static_cast<int>(std::floor(at.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(cx + dx, cy + dy) && image.pixel(cx + dx, cy + dy) == colour)
                return true;
    return false;
}

}  // namespace corvane::testing
