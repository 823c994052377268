#pragma once
// The desktop's log-out and a plain kill (SIGTERM, SIGHUP) end the program
// the way a close request does: the window gets its close message, so files
// are closed and settings written as when the user closes it.
#include "plat/window.h"

namespace plat {

// From now on SIGTERM and SIGHUP post msg::close to w; the message runs in
// the next pump, never inside the signal. Calling it again names another
// window.
void close_on_termination(Window w);

} // namespace plat
