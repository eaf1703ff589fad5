// GoogleTest main for the sheet under a real window manager: openbox is
// started on the display before the application connects to it (Qt reads
// what the window manager supports when it connects), and ended with the
// tests. The window manager is what raises a window on a click and keeps an
// owned window above its owner; without one these tests prove nothing.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mapview/gl/GlFormat.h"

extern char** environ;

namespace {

// The root window names a window manager (_NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning()
{
    FILE* xprop = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (xprop == nullptr)
        return false;
    char line[256] = {};
    const bool named = std::fgets(line, sizeof line, xprop) != nullptr && std::strstr(line, "window id") != nullptr;
    pclose(xprop);
    return named;
}

class Openbox {
public:
    Openbox()
    {
        if (WindowManagerRunning())
            return;  // the display already has one
        char program[] = "openbox";
        char smDisable[] = "--sm-disable";
        char* argv[] = {program, smDisable, nullptr};
        if (posix_spawnp(&pid_, program, nullptr, nullptr, argv, environ) != 0) {
            pid_ = -1;
            return;
        }
        for (int i = 0; i < 100 && !WindowManagerRunning(); ++i)
            usleep(50'000);
    }
    ~Openbox()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

private:
    pid_t pid_ = -1;
};

}  // namespace

// CTest reports this status as a skipped test (SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

int main(int argc, char* argv[])
{
    Openbox windowManager;
    if (!WindowManagerRunning()) {
        // Without a window manager nothing here could be shown either way:
        // the run says so and is counted as skipped, not as passed.
        std::fprintf(stderr, "no window manager on the display: openbox (scripts/setup.sh) could not be started; "
                             "the stacking tests are skipped\n");
        return kSkipped;
    }
    corvane::RequestMapGlFormat();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
