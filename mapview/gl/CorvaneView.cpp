#include "mapview/gl/CorvaneView.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "mapview/MapDrawing.h"
#include "mapview/Picking.h"
#include "mapview/gl/GlProjection.h"
#include "navdata/MicroDegrees.h"
#include "navdata/NavDataLoader.h"

namespace corvane {

CCorvaneView::CCorvaneView(FrameworkServices& services, QWidget* parent)
    : QOpenGLWidget(parent), services_(services), store_(std::make_unique<NavigationStore>())
{
    // The status texts follow the mouse also without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    // The widget's buffer keeps its frame after Qt has composed it, so a
    // paint that finds its very frame there (an expose, the sheet moved)
    // draws nothing and copies nothing.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

CCorvaneView::~CCorvaneView()
{
    // The selection sheet is a child window whose pages act on the store:
    // it goes before the store does.
    delete selectSheet_;
    // The fonts' display lists belong to this view's context.
    if (context() != nullptr) {
        // The base class destroys the context after the painter is gone:
        // its farewell must no longer reach the painter then.
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
        makeCurrent();
        painter_.ReleaseGlResources();
        staticGeometry_.ReleaseGlResources();
        mapImage_ = {};
        doneCurrent();
    }
}

bool CCorvaneView::LoadData()
{
    DatabaseChanged();
    return LoadNavigationData(*store_, services_);
}

void CCorvaneView::OnOpenSelectSheet()
{
    if (sheetOpener_)
        sheetOpener_(*this);
}

void CCorvaneView::initializeGL()
{
    // The fonts' display lists die with the context (also when Qt replaces
    // it after the widget moves to another window): forget them then.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        painter_.ReleaseGlResources();
        staticGeometry_.ReleaseGlResources();
        mapImage_ = {};
        paintedFrame_.reset();
        doneCurrent();
    });
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glShadeModel(GL_FLAT);
    glFrontFace(GL_CCW);
}

