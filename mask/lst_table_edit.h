#pragma once
// The table edit: the active multi-column array list as an editable grid.
// Starting on the current row the user edits the cells named by a column
// list one after the other, each in place with a one-field input line whose
// picture follows the grid_column_spec (lst_grid_spec.h): Tab and Enter go
// to the next cell, Shift+Tab back, Up, Down, PgUp and PgDn to the same
// cell of another row, ESC ends. Every value is written back into its row's
// text in the list's array. Around each cell the caller's entry and exit
// routines run with the mask conventions (current_field, the tab order,
// nav_request, field_skip) on a dialogue of type 4 registered for the level.
#include "mask/lst_array_state.h"
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Runs the table edit over the list of the current level.
//   tab_order      entry 1 holds the column entry's number while a cell
//                  routine runs (put back afterwards)
//   flag           the input line's flag (1 while a cell routine runs)
//   nav_request, current_mask, current_field, field_skip   the caller's
//   column_list, spec, decimal_char   what is edited and how
//   key_var        receives each cell's ending key as a key string; empty
//                  when a routine ends the table edit
//   fkey_routines, fkey_texts, dispatcher   the caller's tables
//   entry_routine  run before every cell (0 none); exit_routine after every
//                  input not ended by ESC or Shift+Tab (0 none)
// Result: 6200-6208 for a bad call (nothing shown), an input error of the
// input line, else 1 when a cell text changed (or a routine refreshed the
// list), 0 when not.
int __lst_table_edit(int* tab_order, int* flag, int* nav_request, int* current_mask, int* current_field, int* field_skip,
                     const str_obj* column_list, const str_obj* spec, const str_obj* decimal_char, str_obj* key_var,
                     int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher, int entry_routine,
                     int exit_routine);

// A cell of the active list's current row into value: its text (markers
// skipped); date cells ('D') as yyyymmdd digits, "0" when it is not a date.
// 1, 0 without an active multi-column list.
int __lst_grid_load_cell(char type, int column, str_obj* value);

// Writes value into cell `column` of the row top_offset + bar: dates as
// their display text (width 8 or 6; a zero date blank while list_zero_dates
// is off), numbers only when they hold a digit 1-9 or zeros is 1. Sets the
// array-changed flag when the row changed and refreshes its display line.
// 1, 0 without an active multi-column list.
int __lst_edit_array_cell(char type, int column, const str_obj* value, int width, int zeros, int top_offset);

// Changes the list window's width by `amount` columns (limited by the
// screen and the column limit kept at the list's start; 0 on a list
// narrower than its window narrows the window to it) after fitting the
// columns to their contents, and redraws it. 1.
int __lst_grid_fit_window(int amount);

// While a cell input of the active list's table edit runs: the value typed
// so far goes into its cell, as leaving the cell writes it, and the input
// goes on. Nothing without a running input.
void lst_grid_take_typed();

// The redraw of a scrolled list during a cell input: the value typed so far
// goes into its cell, and the input is ended with the abort key so that the
// cell is edited again at its new place.
void lst_grid_store_pending(array_list_state& s);

} // namespace wolm
