#pragma once
// The floating-point error signal (SIGFPE) handed to the program's handler.

namespace plat {

// From now on SIGFPE calls handler with the signal number; the handler is
// set again after each call, so every later signal reaches it as well.
// Null puts back the system's default.
void on_floating_point_signal(void (*handler)(int signal_number));

} // namespace plat
