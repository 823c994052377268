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

// Kind of the copy-data record that carries a dragged text (code page 850,
// not NUL-terminated) dropped on a window of another level.
constexpr uintptr_t copydata_drop_text = 3;

// Sends text, dragged on window from, to window w of this program as a
// copy-data record of kind copydata_drop_text; delivered before it returns.
// The procedure's answer (1 handled); 0 when w does not exist.
intptr_t __win_send_copydata(plat::Window w, plat::Window from, const char* text);

// Takes a dropped text that reached a level window (installed by the mask
// engine, which turns it into its drop key). Null: such records are ignored.
extern void (*drop_text_received)(const char* text, int length);

// The browse list's resize handler (new width in columns), installed while
// a browse list runs.
extern void (*list_db_resize)(int columns);
// The array list's resize hook (rows, columns), run by WMU_LIST_RESIZE.
extern void (*list_array_resize)(int rows, int columns);

} // namespace wolm
