#pragma once

#include <QOpenGLFramebufferObject>
#include <QOpenGLWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "export/CorvaneDoc.h"
#include "mapview/OverlayFootprint.h"
#include "mapview/Viewport.h"
#include "mapview/gl/GlMapPainter.h"
#include "mapview/gl/GlStaticGeometry.h"
#include "navdata/FrameworkServices.h"
#include "navdata/NavigationStore.h"
#include "navdata/SheetLink.h"

namespace corvane {

// The map view: owns the navigation store and draws the whole map with
// OpenGL into its client area on every paint. Wheel zooms, a drag with the
// right button pans, a left click picks airport codes and fix names, and
// every mouse move writes latitude, longitude and zoom to the status bar.
class CCorvaneView : public QOpenGLWidget, public ScreenMapper {
    Q_OBJECT

public:
    // Opens the selection sheet, or focuses the one that exists (command
    // 32773). The sheet belongs to the pages; the frame installs it.
    using SheetOpener = std::function<void(CCorvaneView&)>;

    explicit CCorvaneView(FrameworkServices& services, QWidget* parent = nullptr);
    ~CCorvaneView() override;

    // The view's window creation: resets the view state and loads the
    // configuration, coastline, navigation data and runway cache into the
    // store. False when a file was missing; the message has been shown and
    // the process exit requested.
    bool LoadData();

    NavigationStore& Store() { return *store_; }
    const NavigationStore& Store() const { return *store_; }

    void SetDocument(CCorvaneDoc* doc) { doc_ = doc; }
    CCorvaneDoc* GetDocument() const { return doc_; }

    // Client pixel to map position through the matrices and viewport of the
    // last paint (the map centre before the first paint).
    GeoPoint ScreenToMap(int32_t px, int32_t py) const override;

    GlMapPainter& Painter() { return painter_; }
    const GlStaticGeometry& StaticGeometry() const { return staticGeometry_; }

    // The navigation database was written (LoadData says so itself): the
    // geometry kept from it is recorded again before the next paint.
    void DatabaseChanged() { ++databaseRevision_; }

    // The batched way keeps the picture of the navigation data between
    // paints. A paint whose view, pixel ratio and database are those of the
    // kept picture copies that back and draws only the plan's overlays on
    // it. DropMapImage makes the next paint a full one.
    void DropMapImage();
    // Frames drawn so far, and those of them that reused the kept picture.
    // A paint that finds its very frame still in the widget's buffer (Qt
    // paints once when the widget is resized and again when the window is
    // exposed, before either reaches the screen; an expose or a moved
    // sheet later) draws nothing.
    int FramesDrawn() const { return framesDrawn_; }
    int MapImageReuses() const { return mapImageReuses_; }
    // Paints that redrew only where the plan's overlays changed, and the
    // device pixels the last paint redrew (the whole buffer for a paint
    // that drew or copied the map).
    int PartialRepaints() const { return partialRepaints_; }
    PixelRect LastRepaintArea() const { return lastRepaintArea_; }
    // The widget's buffer no longer holds the last frame (whoever draws
    // into it past paintGL says so): the next paint draws the overlays at
    // least.
    void ForgetPaintedFrame() { paintedFrame_.reset(); }

    void SetSheetOpener(SheetOpener opener) { sheetOpener_ = std::move(opener); }
    // The modeless selection sheet, null while none exists. The sheet puts
    // itself here when it opens and takes itself out when it closes; the map
    // hands clicked airport codes to it.
    SheetLink*& SelectSheetSlot() { return selectSheet_; }
    SheetLink* SelectSheet() const { return selectSheet_; }
    // Command 32773.
    void OnOpenSelectSheet();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    FrameworkServices& services_;
    std::unique_ptr<NavigationStore> store_;
    CCorvaneDoc* doc_ = nullptr;
    GlMapPainter painter_;
    GlStaticGeometry staticGeometry_;
    uint64_t databaseRevision_ = 1;
    uint64_t keptRevision_ = 0;  // the revision staticGeometry_ was recorded from

    struct MapImageKey {
        std::array<int32_t, 12> view{};
        double pixelRatio = 1.0;
        uint64_t databaseRevision = 0;
        friend bool operator==(const MapImageKey&, const MapImageKey&) = default;
    };
    static MapImageKey MapImageKeyOf(const MapViewState& view, double pixelRatio, uint64_t databaseRevision);
    template <typename Key>
    struct KeptImage {
        std::unique_ptr<QOpenGLFramebufferObject> image;
        std::optional<Key> key;  // what image shows, while it shows something
        bool Holds(const Key& shown, QSize size) const;
        // Copies the frame of framebuffer `from` (context current).
        void Keep(const Key& shown, unsigned from, QSize size);
    };
    // What the frame in the widget's buffer shows, while it holds one.
    struct FrameKey {
        MapImageKey image;
        uint64_t overlays = 0;
        bool immediate = false;
        unsigned framebuffer = 0;
        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };
    std::optional<FrameKey> paintedFrame_;
    // The footprints of the overlays in the buffer, while paintedFrame_ says
    // what it holds and it was drawn the batched way.
    std::vector<OverlayFootprint> paintedOverlays_;
    KeptImage<MapImageKey> mapImage_;
    int framesDrawn_ = 0;
    int mapImageReuses_ = 0;
    int partialRepaints_ = 0;
    PixelRect lastRepaintArea_;
    SheetOpener sheetOpener_;
    SheetLink* selectSheet_ = nullptr;

    // Matrices and viewport of the last paint, for the mouse handlers,
    // which run without a current context.
    bool painted_ = false;
    std::array<double, 16> lastModelView_{};
    std::array<double, 16> lastProjection_{};
    std::array<int, 4> lastViewport_{};
    double lastPixelRatio_ = 1.0;
};

}  // namespace corvane
