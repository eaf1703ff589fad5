#include <QApplication>
#include <QSurfaceFormat>

#include "app/CorvaneApp.h"
#include "mapview/gl/GlFormat.h"
#include "navdata/FrameworkServices.h"

int main(int argc, char* argv[])
{
    // The map draws with OpenGL 1.1 (immediate mode, display lists, raster
    // positions): the context must be a compatibility one, requested
    // before the application object exists.
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    corvane::CCorvaneApp corvane;
    if (!corvane.InitInstance())
        return corvane::kExitStatusFailure;
    return application.exec();
}
