// M100, the calendar: its builder, start state, the month and year steps,
// taking the date, and the caller's side.
#include "app/frame/m100_calendar.h"

#include <string>

#include "app/common/fkey_slot.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "mask/edit_answer.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/key_events.h"
#include "runtime/sys_fatal.h"
#include "win/keybar_refresh.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

// Runs the calendar mask: it keeps the month on display, its day cells and the selected date in
// shared variables, steps by month and year, and hands the chosen date to a caller. app_pick_date
// opens the mask nested; the start state selects today and fills the cells, and the after-build
// routine draws them. Drawing and selecting live in the sibling files, work on the same variables
// and are reached by routine number. After a change of month or year the cells must be refilled
// before the picture is drawn.
int cal_year = 0, cal_month = 0;
int cal_cells[cal_cell_count + 1] = {};
int32_t cal_sel_date = 0;
wolm::str_obj cal_sel_text;
cal_mark_t cal_mark;
wolm::str_obj cal_chosen;
int32_t cal_result = 0;
// Routines take no arguments, so move_by leaves the target date here for routine 923.
int32_t cal_move_target = 0;

namespace {

// The events and key slots the calendar binds; its caller unbinds them.
constexpr int calendar_events[] = {wolm::event_right_click, wolm::event_press_outside_fields,
                                   wolm::event_double_click};

const char* const small_button = ";1;;;J;J;L;A;;;N";

// The month on display changed: its cells and its picture anew.
void show_month()
{
    // Filling comes first, since 806 draws from cal_cells. The selection stays as it is; 806
    // frames it only when it lies in the month shown.
    app_dispatch(805);
    app_dispatch(806);
}

} // namespace

int m100_build_mask()
{
    md_layout l;
    l.add({1, 1, 2, 'B', 'A', 0, 477}, const_text_first, small_button);
    l.add({1, 5, 2, 'B', 'A', 0, 478}, const_text_previous, small_button);
    l.add({1, 26, 2, 'B', 'A', 0, 479}, const_text_next, small_button);
    l.add({1, 30, 2, 'B', 'A', 0, 480}, const_text_last, small_button);
    l.add({9, 12, 9, 'B', 'A', 0, 481}, const_text_ok, "WOLM_TYPE_01;1.5;;;J;J;L;A;;;N");
    return l.build(m100_index);
}

int m100_init()
{
    // The hooks are reset before 804 binds the calendar's events and keys; the other way round the
    // new bindings would be lost.
    app_dispatch(513);
    app_dispatch(804);
    return 1;
}

int m100_start_state()
{
    char today[11] = {};
    wolm::__dat_today_text(today, 0);
    set_text(cal_sel_text, today);
    {
        const wolm::pool_frame frame;
        cal_sel_date = wolm::__dat_text_to_int(&cal_sel_text);
    }
    const std::string text = today;
    // The text is "DD.MM.YYYY": "24.12.2031" gives year 2031 from offset 6 and month 12 from
    // offset 3.
    cal_year = std::stoi(text.substr(6, 4));
    cal_month = std::stoi(text.substr(3, 2));
    cal_mark = cal_mark_t{};
    app_dispatch(805);
    // The calendar has no function keys: the bar shows none.
    wolm::__fk_refresh_bar(1);
    app_bind_event(wolm::event_right_click, 882);
    app_bind_event(wolm::event_press_outside_fields, 883);
    app_bind_event(wolm::event_double_click, 884);
    app_bind_key(fkey_slot::right, 885, "PKALEND.ON.CURSR");
    app_bind_key(fkey_slot::left, 886, "PKALEND.ON.CURSL");
    app_bind_key(fkey_slot::up, 887, "PKALEND.ON.CURSO");
    app_bind_key(fkey_slot::down, 888, "PKALEND.ON.CURSU");
    wolm::window_caption = 1;
    return 1;
}

int m100_fill_cells()
{
    for (int& c : cal_cells)
        c = 0;
    int32_t date = cal_year * 10000 + cal_month * 100 + 1;
    // The weekday of the 1st is also its cell: a month starting on Wednesday puts day 1 in cell 3
    // and day 30 in cell 32. Below 1 the grid stays empty.
    int cell = wolm::__dat_weekday(date);
    if (cell < 1)
        return 1;
    // date / 100 drops the day, so the loop ends at the first day of the next month. The latest
    // possible cell is 37, for 31 days starting on a Sunday.
    while (cell <= cal_cell_count && date / 100 == cal_year * 100 + cal_month) {
        cal_cells[cell++] = date % 100;
        date = wolm::__dat_add_diff(1, date, 1);
    }
    return 1;
}

int m100_year_back()
{
    --cal_year;
    show_month();
    return 1;
}

int m100_month_back()
{
    if (--cal_month < 1) {
        cal_month = 12;
        --cal_year;
    }
    show_month();
    return 1;
}

int m100_month_forward()
{
    if (++cal_month > 12) {
        cal_month = 1;
        ++cal_year;
    }
    show_month();
    return 1;
}

int m100_year_forward()
{
    ++cal_year;
    show_month();
    return 1;
}

int m100_take_date()
{
    // cal_sel_date holds a date from the start on, so only this mark tells the caller that one was
    // really taken.
    set_text(cal_chosen, "X");
    cal_result = cal_sel_date;
    if (in_sub_mask)
        app_leave_mask();
    else
        wolm::sys_call_app_end(1);
    return 1;
}

int m100_after_build()
{
    app_dispatch(806);
    app_goto_field(m100_index, 5);
    return 1;
}

int m100_right_click() { return 1; }

int32_t app_pick_date()
{
    set_text(cal_chosen, "");
    const int level = wolm::current_level;
    app_call_mask(m100_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    if (wolm::current_level > level)
        wolm::__win_close(1);
    // The call passes key_lists 0, which leaves the caller's bindings in place unsaved, so the
    // calendar's own must be removed here or they would still fire in the caller's mask.
    for (int event : calendar_events)
        app_clear_event(event);
    for (int slot : {fkey_slot::left, fkey_slot::right, fkey_slot::up, fkey_slot::down})
        app_clear_key(slot);
    return text_of(cal_chosen) == "X" ? cal_sel_date : 0;
}

int m100_register()
{
    // Builder, bindings and app_dispatch calls know the routines only by these numbers; a changed
    // number must change there too.
    app_register_builder(m100_index, &m100_build_mask);
    app_register_routine(476, &m100_init);
    app_register_routine(477, &m100_year_back);
    app_register_routine(478, &m100_month_back);
    app_register_routine(479, &m100_month_forward);
    app_register_routine(480, &m100_year_forward);
    app_register_routine(481, &m100_take_date);
    app_register_routine(482, &m100_after_build);
    app_register_routine(804, &m100_start_state);
    app_register_routine(805, &m100_fill_cells);
    app_register_routine(806, &m100_draw_month);
    app_register_routine(882, &m100_right_click);
    app_register_routine(883, &m100_click_day);
    app_register_routine(884, &m100_double_click_day);
    app_register_routine(885, &m100_next_day);
    app_register_routine(886, &m100_previous_day);
    app_register_routine(887, &m100_previous_week);
    app_register_routine(888, &m100_next_week);
    app_register_routine(889, &m100_frame_mark);
    app_register_routine(923, &m100_move_selection);
    return 1;
}

} // namespace qz4
