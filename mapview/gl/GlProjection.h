#pragma once

#include <GL/gl.h>

#include "mapview/Viewport.h"

namespace corvane {

// Loads a paint's projection into GL: glOrtho and then the uniform scale on
// the projection matrix, and an identity model-view matrix for DrawMap to
// translate by the pan.
inline void LoadMapProjection(const Projection& p)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(p.left, p.right, p.bottom, p.top, p.zNear, p.zFar);
    glScaled(p.scale, p.scale, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace corvane
