#pragma once
// The offscreen Qt platform with a screen of a given size ("1280x1024"):
// the value for QT_QPA_PLATFORM, its screen described in a file in dir.
// Set it before the window system starts (in a child of a death test).
// no_faults_on_screens runs a look at the program on each screen so.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test_support {

inline std::string offscreen_platform(const TempDir& dir, const std::string& size)
{
    const std::string config = dir.file(size + ".json");
    const std::string w = size.substr(0, size.find('x'));
    const std::string h = size.substr(size.find('x') + 1);
    std::ofstream(config) << R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": )" << w << R"(, "height": )" << h
                          << R"(, "logicalDpi": 96}]})";
    return "offscreen:configfile=" + config;
}

// The whole test program runs on an offscreen screen of that size: for the
// tests whose main window must fit its grid in readable cells (a screen of
// 800 x 600 has the window scroll over it). Called before the program's
// first window is made (at the program's start: a static initialiser;
// the tests' main keeps it).
inline bool whole_program_on_screen(const std::string& size)
{
    static TempDir dir;
    setenv("QT_QPA_PLATFORM", offscreen_platform(dir, size).c_str(), 1);
    return true;
}

// Runs look once per screen size, each time in a child process started
// afresh with the offscreen platform set to that screen; every line look
// answers is a fault, written to the child's error output (which the
// failure shows). Expects none.
inline void no_faults_on_screens(std::vector<std::string> (*look)(const char* size))
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    for (const char* size : {"1280x1024", "800x600"}) {
        const std::string platform = offscreen_platform(dir, size);
        EXPECT_EXIT(
            {
                setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
                const std::vector<std::string> faults = look(size);
                for (const std::string& f : faults)
                    std::fprintf(stderr, "%s\n", f.c_str());
                std::exit(faults.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << size;
    }
}

} // namespace test_support
