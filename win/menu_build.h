#pragma once
// Turning a menu tree into the native menu: the bar of the main window for
// index 0. Command items are numbered 1, 2, ... in tree order (depth first,
// items in order; a submenu's items before the items after it); the native
// command of an item is 2000 + its id.
#include "plat/menu.h"

namespace wolm {

constexpr int menu_command_base = 2000;
constexpr int menu_max_command_id = 399;

// The native side of one menu index.
struct menu_native_t {
    plat::Menu menu = plat::no_menu;
    int created = 0;   // a native menu exists
    int shown = 0;     // activated by __menu_run (stays so until the end)
};

extern menu_native_t menu_native[];

// 1 when the menu of the index is shown.
bool menu_is_shown(int index);

// Destroys the old native menu of the index and builds a new one from the
// tree, giving every command item its id (others 0). Index 0 becomes the
// bar of the main window (window level 0). Items with an empty caption are
// separators below the top level and left out of the bar; item texts are
// the caption without icon prefixes, then a tab and the accelerator.
// 0, or 6003 (more than 399 commands), 6011 (a submenu failed or depth 20),
// 6012 (a command failed), 6013 (a separator failed), 6014 (the old menu
// could not be destroyed); what was built before the failure is kept.
int __menu_build(int index);

// Flag 0 greys every top-level item of the shown bar and redraws it (1);
// flag 1 rebuilds it, enabling everything again (1 or a build error).
// 0 when the bar is not shown.
int __menu_disable_bar(int flag);

// Rebuilds the shown bar from scratch (after a change of the look). 0 or a
// build error; 0 when the bar is not shown.
int __menu_refresh_icons();

// Destroys the native menu of the index and forgets its state (tests and
// program end).
void menu_native_reset(int index);

} // namespace wolm
