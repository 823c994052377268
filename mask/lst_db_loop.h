#pragma once
// The working part of a browse list: positioning the file by the list's key,
// filling pages, the key and mouse loop with paging, scrolling by a row,
// horizontal scrolling, the scroll buttons, incremental search, the list
// events with list_command, and the final read of the chosen record.
#include <climits>

#include "mask/lst_db_state.h"

namespace wolm {

constexpr int browse_goes_on = INT_MIN;

// Positions the file, opens the list's windows, fills the first page and
// runs until a result: 1 a record was chosen (in the variables, the file
// positioned on it), 0 cancelled, -1 nothing to show.
int __lst_db_loop(browse_state& s);

// Opens the list's windows (a window of its own with a header level and a
// rows level, or the current window). false when a window cannot be opened.
bool lst_db_open_windows(browse_state& s);

// The list's event table, options and key texts current again and the list
// active.
void lst_db_take_over(browse_state& s);

} // namespace wolm
