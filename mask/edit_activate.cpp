// Hotkeys, the default button, control keys and the activation of fields.
#include "mask/edit_activate.h"

#include <cstring>
#include <string>

#include "mask/call_routine.h"
#include "mask/date_refusal.h"
#include "mask/edit_answer.h"
#include "mask/edit_bound.h"
#include "mask/edit_control.h"
#include "mask/edit_display.h"
#include "mask/display_redisplay.h"
#include "mask/edit_leave.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/typed_field_leave.h"
#include "runtime/date_calc.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/msg_sink.h"
#include "runtime/str_case.h"
#include "runtime/str_var.h"
#include "win/field_kind.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Letters of the scan codes 16..50 on the German keyboard ('\0': no letter).
const char scan_letters[] = "QWERTZUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0YXCVBNM";

// Plain characters are tested first, then Alt+digit, then Alt+letter, where key - 1016 indexes
// scan_letters: 1016 gives 'Q', 1050 gives 'M', and a gap such as 1026 gives '\0', which the
// hotkey search takes as no hotkey.
char key_letter(int key)
{
    if (key > 0 && key < 256)
        return str_upper_char(static_cast<char>(key));
    if (key >= 1120 && key <= 1128)
        return static_cast<char>('1' + key - 1120);
    if (key == 1129)
        return '0';
    if (key >= 1016 && key <= 1050)
        return scan_letters[key - 1016];
    return '\0';
}

char accelerator(const char* text)
{
    if (!text)
        return '\0';
    const char* amp = std::strchr(text, '&');
    return amp && amp[1] ? str_upper_char(amp[1]) : '\0';
}

bool is_kind(const field_desc& d, const char* kinds) { return std::strchr(kinds, fld_desc_char(d, fd_kind)) != nullptr; }

// nav and pos return references into the dialogue's refs without a null test, so both pointers
// must be set. While nav is below 1, pos holds a tab position; code below that sets nav to 1
// stores a field number there instead.
int& nav(edit_state& s) { return *s.d->refs.nav_request; }
int& pos(edit_state& s) { return *s.d->refs.current_field; }

// A position outside 1..count and a table entry outside that range both give 0, so a nonzero
// result may index desc without a further test.
int field_at(const edit_state& s, int p)
{
    const int count = s.d->refs.field_count ? *s.d->refs.field_count : 0;
    if (p < 1 || p > count || !s.d->tables.tab_order)
        return 0;
    const int f = s.d->tables.tab_order[p];
    return f >= 1 && f <= count ? f : 0;
}

// The edited date is a date (or empty); else the message and false.
bool date_ok(edit_state& s)
{
    if (!s.date || !s.d->current_value.text)
        return true;
    // The check reads the variable's text, so what was typed must be stored there first.
    msk_edit_store(s);
    const str_obj* v = s.d->current_value.text;
    const int width = s.width == 6 ? 6 : 8;
    if (v->len >= width && __dat_validate(v->data, width) == 1)
        return true;
    msk_say_date_refused(s.width, s.type);
    return false;
}

// Runs a routine of the target with the target as the current field (its
// value published), then puts the editor's field back.
void call_for(edit_state& s, int target_pos, int routine)
{
    // The dialogue has one set of current-field members, so the editor's are kept here while the
    // target's take their place. The target position must hold a field, since f indexes desc
    // untested.
    mask_dialog* d = s.d;
    const int keep_pos = pos(s);
    const field_desc* keep_desc = d->current_desc;
    const field_var keep_value = d->current_value;
    const field_info keep_info = d->field;
    const int f = field_at(s, target_pos);
    pos(s) = target_pos;
    d->current_desc = &d->tables.desc[f];
    d->current_value = d->tables.var ? d->tables.var[f] : field_var{};
    fld_desc_read(*d->current_desc, d->field);
    __msk_call_routine(s.type, d, d->refs.dispatcher, routine);
    d->current_desc = keep_desc;
    d->current_value = keep_value;
    d->field = keep_info;
    // A routine that asked for navigation has chosen its own position, which must survive;
    // otherwise the editor's comes back.
    if (nav(s) < 1)
        pos(s) = keep_pos;
}

// After a routine: the editor's value again from the field's variable. A
// kind-H field edits a copy of its variable, which the copy takes over
// first, so that a value the routine set is not overwritten when the field
// is left.
void reload_after_routine(edit_state& s)
{
    mask_dialog* d = s.d;
    const int f = s.own_field();
    if (f > 0 && d->field.kind == field_kind_variable && d->tables.var && d->current_value.text)
        __msk_load_edit_buffer(&d->tables.desc[f], d->tables.var[f], d->current_value.text, s.width, s.decimals);
    msk_edit_load(s);
}

