#pragma once
// The array list: the selection list that routines open over a 1-based array
// of strings. One array element per row, a bar on the current row; the user
// moves, pages and scrolls until Enter chooses a row or the abort key
// cancels. Rows may have columns (lst_row_text.h). Routines bound to the
// list's events react to keys and clicks, read and move the bar through
// list_row / list_window_row, change the array and refresh the list with
// __lst_array_set_position, edit cells with the table edit
// (lst_table_edit.h) and end the list through list_command. Lists nest.
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Opens the list and, when modal, runs it until it ends.
//   nav_request     saved at the start, put back after every event routine
//                   and at the end
//   fkey_texts      the application's key texts, back on the key bar at the end
//   dispatcher      runs after_close (0: none) after the list has closed,
//                   with event_result set to the result
//   modal           1: runs until a result; 0: draws the list, leaves it open
//                   on its level (keys of that level reach it through the
//                   key dispatch) and returns 0
//   rows, count     elements 1..count; count < 1: -1, nothing shown
//   preselect       the first row whose text equals it starts under the bar
//   title           the window's title; " ": a window without caption; empty:
//                   the current window when one is open and the call is modal
//   header          header line (columns like the rows); empty: none
//   header_class    2..9, else 1; row_class 1..7, else 1; bar_class 1..7, else 3
//   picture_marker, picture_fit   kept (no picture cells are shown)
//   markers         separator, right-align mark, centre mark (first three
//                   characters; empty: a plain list)
//   min_rows        least visible rows
//   colour_marker   first character: the colour mark of rows
//   nav_exit        1: Left, Right, Tab, Shift+Tab end with -key, a click
//                   beside the rows with -1
// Result: the chosen row, 0 (abort key, list_command 1), in navigation-exit
// mode -1 or -key; -1 for a count below 1.
int __lst_array_list(int* nav_request, char** fkey_texts, routine_dispatch_fn dispatcher, int modal, int after_close,
                     int unused6, str_obj** rows, const str_obj* preselect, int count, const str_obj* title,
                     const str_obj* header, int header_class, int row_class, int bar_class,
                     const str_obj* picture_marker, int picture_fit, const str_obj* markers, int min_rows,
                     const str_obj* colour_marker, int nav_exit, int unused21);

// The most columns the window of an array list of its own shows: the
// screen's columns less its vertical scroll bar and one; a wider list
// scrolls sideways.
int lst_array_window_room();

// Refreshes the array list of the current level after its array changed:
// a non-empty header replaces the header; count > 0 and different is the new
// count (the page kept within it); row 0 redraws every visible row, n only
// the row showing element n; a changed count or header or refitted column
// widths redraw everything. 1, or 0 when the level has no array list.
int __lst_array_set_position(int count, int row, const str_obj* header);

// The key dispatch's handler of a level with a modeless array list: one
// step of the list for the key, with the list's event table and key texts.
void __lst_array_run_event(int key);

} // namespace wolm
