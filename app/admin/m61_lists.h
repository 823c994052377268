#pragma once
// The array list of M61 (file lists and backup dates) over
// text_array_large[1..count], with ";" between columns and "@" before a
// right-aligned header column.
namespace qz4 {

// Runs the list until the user leaves it: the chosen row, 0 when left
// with ESC (or ended as ESC), -1 for no rows.
int m61_array_list(int count, const char* title, const char* header);

// Redraws row n of the running list (0: every visible row) and moves the
// cursor down one row, as Return in M61's lists does.
void m61_list_redraw_and_step(int row);

} // namespace qz4
