#include "Viewport.h"

#include "navdata/MicroDegrees.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include <locale.h>

#include "navdata/Cp949.h"
#include "resources/UiTexts.h"
#include "navdata/UiString.h"

namespace corvane {
namespace {

// The status bar shows numbers the same way under any user locale: a
// German locale must not turn the decimal point into a comma.
__attribute__((format(printf, 1, 2))) std::string FormatInCLocale(const char* format, ...)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = cLocale ? uselocale(cLocale) : static_cast<locale_t>(nullptr);

    char buffer[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    if (previous)
        uselocale(previous);
    if (length < 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? static_cast<std::size_t>(length)
                                                                                 : sizeof buffer - 1);
}

// 3x3 determinant of m without row `row` and column `col` (m column-major).
double Minor(const Matrix4& m, int row, int col)
{
    double e[3][3];
    int r = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == row)
            continue;
        int c = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == col)
                continue;
            e[r][c] = m[static_cast<std::size_t>(j * 4 + i)];
            ++c;
        }
        ++r;
    }
    return e[0][0] * e[1][1] * e[2][2] + e[0][1] * e[1][2] * e[2][0] + e[0][2] * e[1][0] * e[2][1] -
           e[0][2] * e[1][1] * e[2][0] - e[0][1] * e[1][0] * e[2][2] - e[0][0] * e[1][2] * e[2][1];
}

// Inverse through the adjugate, the determinant expanded along the first
// column, as GLU inverts. For the projections of this map every cofactor
// holds a single non-zero product with a factor of +-1, so the results
// are bit for bit those of GLU.
bool Invert(const Matrix4& m, Matrix4& out)
{
    Matrix4 adjugate{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const double sign = ((row + col) % 2 == 0) ? 1.0 : -1.0;
            // Element (col, row) of the inverse is the cofactor of (row, col).
            adjugate[static_cast<std::size_t>(row * 4 + col)] = sign * Minor(m, row, col);
        }
    }
    double det = m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
    if (det == 0)
        return false;
    det = 1.0 / det;
    for (std::size_t i = 0; i < 16; ++i)
        out[i] = adjugate[i] * det;
    return true;
}

// r = b * a in matrix terms, summed in the order GLU sums.
Matrix4 MultiplyAsGlu(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r{};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            r[i * 4 + j] = a[i * 4 + 0] * b[0 * 4 + j] + a[i * 4 + 1] * b[1 * 4 + j] + a[i * 4 + 2] * b[2 * 4 + j] +
                           a[i * 4 + 3] * b[3 * 4 + j];
    return r;
}

