#pragma once
// The scroll bars a newly created level window starts with. Called by the
// window creation after the window exists and before the list's open
// parameters (list_vscroll_range, list_visible_rows) are cleared.
namespace wolm {

// For the window of `level`, with the open parameters still set:
// - an ordinary window (no list): scroll_bars 2 or 3 give a vertical bar
//   with one page = rows, positions 1..100, at 1; scroll_bars 1 or 3 a
//   horizontal bar with one page = columns, positions 1..100, at 1;
// - a list window whose visible columns are fewer than list_total_cols: a
//   horizontal bar, one page = the visible columns, positions 0 ..
//   list_total_cols - visible columns, at 0;
// - an array list (list_open_kind 2) with list_vscroll_range > 0: a vertical
//   bar, one page = list_visible_rows, positions 0 .. list_vscroll_range - 1,
//   at 0.
// Rows and columns count whole cells. Nothing for a level without a window.
// 1.
int win_level_scrollbars(int level, double rows, double columns, int scroll_bars);

} // namespace wolm
