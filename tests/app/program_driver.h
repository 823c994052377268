#pragma once
// Running the whole program through the runtime's entry, as main() starts
// it, offscreen in a folder of the test's: a driver window's timer calls the
// test's tick every 50 ms, which plays the user. Meant for a child process
// (EXPECT_EXIT): the program ends its process; when its main routine
// returns instead, the child ends with exit code 7. A watchdog ends a run
// that hangs, which fails the test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_main.h"
#include "plat/msg.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/sys_entry.h"

namespace program_driver {

inline void (*tick)() = nullptr;

inline intptr_t driver_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == plat::msg::timer && tick)
        tick();
    return plat::default_proc(w, message, wparam, lparam);
}

// Runs the program in folder with the command-line argument (none when
// empty); trace is opened on folder/trace.txt first. seconds: the watchdog.
inline void run(const std::string& folder, std::string argument, std::ofstream& trace, void (*on_tick)(),
                int seconds = 60)
{
    alarm(static_cast<unsigned>(seconds));
    std::filesystem::create_directories(folder + "/config");
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    std::filesystem::current_path(folder);
    trace.open(folder + "/trace.txt", std::ios::app);
    tick = on_tick;
    plat::register_class("test_driver", driver_proc, 0);
    plat::create_params p;
    p.class_name = "test_driver";
    const plat::Window driver = plat::create_window(p);
    plat::set_timer(driver, 1, 50);
    char name[] = "vestrana";
    char* argv[] = {name, argument.data(), nullptr};
    wolm::__sys_entry(argument.empty() ? 1 : 2, argv, qz4::app_start_table());
    trace << "returned" << std::endl;
    std::exit(7);
}

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace program_driver
