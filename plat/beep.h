#pragma once
// The desktop's warning sound.

namespace plat {

// Sounds the desktop's default warning beep. Does nothing before the
// program's window system has started (no sound device to ask then).
void beep();

} // namespace plat
