#include "mask/edit_press.h"

#include "mask/display_click.h"
#include "mask/display_hit.h"
#include "mask/edit_answer.h"
#include "mask/edit_bound.h"
#include "mask/edit_display.h"
#include "mask/edit_drag.h"
#include "mask/edit_leave.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/key_events.h"
#include "win/win_level.h"
#include "win/win_mouse.h"

namespace wolm {

namespace {

// Fields whose text is never hit by a press: they are controls that take
// their own mouse input.
bool pressable(char kind)
{
    return kind != field_kind_combo && kind != field_kind_list && kind != field_kind_edit &&
           kind != field_kind_scroll && kind != field_kind_styled_text;
}

// The tab position of the field under the press, 0 for none.
int pressed_position(const mask_dialog* d)
{
    if (!mask_hooks.press_field || !d->tables.tab_order || !d->tables.desc)
        return 0;
    const int f = mask_hooks.press_field(d);
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    if (f < 1 || f > count)
        return 0;
    for (int p = 1; p <= count; ++p)
        if (d->tables.tab_order[p] == f)
            return pressable(fld_desc_char(d->tables.desc[f], fd_kind)) ? p : 0;
    return 0;
}

// The edited value goes to the variable, so that what a routine or the
// next field sees is what was typed.
void write_back(edit_state& s)
{
    msk_edit_store(s);
    const int f = s.field_number();
    if (f > 0 && s.d->field.kind == field_kind_variable)
        __msk_store_hidden(f, s.d->tables.desc, s.d->tables.var, s.d->current_value.text, s.width, s.decimals);
}

edit_step press_outside(edit_state& s)
{
    const edit_step step = msk_edit_event(s, event_press_outside_fields);
    return step == edit_step::pass ? edit_step::next_key : step;
}

} // namespace

edit_step msk_edit_press(edit_state& s)
{
    mask_dialog* d = s.d;
    if (mouse_pos.level != current_level)
        return edit_step::next_key;
    write_back(s);
    const int pressed = pressed_position(d);
    if (pressed != 0 || event_is_set(event_drag_start)) {
        const int dragged = msk_drag_press(s, pressed);
        if (dragged == editor_no_key)
            return edit_step::leave;
        if (dragged != drag_none && pressed != 0)
            return edit_step::next_key;
    }
    if (pressed == 0)
        return press_outside(s);
    const int current = *d->refs.current_field;
    click_answer a;
    const int result = msk_click_decide(*d, pressed, current, msk_pressed_column(*d, pressed, mouse_pos.col), a);
    if (result == click_stay) {
        s.refused_after_press = a.refused;
        if (pressed == current && !s.control && s.number) {
            // An amount pressed in its middle is typed anew, as after Tab.
            msk_edit_place_on_entry(s);
            s.first_key = first_key_none;
            s.typed = s.calc_typed = s.decimals_started = 0;
        } else if (pressed == current && !s.control) {
            s.cursor = msk_edit_empty_date(s) ? 0 : a.cursor - 1 < s.width ? a.cursor - 1 : s.width;
            s.mark_start = s.mark_end = -1;
            if (s.scroll > s.cursor)
                s.scroll = s.cursor;
        }
        return edit_step::next_key;
    }
    if (result != click_go && result != click_go_back_kept)
        return press_outside(s);
    msk_edit_complete_short_date(s);
    d->click_offset = a.offset > 0 ? a.offset : 1;  // 1: the field's start
    const bool forward = pressed > current;
    if (mask_options.click_jump_mode == 1) {
        // The walk passes every field between (their routines run) and the
        // editor leaves each at once until the target is reached.
        d->jump_target = a.target;
        if (forward)
            input_end_pending = 1;
    } else {
        d->goto_position = pressed;
    }
    const edit_step step = (mask_options.click_jump_mode == 1 ? forward : result == click_go)
                               ? msk_edit_leave_forward(s)
                               : msk_edit_leave_backward(s, false);
    if (step != edit_step::leave) {
        // The field keeps the editor.
        d->goto_position = d->click_offset = d->jump_target = 0;
        if (mask_options.click_jump_mode == 1 && forward)
            input_end_pending = 0;
    }
    return step;
}

edit_step msk_edit_level_click(edit_state& s, bool& restart)
{
    restart = false;
    if (mouse_pos.level != current_level)
        return edit_step::next_key;
    clicked_field = mask_hooks.press_field ? mask_hooks.press_field(s.d) : 0;
    if (event_is_set(event_level_click)) {
        const edit_step step = msk_edit_event(s, event_level_click);
        return step == edit_step::pass ? edit_step::next_key : step;
    }
    if (clicked_field == 0)
        return edit_step::next_key;
    if (click_cursor_start == 2) {
        restart = true;
    } else {
        s.mark_start = s.mark_end = -1;
        msk_edit_show(s);
    }
    return edit_step::next_key;
}

} // namespace wolm
