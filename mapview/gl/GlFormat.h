#pragma once

namespace corvane {

// Makes the default surface format the one the map needs: a double-buffered
// RGBA compatibility context of 8 bits per colour (OpenGL 2.1 asked, any
// later compatibility version accepted). Call before QApplication exists.
void RequestMapGlFormat();

}  // namespace corvane