// J and Y set, N clears, and other keys flip the first character: with check_char 'X', RETURN
// turns 'X' into a blank and a blank into 'X'. An empty text first gets length 1 so that there is
// a character to write.
void set_check(field_var& v, int effective)
{
    if (!v.text)
        return;
    if (v.text->len == 0 || !v.text->data)
        __str_set_length(v.text, 1);
    char& c = v.text->data[0];
    if (effective == 'J' || effective == 'Y' || effective == 'j' || effective == 'y')
        c = check_char;
    else if (effective == 'N' || effective == 'n')
        c = ' ';
    else
        c = c == check_char ? ' ' : check_char;
}

// Every radio button of the target's group shows the group's value.
void redisplay_group(edit_state& s, int target)
{
    mask_dialog* d = s.d;
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    // Buttons belong together when their variables point to the same str_obj, not when their texts
    // are equal.
    const str_obj* group = d->tables.var[target].text;
    for (int p = 1; p <= count; ++p) {
        const int f = field_at(s, p);
        if (f != 0 && fld_desc_char(d->tables.desc[f], fd_kind) == field_kind_radio && d->tables.var[f].text == group)
            __msk_redisplay_all(*d, p);
    }
}

void set_radio(edit_state& s, int f)
{
    field_var& v = s.d->tables.var[f];
    if (!v.text)
        return;
    // The group's variable takes the button's own fd_allowed1 character as its whole value, so
    // buttons with another character no longer match it.
    __str_set_length(v.text, 1);
    v.text->data[0] = fld_desc_char(s.d->tables.desc[f], fd_allowed1);
}

} // namespace

// Fields are tried in tab order and the first match wins, so of two equal accelerators the later
// one is not reached. The result is a tab position, not a field number.
int __msk_hotkey_field(int key, const field_desc* desc, const field_var* var, int count, const int* tab_order)
{
    const char letter = key_letter(key);
    if (!letter || !desc || !tab_order)
        return 0;
    for (int p = 1; p <= count; ++p) {
        const int f = tab_order[p];
        if (f < 1 || f > count)
            continue;
        const field_desc& d = desc[f];
        if (is_kind(d, "BP")) {
            const str_obj* caption = var ? var[f].text : nullptr;
            if (caption && accelerator(caption->data) == letter)
                return p;
        } else if (is_kind(d, "CR")) {
            if (accelerator(fld_caption(d)) == letter)
                return p;
        } else if (is_kind(d, "LI")) {
            const char* items = fld_caption(d);
            if (items[0] != '@')
                continue;
            const char* amp = std::strchr(items, '&');
            const char* semi = std::strchr(items, ';');
            if (!amp || (semi && semi < amp))
                continue;
            return amp[1] && str_upper_char(amp[1]) == letter ? p : 0;
        }
    }
    return 0;
}

