#pragma once
// The engine of the array list: pages, the bar, horizontal scrolling,
// clicks, the list events and list_command, and the result.
#include <climits>

#include "mask/lst_array_state.h"

namespace wolm {

// A step that did not end the list.
constexpr int list_goes_on = INT_MIN;

// Step 0 fills and draws the first page (a modeless list then registers
// itself and returns 0); step 1 processes the stored key. A modal list then
// waits for keys until it ends. The result, or list_goes_on for a modeless
// list that stays open.
int __lst_array_loop(array_list_state& s, int step, int modal);

// Runs event n for the list: list_row / list_window_row published (kept as
// the click set them when preset), list_command cleared, the context stored
// around the routine, the list's event table, options and key texts put
// back afterwards, the bar moved where the routine moved list_row or
// list_window_row, nav_request put back. list_command 1 gives 0, 2 the
// current row, else list_goes_on.
int lst_array_run_list_event(array_list_state& s, int n, bool preset);

// The list's event table, options and key texts current again, and the list
// active.
void lst_array_take_over(array_list_state& s);

// Moves the bar to a new window row: the old row drawn plainly, the new one
// as the bar.
void lst_array_move_bar(array_list_state& s, int r);

// Moves the page so that list_row (limited to 1..count) is shown, at the
// bar row `bar` (0: keeps the bar's row when the row is on the page), and
// redraws it.
void lst_array_show_row(array_list_state& s, int row, int bar);

// Ends the list: levels closed, the caller's context, event table, options
// and key texts back, the after-close routine run, nav_request put back.
// Returns the result.
int lst_array_finish(array_list_state& s, int result);

// The layout column under the last mouse position on the list's levels (0:
// a plain list, or no column there).
int __lst_column_at(const array_list_state& s);

// Counts lists opened (a routine that opened one leaves the page to redraw).
extern int lists_opened;

} // namespace wolm
