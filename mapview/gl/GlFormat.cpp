/*
 * Sets the default OpenGL surface format that the map's contexts are created with, so it must run
 * before any context exists.
 */
#include "mapview/gl/GlFormat.h"

#include <QSurfaceFormat>

namespace corvane {

void RequestMapGlFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // This asks only for some depth buffer; the painter uses depth ordering only when the context
    // grants at least 24 bits.
    format.setDepthBufferSize(1);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace corvane
