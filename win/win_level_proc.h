#pragma once
// The procedure of the level windows (class "wolm_wnd") and of the status
// window (class "status_wnd").
#include <cstdint>

#include "plat/window.h"

namespace wolm {

intptr_t __win_level_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);
// The status window is painted by the status line; its procedure only does
// the default handling.
intptr_t __win_status_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// After a list window's size changed: adapts the list level to its new
// columns and rows (posts WMU_RELAYOUT and, for an array list,
// WMU_LIST_RESIZE with the new rows and columns). 1.
int __win_list_resized(plat::Window w);

// The browse list's resize handler (new width in columns), installed while
// a browse list runs.
extern void (*list_db_resize)(int columns);
// The array list's resize hook (rows, columns), run by WMU_LIST_RESIZE.
extern void (*list_array_resize)(int rows, int columns);

} // namespace wolm
