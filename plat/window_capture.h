#pragma once
// The picture of a window as the screen shows it.
#include "plat/backing.h"
#include "plat/window.h"

namespace plat {

// The client area of w with every visible window of the program that lies
// over it and the menus open over it, composed as on the screen (other
// top-level windows outlined in black). false when w does not exist.
bool capture_window(Window w, pixel_image& out);

} // namespace plat
