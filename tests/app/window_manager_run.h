#pragma once
// Whole-program runs on a real X server (Xvfb) with a real window manager
// (openbox), as a user meets the program: windows with frames, focus and
// stacking by the window manager, and (with xdotool) the pointer and
// buttons driven on the display from outside the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/mask_steps.h"
#include "tests/support/tools.h"
#include "tests/support/x_server.h"

namespace window_manager_run {

// Starts argv[0] with the arguments, on the display when one is given.
inline pid_t start(std::vector<std::string> argv, const std::string& display)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The whole screen as the user sees it, saved by ImageMagick's import as
// build/test-output/<file> (nothing where import is not installed).
inline void save_screen(const std::string& file)
{
    if (access("/usr/bin/import", X_OK) == 0)
        test_support::run_tool({"/usr/bin/import", "-window", "root", test_support::output_dir() + "/" + file});
}

// A run of the whole program (mask_steps::MaskRun) on its own X server with
// openbox; a test without one of the tools it needs fails, naming the package.
class WindowManagerRun : public mask_steps::MaskRun {
protected:
    test_support::x_server x;
    pid_t manager = -1;
    std::string display;

    // Programs the test needs besides the server, openbox and xprop, by the
    // names tests/support/tools.h lists.
    virtual std::vector<const char*> further_tools() const { return {}; }

    // The server's screen, width x height x depth.
    virtual std::string screen_size() const { return "1280x1024x24"; }

    void SetUp() override
    {
        MaskRun::SetUp();
        start_display();
    }

    void start_display()
    {
        std::vector<const char*> tools = further_tools();
        tools.insert(tools.begin(), {"Xvfb", "openbox", "xprop"});
        for (const char* tool : tools)
            ASSERT_TRUE(test_support::tool_installed(tool));
        x = test_support::start_x_server(screen_size());
        ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
        display = x.display;
        setenv("DISPLAY", display.c_str(), 1);
        manager = start({"/usr/bin/openbox", "--sm-disable"}, display);
        // The window manager runs once it has named itself on the root.
        while (test_support::run_tool({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find('#') ==
               std::string::npos) {
            int status = 0;
            ASSERT_EQ(waitpid(manager, &status, WNOHANG), 0) << "openbox ended";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void TearDown() override
    {
        if (manager > 0) {
            kill(manager, SIGTERM);
            waitpid(manager, nullptr, 0);
        }
        test_support::end_x_server(x);
        unsetenv("DISPLAY");
        MaskRun::TearDown();
    }

    // The program on the display (in the child process of EXPECT_EXIT).
    void run_on_display()
    {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        run();
    }
};

} // namespace window_manager_run
