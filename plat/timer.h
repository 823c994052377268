#pragma once
// Window timers: msg::timer with the timer's identifier as wparam reaches the
// window's procedure every period while the pump runs.
#include "plat/window.h"

namespace plat {

// Starts (or restarts with the new period) timer id of the window. false
// when the window does not exist or the period is below 1 ms.
bool set_timer(Window w, unsigned id, int period_ms);
// false when no such timer runs.
bool kill_timer(Window w, unsigned id);

} // namespace plat
