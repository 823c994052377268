#pragma once
// The window layer started for a test: the string pool and settings fresh,
// messages dropped, the main window made, and a deep stack allowed.
#include "runtime/config_settings.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace test_support {

// true when the window layer started.
inline bool start_window_stack()
{
    using namespace wolm;
    str_pool_init();
    ini_settings_reset();
    msg_set_sink([](int, const char*) {});
    if (win_start("qz4") != 1)
        return false;
    window_depth_limit = 50;
    return true;
}

} // namespace test_support
