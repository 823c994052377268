#pragma once
// The offscreen Qt platform with a screen of a given size ("1280x1024"):
// the value for QT_QPA_PLATFORM, its screen described in a file in dir.
// Set it before the window system starts (in a child of a death test).
#include <fstream>
#include <string>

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

} // namespace test_support
