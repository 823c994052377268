#pragma once
// Running the whole program through the runtime's entry, as main() starts
// it, offscreen in a folder of the test's: a driver window's timer calls the
// test's tick every 50 ms, which plays the user. Meant for a child process
// (EXPECT_EXIT): the program ends its process; when its main routine
// returns instead, the child ends with exit code 7. A watchdog ends a run
// that hangs past ctest's timeout, which fails the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/sys_entry.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "tests/support/file_bytes.h"
#include "tests/support/watchdog.h"

namespace program_driver {

using test_support::read_file_bytes;

inline void (*tick)() = nullptr;
inline void (*posted)() = nullptr;
inline plat::Window driver = plat::no_window;
constexpr unsigned posted_call = plat::msg::user + 900;

inline intptr_t driver_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == plat::msg::timer && tick)
        tick();
    if (message == posted_call && posted) {
        void (*call)() = posted;
        posted = nullptr;
        call();
        return 0;
    }
    return plat::default_proc(w, message, wparam, lparam);
}

inline void post_call(void (*call)())
{
    posted = call;
    plat::post_message(driver, posted_call, 0, 0);
}

// The key that chooses the main menu's item at the path ({4, 1} is
// "Parameter" / "Maskensteuerung"), 0 when there is none.
inline int menu_item_key(const std::vector<int>& path)
{
    const wolm::menu_node* node = wolm::menu_roots[0];
    for (std::size_t depth = 0; node != nullptr && depth < path.size(); ++depth) {
        if (depth + 1 == path.size()) {
            for (int i = 0; i < node->list.count; ++i)
                if (node->list.items[i].number == path[depth] && node->list.items[i].command_id != 0)
                    return wolm::menu_command_base + node->list.items[i].command_id;
            return 0;
        }
        const wolm::menu_node* child = node->child;
        while (child != nullptr && child->number != path[depth])
            child = child->next;
        node = child;
    }
    return 0;
}

// Runs the program in folder with the command-line argument (none when
// empty); trace is opened on folder/trace.txt first.
inline void run(const std::string& folder, std::string argument, std::ofstream& trace, void (*on_tick)())
{
    test_support::arm_watchdog();
    std::filesystem::create_directories(folder + "/config");
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    std::filesystem::current_path(folder);
    trace.open(folder + "/trace.txt", std::ios::app);
    tick = on_tick;
    plat::register_class("test_driver", driver_proc, 0);
    plat::create_params p;
    p.class_name = "test_driver";
    driver = plat::create_window(p);
    plat::set_timer(driver, 1, 50);
    char name[] = "vestrana";
    char* argv[] = {name, argument.data(), nullptr};
    wolm::sys_entry(argument.empty() ? 1 : 2, argv, qz4::app_start_table());
    trace << "returned" << std::endl;
    std::exit(7);
}

} // namespace program_driver
