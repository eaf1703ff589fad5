#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <functional>
#include <memory>

#include "mapview/gl/GlProjection.h"

namespace corvane::testing {

// An off-screen GL context with a framebuffer of a given size, for drawing
// with the map painter without a window.
class GlCanvas {
public:
    GlCanvas(int width, int height) : width_(width), height_(height)
    {
        surface_.setFormat(QSurfaceFormat::defaultFormat());
        surface_.create();
        context_.setFormat(QSurfaceFormat::defaultFormat());
        ok_ = context_.create() && context_.makeCurrent(&surface_);
        if (ok_) {
            fbo_ = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                              QOpenGLFramebufferObject::CombinedDepthStencil);
            ok_ = fbo_->bind();
        }
    }
    ~GlCanvas()
    {
        if (ok_)
            context_.makeCurrent(&surface_);
        fbo_.reset();
        context_.doneCurrent();
    }

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Sets the map's projection for this size and zoom (the map view's own
    // set-up), then runs draw and returns the frame.
    QImage Draw(int zoom, const std::function<void()>& draw)
    {
        context_.makeCurrent(&surface_);
        fbo_->bind();
        glViewport(0, 0, width_, height_);
        LoadMapProjection(*ComputeProjection(width_, height_, zoom));
        glClearColor(0, 0, 0, 1);
        glShadeModel(GL_FLAT);
        glFrontFace(GL_CCW);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        draw();
        glFinish();
        return fbo_->toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Micro-degrees per pixel of a landscape canvas at a zoom.
    static double Scale(int zoom) { return 180'000.0 / zoom; }
    // The pixel (column, row from the top) a map point is drawn at, landscape.
    QPointF PixelOf(double x, double y, int zoom) const
    {
        return QPointF(width_ / 2.0 + x / Scale(zoom), height_ / 2.0 - y / Scale(zoom));
    }

private:
    int width_;
    int height_;
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    bool ok_ = false;
};

}  // namespace corvane::testing
