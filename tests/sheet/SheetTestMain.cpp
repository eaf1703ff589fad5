// GoogleTest main for the sheet's GUI tests: a real QApplication on the
// display the tests run under (Xvfb in CTest), with the map's GL format
// asked for before it exists, as the program's own main does.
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
