// The application's main routine.
#include "app/main/app_main.h"

#include <cstdlib>

#include "app/common/last_status.h"
#include "app/common/typed_changes.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "db/db_file_ops.h"
#include "mask/display_state.h"
#include "mask/mask_context.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/date_text.h"
#include "runtime/env_handoff.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/lock_table.h"
#include "runtime/sys_entry.h"
#include "runtime/sys_fatal.h"
#include "win/keybar_bind.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

constexpr int mask_index_last = 55;
constexpr int lock_entries_used = 100;
constexpr int window_depth = 50;

// The application's colours of classes 1 to 7 (foreground on background).
constexpr int class_colours[8][2] = {{0, 0}, {10, 1}, {0, 3}, {15, 4}, {13, 7}, {9, 7}, {15, 2}, {15, 6}};

void set_start_values()
{
    wolm::lock_table_init(lock_entries_used);
    wolm::window_depth_limit = window_depth;
    wolm::__fk_set_texts(0, 0, fkey_text_table);
    wolm::abort_key = wolm::key_escape;
    wolm::str_obj& abort_text = wolm::runtime_key_strings[wolm::rk_abort];
    abort_text.data[0] = static_cast<char>(wolm::key_escape);
    abort_text.data[1] = '\0';
    abort_text.len = 1;
    wolm::fill_char = ' ';
    typed_changes_install();
    for (int c = 1; c <= 7; ++c) {
        wolm::colour_class[c][0] = class_colours[c][0];
        wolm::colour_class[c][1] = class_colours[c][1];
    }
}

} // namespace

int app_runtime_hook()
{
    return 1;
}

int app_prepare(const char* command_line)
{
    for (int i = 1; i <= mask_index_last; ++i)
        tab_order_flag[i] = 0;
    wolm::__sys_init_runtime();
    set_start_values();
    // The layers are joined first, so that even the hand-over file's
    // messages appear as the program's message dialog.
    app_install_services();
    wolm::__sys_load_env_file(command_line != nullptr ? command_line : "");
    wolm::date_mode = 1;
    app_set_empty_tables();
    app_alloc_buffers();
    startup_register_routines();
    wolm::db_init_file_tables();
    app_init_variables();
    nav_request = 0;
    current_mask = -99;
    current_field = 1;
    cur_field_count = 0;
    cur_field_total = 0;
    wolm::con_set_screen_mode(2);
    field_skip = 0;
    return 1;
}

int app_main(const char* /*module*/, const char* command_line)
{
    app_prepare(command_line);
    app_dispatch(1);
    if (nav_request == 1 && current_mask == 0)
        return 1;
    app_open_files(1);
    if (md_status_code() != 0) {
        // The OPEN has shown which file failed and why. The program cannot
        // run without its files: END closes those opened so far, and the
        // process ends with an exit code that says the start failed, also
        // when the before-end event would refuse.
        app_end(0);
        app_end(999);
        wolm::__sys_quit();
        std::exit(1);
    }
    field_skip = 0;
    app_dispatch(2);
    if (current_mask == -99)
        current_mask = 1;
    if (nav_request == 1 && current_mask == 0)
        app_end(1);
    for (;;) {
        wolm::__msk_run_dialog(wolm::dialog_main, app_dialog_refs());
        app_end(1);
    }
}

} // namespace qz4
