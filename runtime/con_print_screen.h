#pragma once
// The screen-print key: prints the program's main window.
namespace wolm {

// The printing layer's screen print, installed at start-up; null until
// then (the key then prints nothing).
extern int (*print_screen_service)();

// Runs the installed screen print: its result (0, or 7604 when no print
// job could be made), 0 when none is installed.
int __con_print_screen();

} // namespace wolm
