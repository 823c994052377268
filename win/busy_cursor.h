#pragma once
// What a long action (runtime/busy_work.h) does on the screen: while it
// runs the wait-cursor setting is 1, so the level's working state shows the
// hourglass, which the key waits inside the action turn back into the arrow
// while they wait; each tick repaints the windows (painting, exposures and
// timers only).
namespace wolm {

// Installs the hooks; called once by the window layer's start.
void win_busy_cursor_install();

} // namespace wolm