// The order is fixed: store the editor's value, leave the current field, run the target's entry
// routine, change a check box or radio button, run the exit routine, set where the cursor goes. A
// routine that requests navigation sets moved, which skips the steps after it. For the current
// field or the default button, the leaving and the entry routine are skipped.
edit_step msk_edit_activate(edit_state& s, int target_pos, activation how, int effective_key)
{
    mask_dialog* d = s.d;
    const int target = field_at(s, target_pos);
    if (target == 0)
        return edit_step::next_key;
    const field_desc& tdesc = d->tables.desc[target];
    if (fld_desc_char(tdesc, fd_enabled) != 'J') {
        msg_beep();
        return edit_step::next_key;
    }
    const int before_pos = pos(s);
    const bool other = target_pos != before_pos;
    const bool by_default = how == activation::default_button;
    msk_edit_store(s);
    bool moved = false;
    if (other && !by_default) {
        if (how == activation::control_event)
            msk_edit_complete_short_date(s);  // a press on another control
        if (!date_ok(s))
            return edit_step::next_key;
        // The control the cursor leaves gives up the keyboard before the
        // target's routines run: a window one of them opens hands it back
        // to this mask's window when it closes, never to that control,
        // which would take the cursor back and the keys meant for the
        // target.
        if (is_input_control(d->field.kind))
            msk_control_focus(d, before_pos, 0);
        // A kind-H field is edited through a copy, so its real variable must be brought up to date
        // before the target's routines run.
        const int f = s.field_number();
        if (f > 0 && d->field.kind == field_kind_variable)
            __msk_store_hidden(f, d->tables.desc, d->tables.var, d->current_value.text, s.width, s.decimals);
        // A field typed into is left as Tab leaves it before the target's
        // routines run, so that a click or a hotkey leads where Tab and
        // RETURN lead: what its exit routine works out is there for them,
        // and when it sends the cursor back the target does nothing.
        if (s.field_typed && !s.control) {
            if (!msk_leave_field_forward(d, true)) {
                reload_after_routine(s);
                return edit_step::leave;
            }
            reload_after_routine(s);
        }
        const int entry = fld_desc_num(tdesc, fd_entry, 3);
        if (entry) {
            // Cleared first so that a positive nav afterwards can only come from the entry routine
            // or its field_skip.
            nav(s) = 0;
            *d->refs.field_skip = 0;
            call_for(s, target_pos, entry);
            reload_after_routine(s);
            // A field_skip of 1 turns the target down: the cursor goes back to the field it came
            // from, given as a field number, and moved becomes true, so the target's value and
            // exit routine are left alone.
            if (*d->refs.field_skip == 1) {
                nav(s) = 1;
                d->leave = 1;
                pos(s) = s.field_number();
            }
            moved = nav(s) > 0;
        }
    }
    if (!moved) {
        const char kind = fld_desc_char(tdesc, fd_kind);
        if (kind == field_kind_check && d->tables.var) {
            set_check(d->tables.var[target], effective_key);
            __msk_redisplay_all(*d, target_pos);  // the box shows its new state
        } else if (kind == field_kind_radio && d->tables.var) {
            set_radio(s, target);
            redisplay_group(s, target);
        }
        const int exit = fld_desc_num(tdesc, fd_exit, 3);
        if (exit) {
            // Starts at -1 here and at 0 for the entry routine; both are below 1, so call_for
            // restores the position unless the routine sets a positive value.
            nav(s) = -1;
            call_for(s, target_pos, exit);
            reload_after_routine(s);
            moved = nav(s) > 0;
        }
    }
    if (!moved) {
        // The cursor moves to the target only when opt_focus_follows is 1 and the default button
        // was not the cause; otherwise it returns to the field it was in.
        const bool target_current = mask_options.opt_focus_follows == 1 && !by_default;
        // stay is a field number, to go with nav 1: if tab position 3 holds field 7, current_field
        // becomes 7. The automatic step below uses nav 0 and therefore stores the tab position 3.
        const int stay = target_current ? target : field_at(s, before_pos);
        nav(s) = 1;
        d->leave = 1;
        pos(s) = stay;
        const bool marked = s.mark_start >= 0;
        if (d->field.auto_leave && target_current && how != activation::control_event && !marked) {
            // Go on from the target to the next field as after a forward leave.
            nav(s) = 0;
            d->leave = 0;
            pos(s) = target_pos;
        }
    }
    *d->refs.field_skip = 0;
    return edit_step::leave;
}

edit_step msk_edit_default_button(edit_state& s)
{
    const int count = s.d->refs.field_count ? *s.d->refs.field_count : 0;
    for (int p = 1; p <= count; ++p) {
        const int f = field_at(s, p);
        if (f == 0)
            continue;
        const field_desc& d = s.d->tables.desc[f];
        if (fld_desc_char(d, fd_kind) == field_kind_default_button && fld_desc_char(d, fd_enabled) == 'J') {
            // msk_edit_activate skips its own date check for a default button, so the check has to
            // happen here.
            if (!date_ok(s))
                return edit_step::next_key;
            return msk_edit_activate(s, p, activation::default_button, key_return);
        }
    }
    return edit_step::pass;
}

