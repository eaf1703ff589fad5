#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "navdata/FrameworkServices.h"
#include "navdata/GeoPoint.h"
#include "navdata/NavigationStore.h"

namespace corvane {

inline constexpr int32_t kMinZoom = 1;
inline constexpr int32_t kMaxZoom = 8'192;

// The unit of label boxes and pick boxes, 8,192 / zoom: it halves with the
// map scale, so the boxes keep their size on the screen.
int32_t LabelBoxUnit(int32_t zoom);

// Column-major 4x4 matrix, the layout OpenGL loads and returns.
using Matrix4 = std::array<double, 16>;
// x, y, width, height, as glViewport takes them.
using GlViewport = std::array<int32_t, 4>;

// An axis-aligned rectangle in map coordinates (micro-degrees).
struct MapRect {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    bool Contains(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// Orthographic projection of one paint: glOrtho(left, right, bottom, top,
// zNear, zFar) followed by glScaled(scale, scale, 1).
struct Projection {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    double zNear = -1;
    double zFar = 1;
    double scale = 1;
};

// The projection for a window size and zoom, with d = W * 90 * 1000 / zoom:
// a landscape window spans +-d*W/H by +-d and is scaled by W/H; any other
// spans +-d by +-d*H/W and is scaled by H/W. Either way one pixel spans
// the same number of micro-degrees in x and y. Nothing for a window
// without area or a zoom below 1.
std::optional<Projection> ComputeProjection(int32_t width, int32_t height, int32_t zoom);

// glOrtho then glScaled, composed in double precision the way OpenGL
// composes them.
Matrix4 ProjectionMatrix(const Projection& projection);
// glTranslated(x, y, z) applied to the identity.
Matrix4 TranslationMatrix(double x, double y, double z);

// The arithmetic of GLU's gluUnProject: window position to object
// position through the inverse of projection * model-view. False when the
// matrix cannot be inverted or w comes out 0.
bool UnProject(double winX, double winY, double winZ, const Matrix4& modelView, const Matrix4& projection,
               const GlViewport& viewport, double& objX, double& objY, double& objZ);

// Client pixel (origin top left, y down) to map position, through the
// matrices of the last paint. The GL map widget answers it with
// gluUnProject; the core's Viewport with the same arithmetic.
class ScreenMapper {
public:
    virtual ~ScreenMapper() = default;
    virtual GeoPoint ScreenToMap(int32_t px, int32_t py) const = 0;
};

// The viewport and matrices a paint sets up from the store: viewport
// (0, 0, W, H), the projection above, and a model-view holding DrawMap's
// translation by (panX, panY). Capture one at every paint and keep it for
// the mouse handlers until the next paint.
//
// The GL widget can load projectionMatrix() and modelViewMatrix() (or call
// glOrtho/glScaled with projection()) and hand these same double matrices
// to gluUnProject; both answers are then identical to ScreenToMap here.
class Viewport final : public ScreenMapper {
public:
    Viewport() = default;  // no paint yet: no area
    static Viewport FromState(const MapViewState& view);
    static Viewport Make(int32_t width, int32_t height, int32_t zoom, int32_t panX, int32_t panY);

    bool HasArea() const { return projection_.has_value(); }
    const std::optional<Projection>& projection() const { return projection_; }
    const Matrix4& projectionMatrix() const { return projectionMatrix_; }
    const Matrix4& modelViewMatrix() const { return modelViewMatrix_; }
    GlViewport glViewport() const { return {0, 0, width_, height_}; }

    // Micro-degrees per pixel: 180,000 / zoom in a landscape window,
    // 180,000 * W / (zoom * H) otherwise.
    double MicroDegreesPerPixel() const;

    // Window row height - py (not height - py - 1), depth 0.5, each
    // coordinate truncated toward zero. Without area: the map centre.
    GeoPoint ScreenToMap(int32_t px, int32_t py) const override;

    // The map area the window shows, widened by a margin of several
    // pixels so that float rounding on the GL side can never make a label
    // anchor visible that lies outside it. Nothing without area.
    std::optional<MapRect> LabelCullRect() const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t zoom_ = 1;
    int32_t panX_ = 0;
    int32_t panY_ = 0;
    std::optional<Projection> projection_;
    Matrix4 projectionMatrix_{};
    Matrix4 modelViewMatrix_{};
};

// Map view events. Each one that changes what the map shows asks for a
// redraw; the window framework's own processing follows in the caller.
void OnSize(MapViewState& view, int32_t cx, int32_t cy);
// Doubling up to 8,192 and halving down to 1.
void ZoomIn(MapViewState& view);
void ZoomOut(MapViewState& view);
// The wheel: zooms by the sign of delta, redraws, and shows the new zoom in
// status pane 3.
void OnMouseWheel(MapViewState& view, FrameworkServices& services, int delta);
void OnRightButtonDown(MapViewState& view, int32_t x, int32_t y);
// Pans while the right button is held (the map follows the mouse), then
// shows latitude, longitude and zoom in status panes 1 to 3. lastPaint
// answers ScreenToMap with the matrices of the last paint, also after the
// pan has just changed.
void OnMouseMove(MapViewState& view, FrameworkServices& services, const ScreenMapper& lastPaint, int32_t x,
                 int32_t y, bool rightButtonHeld);

// The three status texts in the legacy code page, numbers formatted in the
// C locale whatever the user's locale.
struct StatusTexts {
    std::string latitude;
    std::string longitude;
    std::string zoom;
};
StatusTexts FormatStatusTexts(GeoPoint position, int32_t zoom);

}  // namespace corvane