namespace {

void CopyFramebuffer(GLuint from, GLuint to, const PixelRect& area)
{
    QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    gl->glBlitFramebuffer(area.x0, area.y0, area.x1, area.y1, area.x0, area.y0, area.x1, area.y1,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void CopyFramebuffer(GLuint from, GLuint to, QSize size)
{
    CopyFramebuffer(from, to, PixelRect{0, 0, size.width(), size.height()});
}

}  // namespace

template <typename Key>
bool CCorvaneView::KeptImage<Key>::Holds(const Key& shown, QSize size) const
{
    return image && key && *key == shown && image->size() == size;
}

template <typename Key>
void CCorvaneView::KeptImage<Key>::Keep(const Key& shown, GLuint from, QSize size)
{
    if (!image || image->size() != size) {
        image = std::make_unique<QOpenGLFramebufferObject>(size);
        key.reset();
    }
    if (!image->isValid())
        return;
    CopyFramebuffer(from, image->handle(), size);
    key = shown;
}

CCorvaneView::MapImageKey CCorvaneView::MapImageKeyOf(const MapViewState& view, double pixelRatio,
                                                      uint64_t databaseRevision)
{
    // Everything DrawMapBase reads besides the database: the view without
    // its drag anchor.
    return MapImageKey{{view.zoom, view.clientWidth, view.clientHeight, view.panX, view.panY, view.showFixNames,
                        view.showAirways, view.showIcaoCodes, view.showGrid, view.showRunways,
                        view.showVorFrequencies, view.showNdbFrequencies},
                       pixelRatio,
                       databaseRevision};
}

void CCorvaneView::DropMapImage()
{
    mapImage_.key.reset();
    paintedFrame_.reset();
}

void CCorvaneView::resizeGL(int w, int h)
{
    paintedFrame_.reset();  // a new buffer
    OnSize(store_->view, w, h);
}

void CCorvaneView::paintGL()
{
    const NavigationStore& store = *store_;
    const std::optional<Projection> projection =
        doc_ != nullptr ? ComputeProjection(store.view.clientWidth, store.view.clientHeight, store.view.zoom) : std::nullopt;
    const double ratio = devicePixelRatioF();
    std::optional<FrameKey> frameKey;
    if (projection) {
        frameKey = FrameKey{MapImageKeyOf(store.view, ratio, databaseRevision_),
                            OverlayDigest(SceneOf(store, doc_->approachLegs)), painter_.ImmediateMode(),
                            defaultFramebufferObject()};
        if (paintedFrame_ == frameKey)
            return;  // the buffer holds this very frame
    }
    // Labels and line widths keep their logical size on a high-density
    // screen, as the widgets around the map do.
    painter_.SetPixelRatio(ratio);
    painter_.BeginFrame();
    if (!projection) {
        // Nothing to project into; leave a black area rather than stale pixels.
        paintedFrame_.reset();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const FrameKey& frame = *frameKey;
    const MapScene scene = SceneOf(store, doc_->approachLegs);
    glViewport(0, 0, static_cast<GLsizei>(std::lround(store.view.clientWidth * ratio)),
               static_cast<GLsizei>(std::lround(store.view.clientHeight * ratio)));
    LoadMapProjection(*projection);

    // The immediate way stays the plain reference: every primitive and
    // label sent as DrawMap makes it.
    std::optional<MapRect> labelAnchors;
    StaticGeometryKeeper* keeper = nullptr;
    if (!painter_.ImmediateMode()) {
        labelAnchors = Viewport::FromState(store.view).LabelCullRect();
        if (keptRevision_ != databaseRevision_) {
            staticGeometry_.Build(store.database);
            keptRevision_ = databaseRevision_;
        }
        staticGeometry_.SetVisibleArea(labelAnchors);
        keeper = &staticGeometry_;
    }
    if (keeper == nullptr) {
        DrawMap(scene, painter_, labelAnchors, keeper);
    } else {
        // The navigation data is drawn only when what it shows changed,
        // else its kept picture is copied back, and the plan's overlays are
        // drawn on it (a procedure chosen).
        const QSize deviceSize(static_cast<int>(std::lround(store.view.clientWidth * ratio)),
                               static_cast<int>(std::lround(store.view.clientHeight * ratio)));
        const GLuint target = defaultFramebufferObject();
        FootprintPainter tracer(*projection, deviceSize.width(), deviceSize.height(), ratio);
        std::vector<OverlayFootprint> overlays = TraceMapOverlays(scene, tracer, labelAnchors);
        // The buffer holds this view's picture with the last overlays: only
        // the pixels of the layers that changed, before and after, are
        // redrawn (a procedure chosen, a route entered).
        const bool bufferHoldsThisMap = paintedFrame_ && paintedFrame_->image == frame.image &&
                                        !paintedFrame_->immediate && paintedFrame_->framebuffer == frame.framebuffer &&
                                        paintedOverlays_.size() == overlays.size() &&
                                        mapImage_.Holds(frame.image, deviceSize);
        if (bufferHoldsThisMap) {
            PixelRect changed;
            for (std::size_t i = 0; i < overlays.size(); ++i)
                if (overlays[i] != paintedOverlays_[i])
                    changed = changed.United(paintedOverlays_[i].bounds).United(overlays[i].bounds);
            changed = changed.Clipped(deviceSize.width(), deviceSize.height());
            context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, target);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            if (changed.Empty()) {
                // The model-view a drawn frame leaves, for the mouse handlers.
                glTranslated(store.view.panX, store.view.panY, 0);
            } else {
                CopyFramebuffer(mapImage_.image->handle(), target, changed);
                context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, target);
                glScissor(changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0);
                glEnable(GL_SCISSOR_TEST);
                const std::vector<bool> layers = OverlayLayersToRedraw(overlays, changed);
                painter_.SetRedrawArea(changed);
                DrawMapOverlays(scene, painter_, labelAnchors, &layers);
                painter_.SetRedrawArea(std::nullopt);
                glDisable(GL_SCISSOR_TEST);
            }
            lastRepaintArea_ = changed;
            ++partialRepaints_;
        } else {
            if (mapImage_.Holds(frame.image, deviceSize)) {
                CopyFramebuffer(mapImage_.image->handle(), target, deviceSize);
                ++mapImageReuses_;
            } else {
                DrawMapBase(scene, painter_, labelAnchors, keeper);
                mapImage_.Keep(frame.image, target, deviceSize);
            }
            context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, target);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            DrawMapOverlays(scene, painter_, labelAnchors);
            lastRepaintArea_ = PixelRect{0, 0, deviceSize.width(), deviceSize.height()};
        }
        paintedOverlays_ = std::move(overlays);
    }

    paintedFrame_ = frame;
    ++framesDrawn_;

    glGetDoublev(GL_MODELVIEW_MATRIX, lastModelView_.data());
    glGetDoublev(GL_PROJECTION_MATRIX, lastProjection_.data());
    glGetIntegerv(GL_VIEWPORT, lastViewport_.data());
    lastPixelRatio_ = ratio;
    painted_ = true;
}

GeoPoint CCorvaneView::ScreenToMap(int32_t px, int32_t py) const
{
    if (!painted_)
        return Viewport::FromState(store_->view).ScreenToMap(px, py);
    GLdouble x = 0, y = 0, z = 0;
    const GLint viewport[4] = {lastViewport_[0], lastViewport_[1], lastViewport_[2], lastViewport_[3]};
    if (gluUnProject(px * lastPixelRatio_, viewport[3] - py * lastPixelRatio_, 0.5, lastModelView_.data(),
                     lastProjection_.data(), viewport, &x, &y, &z) != GL_TRUE)
        return Viewport::FromState(store_->view).ScreenToMap(px, py);
    return GeoPoint{SaturateToInt32(x), SaturateToInt32(y)};
}

void CCorvaneView::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(store_->view, services_, event->angleDelta().y());
    event->accept();
}

void CCorvaneView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        OnRightButtonDown(store_->view, at.x(), at.y());
    else if (event->button() == Qt::LeftButton)
        PickAtPoint(store_->database, store_->plan, store_->view, selectSheet_, services_, *this, at.x(), at.y());
    QOpenGLWidget::mousePressEvent(event);
}

void CCorvaneView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    OnMouseMove(store_->view, services_, *this, at.x(), at.y(), (event->buttons() & Qt::RightButton) != 0);
    QOpenGLWidget::mouseMoveEvent(event);
}

}  // namespace corvane
