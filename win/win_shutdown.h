#pragma once
// Shutdown of the window layer at the end of the program.
namespace wolm {

// A part of the window system that holds resources until the end (fonts,
// brushes, cursors, the status window, the recorder) registers a release
// function; they run in registration order after the main window is gone.
using win_release_fn = void (*)();
// false when 16 are registered already.
bool win_on_shutdown(win_release_fn fn);

// Stops the refresh timer, writes the configuration back, destroys the
// current level's controls and the main window, runs the registered
// releases, ends the keyboard hooks, makes level 0 current and unregisters
// the level class. Called once, by the runtime's quit step.
void __win_shutdown();

} // namespace wolm

namespace wolm {

// The window part of the program's quit step: returns to the top level,
// destroys every level above the main window and the main level's
// controls, then shuts the window layer down.
void win_quit_levels();

} // namespace wolm
