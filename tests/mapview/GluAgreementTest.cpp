/*
 * Checks that Viewport's own UnProject gives the same bits as GLU's gluUnProject for the same
 * double matrices and viewport. It also checks that ScreenToMap equals the GLU result saturated
 * into int32 micro-degrees. The window sizes, zooms and pans run up to the edges of the map, and
 * the pixels reach a little past each window edge.
 */
#include "mapview/Viewport.h"
#include "navdata/MicroDegrees.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cstring>

namespace corvane {
namespace {

// The map widget unprojects the mouse with gluUnProject and the matrices
// of its last paint. Fed the same double matrices, the core's arithmetic
// must give the same bits, so picking and panning behave alike with and
// without a window.
TEST(GluAgreementTest, UnProjectGivesTheBitsOfGluUnProject)
{
    struct Case {
        int32_t w, h, zoom, panX, panY;
    };
    const Case cases[] = {
        {1000, 500, 1, 0, 0},
        {1280, 1024, 8, -126'000'000, -37'000'000},
        {640, 480, 8'192, 179'000'000, 89'000'000},
        {480, 640, 64, -2'000'000, 3'000'000},
        {777, 777, 256, 123'456'789, -45'678'901},
        {1920, 1080, 4'096, -179'999'999, -1},
        {333, 1001, 2, 5, -7},
        {1001, 333, 16, -126'450'517, -37'460'001},
    };
    int compared = 0;
    for (const Case& c : cases) {
        const Viewport v = Viewport::Make(c.w, c.h, c.zoom, c.panX, c.panY);
        const GlViewport vp = v.glViewport();
        const GLint glViewport[4] = {vp[0], vp[1], vp[2], vp[3]};
        // Pixels run from -3 to size + 3, in steps of 7 across and 11 down, so points just outside
        // the window are unprojected too.
        for (int32_t px = -3; px <= c.w + 3; px += 7) {
            for (int32_t py = -3; py <= c.h + 3; py += 11) {
                // Window y counts up from the bottom, while the mouse's py counts down from the
                // top.
                const double winY = static_cast<double>(c.h) - py;
                double gx = 0, gy = 0, gz = 0;
                ASSERT_EQ(gluUnProject(px, winY, 0.5, v.modelViewMatrix().data(), v.projectionMatrix().data(),
                                       glViewport, &gx, &gy, &gz),
                          GL_TRUE);
                double x = 0, y = 0, z = 0;
                ASSERT_TRUE(
                    UnProject(px, winY, 0.5, v.modelViewMatrix(), v.projectionMatrix(), vp, x, y, z));
                // memcmp compares bit patterns, so even a one-ulp difference or a 0.0 against -0.0
                // fails. An equality test on doubles would accept the signed-zero case.
                ASSERT_EQ(std::memcmp(&gx, &x, sizeof x), 0) << c.w << "x" << c.h << " z" << c.zoom << " px " << px
                                                             << ": " << gx << " vs " << x;
                ASSERT_EQ(std::memcmp(&gy, &y, sizeof y), 0) << c.w << "x" << c.h << " z" << c.zoom << " py " << py
                                                             << ": " << gy << " vs " << y;
                EXPECT_EQ(v.ScreenToMap(px, py), (GeoPoint{SaturateToInt32(gx), SaturateToInt32(gy)}));
                ++compared;
            }
        }
    }
    // Guards against the loops silently comparing only a handful of points.
    EXPECT_GT(compared, 10'000);
}

}  // namespace
}  // namespace corvane
