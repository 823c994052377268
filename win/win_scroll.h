#pragma once
// Scroll-bar actions on level windows: a plain mask level raises event 183
// (horizontal) or 184 (vertical); a list level moves its scroll position and
// redraws through the list's hooks.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// Scroll state of a running list, kept by the list windows: index 1 the
// browse list, 2 the array list.
struct list_scroll_t {
    int h_pos = 0;         // first column shown
    int top_row = 0;       // first row shown (array list)
    int total_cols = 0;    // width of the list in columns
    int total_rows = 0;
    int visible_rows = 0;
    void (*save)() = nullptr;
    void (*restore)() = nullptr;
    void (*redraw)() = nullptr;
};
extern list_scroll_t list_scroll[3];

// A control's own scroll bar is offered to its level first; true when taken.
extern bool (*scroll_to_control)(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam);

// Handles msg::hscroll / msg::vscroll on a level window. 0.
int win_level_scroll(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam);

} // namespace wolm
