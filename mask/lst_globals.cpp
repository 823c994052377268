// The values shared by the list windows.
#include "mask/lst_globals.h"

#include "mask/mask_state.h"
#include "plat/timer.h"
#include "runtime/con_colour.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"

namespace wolm {

// These start values are repeated in lst_globals_reset; a change here has to be made there as
// well.
int list_row = 0;
int list_window_row = 0;
int list_column = 0;
int list_click_kind = 0;
int list_key_char = 0;
int list_command = 0;
int list_cell_row = 0;
double list_cell_x = 0;
int list_max_rows = 0;
int list_max_cols = 0;
int list_fixed_columns = 0;
str_obj list_column_widths;
int active_browse_count = 0;
int grid_active = 0;
int list_last_key = 0;
int list_beep_flush = 1;
int row_event_result = 1;
str_obj row_style;
int cell_edit_active = 0;

namespace {

// The state last asked for, so that lst_cursor_timer can tell a change from a repeated call.
bool cursor_timer_on = false;

// Key and event of the keys that have one besides the function keys.
struct key_event {
    int key;
    int event;
};
// The event numbers follow no pattern that could be computed from the keys, so they are looked up.
// The abort key is missing because lst_key_event tests it before it gets here.
constexpr key_event key_events[] = {
    {key_end, event_list_end},
    {key_insert, event_list_insert},
    {key_delete, event_list_delete},
    {key_return, event_list_enter},
    {key_shift_page_up, event_list_shift_page_up},
    {key_shift_page_down, event_list_shift_page_down},
    {key_shift_left, event_list_shift_left},
    {key_shift_right, event_list_shift_right},
    {key_shift_up, event_list_shift_up},
    {key_shift_down, event_list_shift_down},
    {key_shift_insert, event_list_shift_insert},
    {key_shift_delete, event_list_shift_delete},
    {key_tab, event_list_tab},
    {key_shift_tab, event_list_shift_tab},
};

} // namespace

// The values are matched to the fields of list_globals_copy by position, so their order must
// follow the struct. Row and column limits, preset widths, row_style and the running counts are
// not part of the copy.
list_globals_copy lst_save_globals()
{
    return list_globals_copy{list_row,     list_window_row, list_column, list_click_kind,    list_key_char,
                             list_command, list_cell_row,   list_cell_x, list_fixed_columns, list_last_key};
}

void lst_restore_globals(const list_globals_copy& c)
{
    list_row = c.row;
    list_window_row = c.window_row;
    list_column = c.column;
    list_click_kind = c.click_kind;
    list_key_char = c.key_char;
    list_command = c.command;
    list_cell_row = c.cell_row;
    list_cell_x = c.cell_x;
    list_fixed_columns = c.fixed_columns;
    list_last_key = c.last_key;
}

// Function keys are tried first, then the abort key, then the table. Slot 20 gives 100 + 20 = 120
// and slot 21 gives 166 + 21 = 187; the second base is needed because 100 + 23 would be 123, the
// abort event.
int lst_key_event(int key)
{
    for (int slot = 1; slot <= 24; ++slot)
        if (key == key_slot_key(slot))
            return slot <= 20 ? event_list_fkey_first + slot : event_list_fkey_upper + slot;
    if (key == abort_key)
        return event_list_abort;
    for (const key_event& k : key_events)
        if (k.key == key)
            return k.event;
    return 0;
}

int lst_after_move_event(int key)
{
    switch (key) {
    case key_down: return event_list_after_down;
    case key_page_down: return event_list_after_page_down;
    case key_up: return event_list_after_up;
    case key_page_up: return event_list_after_page_up;
    case key_left: return event_list_after_left;
    case key_right: return event_list_after_right;
    default: return 0;
    }
}

void lst_refuse(bool modal)
{
    msg_beep();
    // Zero counts drop whatever waits in both queues, so keys typed ahead do not act on the list
    // after the refusal.
    if (modal && list_beep_flush)
        key_queue.main.count = key_queue.priority.count = 0;
}

void lst_cursor_timer(bool on)
{
    // Lists may call this around each event and each wait; only a change of state goes on to the
    // platform timer.
    if (on == cursor_timer_on)
        return;
    cursor_timer_on = on;
    const plat::Window main = levels[0].window;
    if (main == plat::no_window)
        return;
    if (on)
        plat::set_timer(main, timer_list_cursor, 200);
    else
        plat::kill_timer(main, timer_list_cursor);
}

int lst_read_key() { return mask_hooks.read_key ? mask_hooks.read_key() : __key_get(); }

// Works in two steps. Equal classes are parted first: rows of class 3 get bar class 1, others 3.
// If that choice still has the rows' background, the first class with another one is taken; when
// all seven share it, the choice stands.
int lst_selection_class(int normal, int selection)
{
    if (selection == normal)
        selection = normal == 3 ? 1 : 3;
    if (colour_class[selection][1] == colour_class[normal][1])
        for (int k = 1; k <= 7; ++k)
            if (colour_class[k][1] != colour_class[normal][1])
                return k;
    return selection;
}

std::string_view lst_text(const str_obj* t)
{
    // The view points into the string's own buffer and holds only until that string is changed or
    // freed; a null string or one without data reads as empty.
    return t && t->data ? std::string_view(t->data, static_cast<size_t>(t->len)) : std::string_view{};
}

void lst_assign(str_obj* dest, std::string_view text)
{
    const pool_frame frame;
    // The length is taken from the view, so the text need not end in a zero byte.
    __str_assign(dest, str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

void lst_globals_reset()
{
    list_row = list_window_row = list_column = list_click_kind = list_key_char = list_command = 0;
    list_cell_row = 0;
    list_cell_x = 0;
    list_max_rows = list_max_cols = list_fixed_columns = 0;
    // The string is emptied in place and its buffer kept. The data pointer is tested because a
    // string that was never assigned has none.
    list_column_widths.len = 0;
    if (list_column_widths.data)
        list_column_widths.data[0] = '\0';
    active_browse_count = grid_active = list_last_key = 0;
    list_beep_flush = 1;
    row_event_result = 1;
    row_style.len = 0;
    if (row_style.data)
        row_style.data[0] = '\0';
    cell_edit_active = 0;
    cursor_timer_on = false;
}

} // namespace wolm
