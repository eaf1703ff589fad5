// GoogleTest main for the GUI tests: the map's GL format is requested
// before the application object exists, as the program's own main does.
#include <QApplication>

#include <gtest/gtest.h>

#include "mapview/gl/GlFormat.h"

int main(int argc, char* argv[])
{
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
