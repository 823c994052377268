#pragma once
// The values shared by every list window (array lists, the table-edit grid
// and database browse lists) and the application routines that run inside
// their events. A list publishes its state here before it runs an event
// and reads back what the routine changed; nested lists save the values
// they found and write them back when they end.
//
// Where the next list window opens is the window layer's win_pos_row /
// win_pos_col (the application's `win_open_row` / `win_open_col`), taken
// while keep_window_position is held at 1.
#include <string_view>

#include "runtime/str_obj.h"

namespace wolm {

// The current row: absolute (1-based) and in the window (the bar's row, or
// the clicked row of a click event).
extern int list_row;
extern int list_window_row;
// Layout column under the mouse (0 when none or a plain list).
extern int list_column;
// 1 when Enter came from a single click, 2 from a double click, 0 keyboard.
extern int list_click_kind;
// The typed character of event 136.
extern int list_key_char;
// Set by an event routine: 1 close (result 0), 2 as Enter, 3 rebuild around
// the record variables, 4 rebuild from the same top row (3 and 4: browse
// lists only). Cleared before every event.
extern int list_command;
// Where a cell was drawn, for the cell event 481.
extern int list_cell_row;
extern double list_cell_x;
// Most rows of a list window of its own and most columns of a list window
// (0 = no limit).
extern int list_max_rows;
extern int list_max_cols;
// Leading columns that do not scroll horizontally.
extern int list_fixed_columns;
// Preset column widths of the next array list: the n-th ";" entry, when
// above 0, is column n's width in cells.
extern str_obj list_column_widths;
// Running array and browse lists.
extern int active_browse_count;
// 1 while the table-edit grid runs a cell routine or a cell input.
extern int grid_active;
// The last key a list took (also the click that started the table edit).
extern int list_last_key;
// 1 (start value): a refusing beep of a modal list also empties the
// type-ahead queue.
extern int list_beep_flush;
// The per-row event of browse lists: preset 1; the routine sets 0 to skip
// the record, 99 to end the data there. row_style is left by the routine as
// the row's style (colour numbers separated by ";").
extern int row_event_result;
extern str_obj row_style;
// 1 while a browse list's cell is edited in place; the list's redraw turns
// it into 2 (and queues the abort key).
extern int cell_edit_active;

// Events of the list windows (the event table's numbers).
constexpr int event_list_row_read = 93;
constexpr int event_list_fkey_first = 100;       // + slot 1..20
constexpr int event_list_fkey_upper = 166;       // + slot 21..24
constexpr int event_list_abort = 123;
constexpr int event_list_end = 124;
constexpr int event_list_after_left = 125;
constexpr int event_list_after_right = 126;
constexpr int event_list_after_up = 127;
constexpr int event_list_after_down = 128;
constexpr int event_list_after_page_up = 130;
constexpr int event_list_after_page_down = 131;
constexpr int event_list_header_click = 132;
constexpr int event_list_insert = 133;
constexpr int event_list_delete = 134;
constexpr int event_list_char = 136;
constexpr int event_list_enter = 137;
constexpr int event_list_shift_left = 193;
constexpr int event_list_shift_right = 194;
constexpr int event_list_shift_up = 195;
constexpr int event_list_shift_down = 196;
constexpr int event_list_shift_double_click = 221;
constexpr int event_list_tab = 223;
constexpr int event_list_shift_tab = 224;
constexpr int event_list_shift_insert = 477;
constexpr int event_list_shift_delete = 478;
constexpr int event_list_right_click = 480;
constexpr int event_list_cell_drawn = 481;
constexpr int event_list_shift_click = 482;
constexpr int event_list_right_release = 489;
constexpr int event_list_shift_page_up = 494;
constexpr int event_list_shift_page_down = 495;
constexpr int event_list_first_page = 1113;

// The values above that a list saves when it starts and writes back when it
// ends.
struct list_globals_copy {
    int row, window_row, column, click_kind, key_char, command, cell_row;
    double cell_x;
    int fixed_columns, last_key;
};
list_globals_copy lst_save_globals();
void lst_restore_globals(const list_globals_copy& copy);

// The event of a list key (Enter 137, Ins 133, function keys 101-120 and
// 187-190 ...), 0 for a key without one. Shared by both kinds of list.
int lst_key_event(int key);

// The event after a movement key (Down 128, PgDn 131, Up 127, PgUp 130,
// Left 125, Right 126), 0 for other keys.
int lst_after_move_event(int key);

// A list refuses a key: beep; a modal list also empties the type-ahead
// queue while list_beep_flush is set.
void lst_refuse(bool modal);

// TIMER_CURSOR of the main window: started while a list runs an event or
// fills a page (the mouse cursor is reset if that takes longer than 200 ms),
// stopped when it waits.
void lst_cursor_timer(bool on);

// The next key of a list: the mask engine's key seam, else the key wait.
int lst_read_key();

// The bar's colour class for rows of class `normal`: `selection` unless it
// is the same (then 1 for rows of class 3, else 3) or has the same
// background (then the first class 1..7 whose background differs).
int lst_selection_class(int normal, int selection);

// A runtime string's text; an assignment of a text to one.
std::string_view lst_text(const str_obj* t);
void lst_assign(str_obj* dest, std::string_view text);

// Start values of every value above (start-up, tests).
void lst_globals_reset();

} // namespace wolm
