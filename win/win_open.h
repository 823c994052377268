#pragma once
// Opening a level of the window stack.
namespace wolm {

// Opens a new level above the top of the stack and makes it current.
// window_type 1 mask window, 0 plain; rows and columns of the window; the
// colour class; title in code page 850; scroll bars 0 none, 1 horizontal,
// 2 vertical, 3 both. The second and sixth arguments are not used.
// Returns 1, or 0 when the depth limit refuses the level (the message
// "Maximale Windowtiefe wurde überschritten." is shown on the message line
// and a key is awaited) or when the level window cannot be created (an
// error message is shown); the stack is then unchanged.
int __win_open(int window_type, int unused2, double rows, double columns, int colour_class, int unused6,
               const char* title, int scroll_bars);

// Creates the window of the level __win_open has just pushed. 1 when the
// level has its window afterwards, 0 when not.
int __win_create_level_window(double rows, double columns, const char* title, int scroll_bars);

// Waits for the next message and delivers everything pending. 1.
int __win_wait_message();

// Minimises the main window and pumps. 0.
int __win_main_minimise();

} // namespace wolm
