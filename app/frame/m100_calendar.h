#pragma once
// M100, the calendar (mask index 55, window "Kalender"): a month grid of
// six week rows of seven days (Monday first) with the calendar week beside
// each row, buttons that step by month and year, the cursor keys that move
// the selection by a day or a week, a click that selects a day, a double
// click or "&OK" that takes it. The claim masks open it nested through
// app_pick_date and read the chosen date afterwards.
//
// Grid cells are numbered 1..42: cell i lies in week row (i - 1) / 7 + 1
// and weekday i - 7 * (row - 1) (1 Monday .. 7 Sunday). On the window, week
// row r is screen row r + 2 and weekday d starts at column 2 + 4 * (d - 1).
#include <cstdint>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m100_index = 55;
constexpr int cal_cell_count = 42;

// The month on display.
extern int cal_year, cal_month;
// The day of the month in each cell (1-based), 0 for an empty cell.
extern int cal_cells[cal_cell_count + 1];
// The selected date as a date_int (yyyymmdd) and as "DD.MM.YYYY".
extern int32_t cal_sel_date;
extern wolm::str_obj cal_sel_text;
// The framed cell (week row and weekday) and the one framed before it
// (0: none is framed).
struct cal_mark_t {
    int row = 0, weekday = 0;
    int previous_row = 0, previous_weekday = 0;
};
extern cal_mark_t cal_mark;
// "X" once a date was taken with "&OK" or a double click; the caller
// empties it before it opens the calendar.
extern wolm::str_obj cal_chosen;
// The date taken (copy of cal_sel_date).
extern int32_t cal_result;

// The builder of mask index 55. Returns its after-build routine (482).
int m100_build_mask();

// Routines of the calendar.
int m100_init();            // 476: mask number, hooks reset, start state, background
int m100_year_back();       // 477: "<<"
int m100_month_back();      // 478: "<"
int m100_month_forward();   // 479: ">"
int m100_year_forward();    // 480: ">>"
int m100_take_date();       // 481: "&OK"
int m100_after_build();     // 482: draws the month, goes to "&OK"
int m100_start_state();     // 804
int m100_fill_cells();      // 805
int m100_draw_month();      // 806
int m100_right_click();     // 882: event 182, does nothing
int m100_click_day();       // 883: event 132
int m100_double_click_day();// 884: event 221
int m100_next_day();        // 885: cursor right
int m100_previous_day();    // 886: cursor left
int m100_previous_week();   // 887: cursor up
int m100_next_week();       // 888: cursor down
int m100_frame_mark();      // 889: frames the cell of cal_mark
int m100_move_selection();  // 923: the selection to cal_move_target

// The date the cursor routines move the selection to (routine 923).
extern int32_t cal_move_target;

// The cell of a click at a screen row and a column with its fraction: only
// rows 3-8 and columns left of 30 count; 0 for anywhere else.
int cal_cell_at(int row, double column);

// The cell of a day of the month on display, 0 when it is not there.
int cal_cell_of_day(int day);

// cal_mark's week row and weekday become those of a cell.
void cal_mark_cell(int cell);

// The ISO calendar week shown beside week row r (1..6) of the cells on
// display: that of the row's first day; 0 when the row is empty.
int cal_row_week(int row);

// The caller's side, as the claim masks use the calendar: cal_chosen is
// emptied, the calendar runs as a sub-mask and its window is closed, its
// events (182, 132, 221) and cursor-key slots (25-28) are unbound. Returns
// the date taken (yyyymmdd), 0 when the calendar was left without one.
int32_t app_pick_date();

// Registers the builder and the calendar's routines. 1.
int m100_register();

} // namespace qz4
