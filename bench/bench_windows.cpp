/*
 * Reads numeric options and starts the window layer, connecting screen, printing, messages and key
 * input only once win_start has succeeded.
 */
#include "bench/bench_windows.h"

#include <cstdlib>
#include <cstring>

#include "mask/lst_install.h"
#include "mask/mask_state.h"
#include "runtime/con_screen.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "win/paint_screen_bridge.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace bench {

int option(const char* arg, const char* name, int fallback)
{
    const std::size_t n = std::strlen(name);
    // "--rows=20" gives 20 for the name "--rows="; a match without digits gives 0, not the
    // fallback.
    return std::strncmp(arg, name, n) == 0 ? std::atoi(arg + n) : fallback;
}

bool start_windows(int (*user)())
{
    using namespace wolm;
    if (win_start("qz4") != 1)
        return false;
    win_connect_screen();
    // Static, so the address passed to print_set_target stays valid after this function returns.
    static print_target_ops ops{};
    con_fill_print_target(ops);
    print_set_target(&ops);
    window_depth_limit = 50;
    abort_key = key_escape;
    msg_set_sink([](int, const char*) {});
    msg_set_beep([] {});
    lst_install();
    mask_hooks.read_key = user;
    return true;
}

} // namespace bench
