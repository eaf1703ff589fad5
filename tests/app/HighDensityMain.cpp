// GoogleTest main for the map on a high-density screen: Qt scales the
// whole program by 2 (two device pixels a logical one), as on a screen
// run at 200 %, before the application object exists.
#include <QApplication>

#include <gtest/gtest.h>

#include "mapview/gl/GlFormat.h"

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
