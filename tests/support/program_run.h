#pragma once
// The real program run for an end-to-end test: in a fresh folder of its
// own, started through the runtime's entry as main() starts it, with a
// driver window whose timer (every 50 ms) calls the test's step function,
// which answers what the program shows by pushing keys or clicking. The
// program ends its process, so the run belongs in a death test's child; a
// watchdog ends a run that hangs after a minute.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/app_main.h"
#include "plat/msg.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/key_queue.h"
#include "runtime/sys_entry.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"

namespace test_support {

inline void (*program_step)() = nullptr;

inline void push_keys(std::initializer_list<int> keys)
{
    for (int k : keys)
        wolm::__key_push_code(k);
}

// The key of the main menu's "Ende".
inline int end_key()
{
    const wolm::menu_node* root = wolm::menu_roots[0];
    for (int i = 0; root && i < root->list.count; ++i)
        if (root->list.items[i].number == 7 && root->list.items[i].command_id != 0)
            return wolm::menu_command_base + root->list.items[i].command_id;
    return 0;
}

inline intptr_t program_driver_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == plat::msg::timer && program_step)
        program_step();
    return plat::default_proc(w, message, wparam, lparam);
}

// Runs the program in folder (its configuration beneath it) with step as
// the driver; exit code 7 when its main routine returns instead of ending.
[[noreturn]] inline void run_program(const std::string& folder, void (*step)())
{
    alarm(60);
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/config");
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    fs::current_path(folder);
    program_step = step;
    plat::register_class("test_driver", program_driver_proc, 0);
    plat::create_params p;
    p.class_name = "test_driver";
    plat::set_timer(plat::create_window(p), 1, 50);
    char name[] = "vestrana";
    char* argv[] = {name, nullptr};
    wolm::__sys_entry(1, argv, qz4::app_start_table());
    std::exit(7);
}

} // namespace test_support