int32_t SaturatingAdd(int32_t a, int64_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace

int32_t LabelBoxUnit(int32_t zoom)
{
    // The zoom is always a power of two from 1; never divide by zero.
    return 8'192 / (zoom < 1 ? 1 : zoom);
}

std::optional<Projection> ComputeProjection(int32_t width, int32_t height, int32_t zoom)
{
    if (width <= 0 || height <= 0 || zoom < 1)
        return std::nullopt;
    const double w = width;
    const double h = height;
    const double d = w * 90 * 1000 / zoom;
    Projection p;
    if (width > height) {
        p.left = -d * w / h;
        p.right = d * w / h;
        p.bottom = -d;
        p.top = d;
        p.scale = w / h;
    } else {
        p.left = -d;
        p.right = d;
        p.bottom = -d * h / w;
        p.top = d * h / w;
        p.scale = h / w;
    }
    return p;
}

Matrix4 ProjectionMatrix(const Projection& p)
{
    Matrix4 m{};
    m[0] = 2 / (p.right - p.left);
    m[5] = 2 / (p.top - p.bottom);
    m[10] = -2 / (p.zFar - p.zNear);
    m[12] = -(p.right + p.left) / (p.right - p.left);
    m[13] = -(p.top + p.bottom) / (p.top - p.bottom);
    m[14] = -(p.zFar + p.zNear) / (p.zFar - p.zNear);
    m[15] = 1;
    // glScaled(scale, scale, 1) multiplies the first two columns.
    for (std::size_t i = 0; i < 8; ++i)
        m[i] *= p.scale;
    return m;
}

Matrix4 TranslationMatrix(double x, double y, double z)
{
    Matrix4 m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

bool UnProject(double winX, double winY, double winZ, const Matrix4& modelView, const Matrix4& projection,
               const GlViewport& viewport, double& objX, double& objY, double& objZ)
{
    Matrix4 inverse{};
    if (!Invert(MultiplyAsGlu(modelView, projection), inverse))
        return false;
    double in[4] = {winX, winY, winZ, 1.0};
    in[0] = (in[0] - viewport[0]) / viewport[2];
    in[1] = (in[1] - viewport[1]) / viewport[3];
    in[0] = in[0] * 2 - 1;
    in[1] = in[1] * 2 - 1;
    in[2] = in[2] * 2 - 1;
    double out[4];
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = in[0] * inverse[0 * 4 + i] + in[1] * inverse[1 * 4 + i] + in[2] * inverse[2 * 4 + i] +
                 in[3] * inverse[3 * 4 + i];
    if (out[3] == 0.0)
        return false;
    objX = out[0] / out[3];
    objY = out[1] / out[3];
    objZ = out[2] / out[3];
    return true;
}

Viewport Viewport::FromState(const MapViewState& view)
{
    return Make(view.clientWidth, view.clientHeight, view.zoom, view.panX, view.panY);
}

Viewport Viewport::Make(int32_t width, int32_t height, int32_t zoom, int32_t panX, int32_t panY)
{
    Viewport v;
    v.width_ = width;
    v.height_ = height;
    v.zoom_ = zoom;
    v.panX_ = panX;
    v.panY_ = panY;
    v.projection_ = ComputeProjection(width, height, zoom);
    if (v.projection_) {
        v.projectionMatrix_ = ProjectionMatrix(*v.projection_);
        v.modelViewMatrix_ = TranslationMatrix(panX, panY, 0);
    }
    return v;
}

double Viewport::MicroDegreesPerPixel() const
{
    if (!projection_)
        return 0;
    if (width_ > height_)
        return 180'000.0 / zoom_;
    return 180'000.0 * width_ / (static_cast<double>(zoom_) * height_);
}

GeoPoint Viewport::ScreenToMap(int32_t px, int32_t py) const
{
    double x = 0;
    double y = 0;
    double z = 0;
    if (!projection_ || !UnProject(px, static_cast<double>(height_) - py, 0.5, modelViewMatrix_, projectionMatrix_,
                                   glViewport(), x, y, z))
        return {SaturateToInt32(-static_cast<double>(panX_)), SaturateToInt32(-static_cast<double>(panY_))};
    return {SaturateToInt32(x), SaturateToInt32(y)};
}

std::optional<MapRect> Viewport::LabelCullRect() const
{
    if (!projection_)
        return std::nullopt;
    const double s = MicroDegreesPerPixel();
    // 16 pixels, plus room for the float spacing of large coordinates
    // (256 micro-degrees near 180 degrees) on the GL side.
    const double margin = 16 * s + 1'024;
    const double halfWidth = width_ / 2.0 * s + margin;
    const double halfHeight = height_ / 2.0 * s + margin;
    const double centreX = -static_cast<double>(panX_);
    const double centreY = -static_cast<double>(panY_);
    return MapRect{centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
}

void OnSize(MapViewState& view, int32_t cx, int32_t cy)
{
    view.clientWidth = cx;
    view.clientHeight = cy;
}

void ZoomIn(MapViewState& view)
{
    const int64_t zoom = static_cast<int64_t>(view.zoom) * 2;
    view.zoom = zoom > kMaxZoom ? kMaxZoom : static_cast<int32_t>(zoom);
}

void ZoomOut(MapViewState& view)
{
    const int32_t zoom = view.zoom / 2;
    view.zoom = zoom < 2 ? kMinZoom : zoom;
}

void OnMouseWheel(MapViewState& view, FrameworkServices& services, int delta)
{
    if (delta > 0)
        ZoomIn(view);
    else if (delta < 0)
        ZoomOut(view);
    else
        return;
    services.RequestRedraw();
    // The scale pane shows the new zoom at once, not only after the mouse
    // next moves. The position panes wait for that move: the point under
    // the mouse is only known through the matrices of the next paint.
    services.SetStatusPane(3, FormatStatusTexts(GeoPoint{}, view.zoom).zoom);
}

void OnRightButtonDown(MapViewState& view, int32_t x, int32_t y)
{
    view.dragAnchorX = x;
    view.dragAnchorY = y;
}

void OnMouseMove(MapViewState& view, FrameworkServices& services, const ScreenMapper& lastPaint, int32_t x,
                 int32_t y, bool rightButtonHeld)
{
    if (rightButtonHeld) {
        const GeoPoint a = lastPaint.ScreenToMap(view.dragAnchorX, view.dragAnchorY);
        const GeoPoint b = lastPaint.ScreenToMap(x, y);
        view.dragAnchorX = x;
        view.dragAnchorY = y;
        // Repeated drags at zoom 1 could carry the pan past the int32
        // range; it stops at the range instead of overflowing.
        view.panX = SaturatingAdd(view.panX, static_cast<int64_t>(b.x) - a.x);
        view.panY = SaturatingAdd(view.panY, static_cast<int64_t>(b.y) - a.y);
        services.RequestRedraw();
    }
    const StatusTexts texts = FormatStatusTexts(lastPaint.ScreenToMap(x, y), view.zoom);
    services.SetStatusPane(1, texts.latitude);
    services.SetStatusPane(2, texts.longitude);
    services.SetStatusPane(3, texts.zoom);
}

StatusTexts FormatStatusTexts(GeoPoint position, int32_t zoom)
{
    // Single precision on purpose: the sixth decimal shows the float value
    // (126.123456 degrees reads 126.123459).
    const float latitude = static_cast<float>(position.y / 1'000'000.0);
    const float longitude = static_cast<float>(position.x / 1'000'000.0);
    StatusTexts texts;
    texts.latitude = Utf8ToCp949(FormatInCLocale(UiFormat(ui::kLatitudeFormat).c_str(), static_cast<double>(latitude)));
    texts.longitude = Utf8ToCp949(FormatInCLocale(UiFormat(ui::kLongitudeFormat).c_str(), static_cast<double>(longitude)));
    texts.zoom = Utf8ToCp949(FormatInCLocale(UiFormat(ui::kZoomFormat).c_str(), zoom));
    return texts;
}

}  // namespace corvane
