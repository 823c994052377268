#pragma once
// Tests of dialogues on real windows: a fresh runtime and mask engine, the
// window layer started offscreen and the mask engine connected to it as the
// program connects them, and PRINT going to the screen only.
#include <gtest/gtest.h>

#include <cstdint>

#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "win/paint_screen_bridge.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace mask_windows {

// Resets the runtime's and the mask engine's state and empties the key queue.
inline void reset_state()
{
    using namespace wolm;
    str_pool_init();
    ini_settings_reset();
    con_colours_reset();
    con_screen_reset();
    msk_options_reset();
    msk_state_reset();
    key_queue.main.count = key_queue.priority.count = 0;
}

// Starts the window layer with its screen and connects the field editor, the
// display, the window hooks and the controls of fields.
inline ::testing::AssertionResult start_windows()
{
    using namespace wolm;
    if (win_start("qz4") != 1)
        return ::testing::AssertionFailure() << "the window layer did not start";
    win_connect_screen();
    window_depth_limit = 50;
    win_pos_row = win_pos_col = 0;
    mask_hooks = {};
    msk_edit_install();
    msk_display_connect();
    msk_install_window_hooks();
    fld_install_controls();
    return ::testing::AssertionSuccess();
}

// PRINT reaches the screen and nothing else (no channels, no printer).
inline void print_to_screen_only(wolm::print_target_ops& ops)
{
    using namespace wolm;
    ops.channel_handle = [](int32_t) { return -1; };
    ops.printer_handle = [] { return -1; };
    ops.write_text = [](int32_t, const char*, int32_t) { return 0; };
    ops.handle_column = [](int32_t) { return 1; };
    con_fill_print_target(ops);
    print_set_target(&ops);
}

} // namespace mask_windows
