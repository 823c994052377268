/*
 * Follows a press of the left button until its release and turns it into a mark in the edited
 * field, a drop of the field's text on another field, or a text sent to another window. The press
 * loop polls the buttons and asks an event handler whether the drag is accepted; a drop on a field
 * asks a second one. The handlers answer through the shared drag and drop variables, which are
 * prepared before each event. A text from another window arrives through drag_text and a queued
 * key and ends in the same drop routine.
 */
#include "mask/edit_drag.h"

#include <cstdlib>
#include <cstring>

#include "mask/display_click.h"
#include "mask/display_cursor_x.h"
#include "mask/display_edited.h"
#include "mask/display_drop.h"
#include "mask/display_redisplay.h"
#include "mask/edit_display.h"
#include "mask/edit_leave.h"
#include "mask/mask_state.h"
#include "mask/call_routine.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "plat/key_state.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "win/util_cursor.h"
#include "win/util_grid.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_level_proc.h"
#include "win/win_mouse.h"
#include "runtime/num_convert.h"

namespace wolm {

int drag_accepted = 0;
int drag_source_field = 0;
str_obj drag_text;
int drop_target_field = 0;
int drop_row_offset = 0;
int drop_accepted = 0;
int (*drag_buttons)() = nullptr;

namespace {

constexpr int left_button = 1;
constexpr int event_ran = 1, event_level_changed = -1;

int buttons() { return drag_buttons ? drag_buttons() : __key_mouse_buttons(); }

// The routine call takes a plain function and one argument, so the handler to run reaches
// call_handler through this variable.
event_handler running_handler = nullptr;

int call_handler(int argument)
{
    if (running_handler)
        running_handler(argument);
    return 1;
}

// Runs an event's handler the way a routine is run. 0 when the event has
// no handler, event_level_changed when a re-entry's level changed.
int raise(const edit_state& s, int event)
{
    if (!event_is_set(event))
        return 0;
    // Compared with the level after the handler; only a re-entry reports a change, other input
    // types go on.
    const int level = current_level;
    running_handler = event_handlers[event];
    __msk_call_routine(s.type, s.d, &call_handler, event_arguments[event]);
    running_handler = nullptr;
    if (s.type == dialog_input_reentry && current_level != level)
        return event_level_changed;
    return event_ran;
}

const field_desc* desc_of(const mask_dialog* d, int field)
{
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    if (field < 1 || field > count || !d->tables.desc || !d->tables.desc[field].text)
        return nullptr;
    return &d->tables.desc[field];
}

// The field's value as its text, without padding.
void source_text(const mask_dialog* d, int field, char* out, int size)
{
    // Empty from the start, so that each early return leaves a valid string.
    out[0] = 0;
    const field_desc* fd = desc_of(d, field);
    if (!fd || !d->tables.var)
        return;
    const int width = fld_desc_num(*fd, fd_width, 3);
    int n = msk_value_text(*fd, d->tables.var[field], width, out, size, false);
    if (n < 0) {
        out[0] = 0;
        return;
    }
    while (n > 0 && out[n - 1] == ' ')
        --n;
    out[n] = 0;
}

// The pointer's x in the pixel coordinates of the dialogue's level.
int pointer_x(const mask_dialog* d) { return mouse_pos.pixel_x + (d->level == 0 ? grid_left_margin : 0); }

// The boundary between value characters under pixel x in the edited field
// (0 = before the first character): the shown text, rebuilt from the value,
// measured in the field font from the first shown character.
int boundary_at(const edit_state& s, int field, const field_desc& fd, int x)
{
    char shown[edit_shown_size];
    msk_edit_shown_text(s, shown, sizeof shown);
    const int offset = fld_desc_char(fd, fd_type) == 'A' ? msk_edited_scroll_offset(s.d, field) : 0;
    const int col = __msk_cursor_x(*s.d, field, shown, offset, x);
    // The click offset counts from 1, the boundary from 0. The result is held between 0 and the
    // width, the width being the place behind the last character.
    const int b = msk_click_offset(fd, fld_desc_num(fd, fd_column, 3), col) - 1;
    return b < 0 ? 0 : b > s.width ? s.width : b;
}

void mark_between(edit_state& s, int from, int to)
{
    // The marked end is inclusive: dragging from boundary 2 to 5 marks characters 2 to 4 with the
    // cursor at 5; from 5 to 2 marks the same characters with the cursor at 2.
    const int lo = from < to ? from : to;
    const int hi = from < to ? to : from;
    s.cursor = to;
    if (lo == hi) {
        s.mark_start = s.mark_end = -1;
        return;
    }
    s.mark_start = lo;
    s.mark_end = hi - 1;
}

bool moved(int row, int col) { return mouse_pos.row != row || mouse_pos.col != col; }

} // namespace

int msk_drag_press(edit_state& s, int pressed)
{
    mask_dialog* d = s.d;
    const int field = pressed > 0 && d->tables.tab_order ? d->tables.tab_order[pressed] : 0;
    // Kept from the press, because later reads of the buttons may move mouse_pos on.
    const int row = mouse_pos.row, col = mouse_pos.col, x = pointer_x(d);
    char text[edit_value_size];
    // Copied before a handler runs; this copy is what gets dropped or sent, whatever the handler
    // does to drag_text.
    source_text(d, field, text, sizeof text);
    drag_accepted = 1;

    int b = buttons();
    while ((b & left_button) && !moved(row, col))
        b = buttons();
    if (!(b & left_button))
        return drag_none;

    // The pointer left the pressed cell with the button held: a drag.
    drag_accepted = 0;
    // Set before the event, as the handler may read them; without a handler drag_accepted stays 0
    // and the drag can only mark.
    drag_source_field = field;
    __str_assign(&drag_text, __str_temp(field != 0 ? text : ""));
    if (raise(s, event_drag_start) == event_level_changed) {
        s.result = editor_no_key;
        return editor_no_key;
    }
    const int current = d->refs.current_field ? *d->refs.current_field : 0;
    const field_desc* fd = desc_of(d, field);
    const bool marking = !drag_accepted && field != 0 && pressed == current && !s.control && fd;
    const int cells = fd ? fld_desc_num(*fd, fd_width, 3) : 1;
    const int anchor = marking ? boundary_at(s, field, *fd, x) : 0;
    int shown_start = s.mark_start, shown_end = s.mark_end;
    do {
        if (drag_accepted) {
            __win_focus_rect_cells(mouse_pos.row, mouse_pos.col, mouse_pos.row,
                                   mouse_pos.col + (cells > 0 ? cells : 1) - 1);
            __win_set_cursor_shape(2);
        } else if (marking) {
            mark_between(s, anchor, boundary_at(s, field, *fd, pointer_x(d)));
            // Redraws only when the mark has changed, as the loop runs for as long as the button
            // is held.
            if (s.mark_start != shown_start || s.mark_end != shown_end) {
                msk_edit_show(s);
                shown_start = s.mark_start;
                shown_end = s.mark_end;
            }
        }
        b = buttons();
    } while (b & left_button);

    if (!drag_accepted)
        return click_stay;
    __win_focus_rect_cells(-9999, 0, 0, 0);
    __win_set_cursor_shape(1);
    if (!moved(row, col))
        return click_stay;
    // The window the text was dropped on: a level's window, or for a window
    // that is no level the one under the pointer (none outside this program).
    plat::Window target = plat::no_window;
    if (mouse_pos.level >= 0 && mouse_pos.level < win_level_slots) {
        target = levels[mouse_pos.level].window;
    } else if (mouse_pos.level == -1) {
        int sx = 0, sy = 0;
        plat::cursor_position(sx, sy);
        target = plat::window_from_point(sx, sy);
    }
    const plat::Window own = d->level >= 0 && d->level < win_level_slots ? levels[d->level].window : plat::no_window;
    // A release on no window also goes to the drop routine, so that its event still runs.
    if (mouse_pos.level == d->level || target == plat::no_window || target == own) {
        if (__msk_drop_on_field(s, field, text) == editor_no_key)
            return editor_no_key;
    } else {
        __win_send_copydata(target, own, text);
    }
    return click_stay;
}

void msk_drop_text_received(const char* text, int length)
{
    // The text must be in place before the key is queued, because the key loop takes it from
    // drag_text when it handles the key. There is one drag_text, so a second drop before that
    // replaces the first.
    __str_assign(&drag_text, str_temp_n(text != nullptr ? text : "", text != nullptr && length > 0 ? length : 0));
    key_push_code(key_request_drop);
}

namespace {

// The field takes the dropped text; the edited field's edit text follows.
void store(edit_state& s, int target, const char* text)
{
    mask_dialog* d = s.d;
    const field_desc& fd = d->tables.desc[target];
    field_var& var = d->tables.var[target];
    const char kind = fld_desc_char(fd, fd_kind);
    const char type = fld_desc_char(fd, fd_type);
    // A text variable is given the whole text, not cut to the field's width here.
    if (kind == field_kind_variable && type == 'A' && var.text) {
        __str_assign(var.text, __str_temp(text));
    } else if (kind == field_kind_variable && var.number) {
        *var.number = __num_val(text);
    } else if (var.text) {
        // A buffer: the text cut or padded to the width, or field digits.
        edit_state t;
        // A scratch editor state puts the text into field form without touching the state of the
        // field being edited.
        t.d = d;
        t.number = type == 'N';
        t.date = type == 'D';
        t.width = fld_desc_num(fd, fd_width, 3);
        if (t.width >= edit_value_size)
            t.width = edit_value_size - 1;
        t.decimals = t.number ? fld_desc_num(fd, fd_decimals, 2) : 0;
        msk_edit_assign_text(t, text);
        __str_assign(var.text, __str_temp(t.value));
    }
    const int pos = d->tables.tab_position ? d->tables.tab_position[target] : 0;
    if (pos > 0)
        __msk_redisplay_all(*d, pos);
    if (target == s.field_number()) {
        // The order matters: a variable's edit buffer is refilled from the new value before the
        // editor loads again.
        if (kind == field_kind_variable)
            __msk_load_edit_buffer(d->current_desc, var, d->current_value.text, s.width, s.decimals);
        msk_edit_load(s);
        s.mark_start = s.mark_end = -1;
        if (s.cursor > s.width)
            s.cursor = s.width;
        msk_edit_show(s);
    }
}

} // namespace

int __msk_drop_on_field(edit_state& s, int source_field, const char* text)
{
    mask_dialog* d = s.d;
    if (text == nullptr)
        text = "";
    const int target = mask_hooks.press_field ? mask_hooks.press_field(d) : 0;
    const field_desc* fd = desc_of(d, target);
    // A drop back on the source field, or on a kind that shows its own value, goes on below as a
    // drop on no field.
    if (fd && d->tables.var && !shows_own_value(fld_desc_char(*fd, fd_kind)) && target != source_field) {
        char checked[edit_value_size];
        std::strncpy(checked, text, sizeof checked - 1);
        checked[sizeof checked - 1] = 0;
        // A text refused for a date field returns before the event, so the drop handler does not
        // run for it.
        if (fld_desc_char(*fd, fd_type) == 'D') {
            const field_desc* from = desc_of(d, source_field);
            const int source_decimals = from ? fld_desc_num(*from, fd_decimals, 2) : 0;
            if (!msk_drop_date_text(text, source_decimals, fld_desc_num(*fd, fd_width, 3), checked,
                                      sizeof checked))
                return 2;
        }
        drop_target_field = target;
        drop_row_offset = 0;
        drop_accepted = 0;
        __str_assign(&drag_text, __str_temp(checked));
        // The handler may print in colours of its own; the dialogue goes on
        // in the colours it had.
        const int saved_fg = con_foreground, saved_bg = con_background;
        const int ran = raise(s, event_drop);
        if (ran == event_level_changed) {
            s.result = editor_no_key;
            return editor_no_key;
        }
        __con_color(saved_fg, saved_bg);
        // Without a handler nothing is stored: the field takes a text only when the handler
        // accepts it.
        if (ran == 0 || !drop_accepted)
            return 2;
        // The checked copy is stored, so a change the handler makes to drag_text does not reach
        // the field.
        store(s, target, checked);
        return 0;
    }
    drop_target_field = drop_row_offset = drop_accepted = 0;
    // A text from outside the mask is in drag_text already; the key loop passes a copy that may be
    // cut to the edit buffer's size, so it must not replace the full one.
    if (source_field != -1)
        __str_assign(&drag_text, __str_temp(text));
    const int ran = raise(s, event_drop);
    if (ran == event_level_changed) {
        s.result = editor_no_key;
        return editor_no_key;
    }
    if (ran == 0 && source_field == -1)
        msg_beep();
    // Even an accepted drop answers 2 here, since there is no field to store the text in.
    return 2;
}

} // namespace wolm
