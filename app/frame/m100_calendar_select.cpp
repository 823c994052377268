// M100, the calendar: selecting a day by a click, taking it by a double
// click, moving the selection with the cursor keys.
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/startup_text.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "win/win_mouse.h"

namespace qz4 {

namespace {

// The selection becomes a date (number and "DD.MM.YYYY").
void select(int32_t date)
{
    cal_sel_date = date;
    const wolm::pool_frame frame;
    set_text(cal_sel_text, text_of(*wolm::__dat_int_to_text(date, 2)));
}

// The cell under the last mouse action, 0 when it holds no day.
int clicked_day_cell()
{
    const int cell = cal_cell_at(wolm::mouse_pos.row, wolm::mouse_pos.col_exact);
    return cell != 0 && cal_cells[cell] != 0 ? cell : 0;
}

void move_by(int days)
{
    cal_move_target = wolm::__dat_add_diff(1, cal_sel_date, days);
    app_dispatch(923);
}

} // namespace

int cal_cell_at(int row, double column)
{
    if (row < 3 || row > 8 || column < 1 || column >= 30)
        return 0;
    // Monday from column 1 to 5.5, every further day four columns on.
    int weekday = 1;
    while (weekday < 7 && column > 5.5 + 4 * (weekday - 1))
        ++weekday;
    return 7 * (row - 3) + weekday;
}

int m100_click_day()
{
    if (const int cell = clicked_day_cell()) {
        select(cal_year * 10000 + cal_month * 100 + cal_cells[cell]);
        cal_mark_cell(cell);
        app_dispatch(889);
    }
    return 1;
}

int m100_double_click_day()
{
    // The day taken is the selection the click before the double click made.
    if (clicked_day_cell())
        app_dispatch(481);
    return 1;
}

int m100_next_day()
{
    move_by(1);
    return 1;
}

int m100_previous_day()
{
    move_by(-1);
    return 1;
}

int m100_previous_week()
{
    move_by(-7);
    return 1;
}

int m100_next_week()
{
    move_by(7);
    return 1;
}

int m100_move_selection()
{
    const int32_t date = cal_move_target;
    if (date <= 0)
        return 1;
    const int year = date / 10000, month = date / 100 % 100;
    select(date);
    if (year != cal_year || month != cal_month) {
        cal_year = year;
        cal_month = month;
        app_dispatch(805);
        app_dispatch(806);
        return 1;
    }
    if (const int cell = cal_cell_of_day(date % 100))
        cal_mark_cell(cell);
    app_dispatch(889);
    return 1;
}

} // namespace qz4