// The order of the tests decides what a key means: check box letters come before hotkeys, hotkeys
// before the letters of a radio group, and RETURN is never looked up as a hotkey.
edit_step msk_edit_control_key(edit_state& s)
{
    mask_dialog* d = s.d;
    const char kind = d->field.kind;
    int k = s.key;
    const int here = pos(s);
    // What the user chose or typed in a list or edit control is the value.
    msk_control_to_variable(d, here);
    if (kind == field_kind_check && (k == ' ' || (k > 0 && k < 256 && std::strchr("JYjyNn", k)))) {
        int effective = k;
        // A blank becomes an explicit letter chosen from the present state: a stored 'X' gives
        // 'N', an empty text gives 'J'.
        if (k == ' ') {
            const str_obj* v = d->current_value.text;
            effective = v && v->len > 0 && v->data[0] == check_char ? 'N' : 'J';
        }
        return msk_edit_activate(s, here, activation::key, effective);
    }
    if (k == ' ')
        k = key_return;
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    if (k != key_return) {
        if (const int p = __msk_hotkey_field(k, d->tables.desc, d->tables.var, count, d->tables.tab_order); p)
            return msk_edit_activate(s, p, activation::hotkey, k);
    }
    if (kind == field_kind_radio && k > 32 && k < 256) {
        const char letter = str_upper_char(static_cast<char>(k));
        for (int p = 1; p <= count; ++p) {
            const int f = field_at(s, p);
            if (f == 0 || p == here || fld_desc_char(d->tables.desc[f], fd_kind) != field_kind_radio)
                continue;
            // Same group means the same str_obj. With buttons for 'M' and 'F', typing f on the
            // first activates the second.
            const bool same_group = d->tables.var && d->tables.var[f].text == d->current_value.text;
            if (same_group && str_upper_char(fld_desc_char(d->tables.desc[f], fd_allowed1)) == letter)
                return msk_edit_activate(s, p, activation::key, k);
        }
    }
    // Only s.key is changed, for the handling that follows pass; k keeps the arrow. A routine
    // bound to the slot leaves s.key as it is.
    if (k == key_left && !msk_edit_slot(s, slot_left))
        s.key = key_up;
    if (k == key_right && !msk_edit_slot(s, slot_right))
        s.key = key_down;
    if (k == key_return) {
        switch (kind) {
        case field_kind_edit:
            edit_command = 2;
            return edit_step::leave;
        case field_kind_combo:
        case field_kind_list:
            control_command = 4;
            return edit_step::leave;
        case field_kind_scroll:
            return edit_step::leave;
        case field_kind_button:
        case field_kind_default_button:
        case field_kind_check:
        case field_kind_radio:
            // The target is the current position, so the date check and the entry routine are
            // skipped; the value change and the exit routine remain.
            return msk_edit_activate(s, here, activation::key, key_return);
        default:
            return edit_step::pass;
        }
    }
    const bool typing_control = kind == field_kind_edit || kind == field_kind_combo || kind == field_kind_list;
    if (k > 32 && k < 256 && !typing_control) {
        msg_beep();
        return edit_step::next_key;
    }
    if ((k == key_tab && mask_options.opt_tab_moves_field == 0 && !msk_edit_slot(s, slot_tab)) ||
        (k == key_shift_tab && mask_options.opt_tab_moves_field == 0 && !msk_edit_slot(s, slot_shift_tab))) {
        msg_beep();
        return edit_step::next_key;
    }
    return edit_step::pass;
}

edit_step msk_edit_control_event(edit_state& s)
{
    // On level 1 key 6515 gives 6515 - 6000 - 512 = 3. Events of another level fall outside 1..511
    // and are ignored.
    const int n = s.key - key_control_base - current_level * 512;
    if (n < 1 || n >= 512)
        return edit_step::next_key;
    const int count = s.d->refs.field_count ? *s.d->refs.field_count : 0;
    int number = 0;
    for (int p = 1; p <= count; ++p) {
        const int f = field_at(s, p);
        if (f == 0 || !__fld_is_control(&s.d->tables.desc[f]))
            continue;
        const char kind = fld_desc_char(s.d->tables.desc[f], fd_kind);
        // Controls are numbered in tab order, combo and list boxes taking two numbers each. With a
        // button, a list and a button the numbers are 1, 2..3 and 4, so n = 3 finds the list.
        const int first = number + 1;
        number += kind == field_kind_combo || kind == field_kind_list ? 2 : 1;
        if (n < first || n > number)
            continue;
        if (is_input_control(kind)) {
            if (p == pos(s)) {
                msk_control_focus(s.d, p, 1);
                return edit_step::next_key;
            }
            // Kinds other than edit hand their choice to the variable before the editor leaves;
            // the destination is then the field number f, to go with nav 1.
            if (kind != field_kind_edit)
                msk_control_to_variable(s.d, p);
            *s.d->refs.nav_request = 1;
            pos(s) = f;
            return edit_step::leave;
        }
        msk_edit_show(s);
        int effective = ' ';
        if (kind == field_kind_check && s.d->tables.var && s.d->tables.var[f].text) {
            const str_obj* v = s.d->tables.var[f].text;
            effective = v->len > 0 && v->data[0] == check_char ? 'N' : 'J';
        }
        return msk_edit_activate(s, p, activation::control_event, effective);
    }
    return edit_step::next_key;
}

} // namespace wolm
