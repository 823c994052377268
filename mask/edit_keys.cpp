// Special keys and built-in functions of the field editor.
#include "mask/edit_keys.h"

#include <cstring>

#include "mask/edit_bound.h"
#include "mask/edit_browse.h"
#include "mask/edit_display.h"
#include "mask/edit_leave.h"
#include "mask/edit_mark.h"
#include "mask/edit_number.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"

namespace wolm {

// Turns one special key into an edit_step: pass hands it to the next rule, next_key stays in the
// field and waits for another key, leave ends the editing. msk_edit_special_key asks the groups in
// a fixed order and stops at the first answer other than pass, so moving a group changes which
// meaning of a key wins. The groups share the edit_state, whose value holds s.width places and is
// filled up with s.pad(). Keys that change the value redraw it through msk_edit_show.
edit_service_hooks edit_services;

namespace {

// A control code is the letter's place in the alphabet, so A is 1 and Z is 26; backspace shares
// code 8 with Ctrl+H.
constexpr int ctrl_a = 1, ctrl_b = 2, ctrl_d = 4, ctrl_e = 5, ctrl_f = 6, key_backspace = 8, ctrl_k = 11,
              ctrl_l = 12, ctrl_p = 16, ctrl_q = 17, ctrl_r = 18, ctrl_u = 21, ctrl_z = 26;
// builtin takes these two codes as equals of F3 and F4.
constexpr int browse_forward_char = 29, browse_back_char = 31;

const char locked_text[] = "Funktionstaste ist gesperrt";

// Answers next_key, not pass: a locked key is used up here and cannot reach a later rule.
edit_step locked()
{
    msg_emit(msg_notice, locked_text);
    return edit_step::next_key;
}

edit_step refuse(edit_state& s, const char* text)
{
    __msk_bad_char(s.type, 0, 0, text);
    return edit_step::next_key;
}

edit_step field_end(edit_state& s) { return refuse(s, "Feldende"); }

// The slot of F1-F12, Shift+F1-F12 (0 for other keys).
int fkey_slot(int k)
{
    if (k >= key_f1 && k <= key_f10)
        return k - key_f1 + 1;
    if (k == key_f11)
        return 11;
    if (k == key_f12)
        return 12;
    if (k >= key_shift_f1 && k <= key_shift_f1 + 7)
        return k - key_shift_f1 + 13;
    // The slots are not one unbroken run: Shift+F8 has 20, but Shift+F9 and Shift+F10 go on at 36
    // and 37, and Shift+F11 follows with 38.
    if (k == key_shift_f1 + 8 || k == key_shift_f1 + 9)
        return k - (key_shift_f1 + 8) + 36;
    if (k == key_shift_f11 || k == key_shift_f12)
        return k - key_shift_f11 + 38;
    return 0;
}

// Runs the slot's routine when one is bound; pass otherwise.
edit_step bound(edit_state& s, int slot)
{
    const int routine = msk_edit_slot(s, slot);
    return routine ? msk_edit_bound(s, routine) : edit_step::pass;
}

// Closes the gap and pads the last place, so the width stays: in a field of 5, deleting at 1 turns
// ABCDE into ACDE plus one pad. Needs 0 <= at < s.width; at == s.width would make the length -1,
// which memmove takes as a huge size.
void delete_at(edit_state& s, int at)
{
    std::memmove(s.value + at, s.value + at + 1, s.width - at - 1);
    s.value[s.width - 1] = s.pad();
}

edit_step clear_from(edit_state& s, int from)
{
    std::memset(s.value + from, s.pad(), s.width - from);
    s.cursor = from;
    // A number field emptied from its start under opt_calc_entry 1 is entered from int_end(), not
    // from place 0, and both entry flags go back to 0 with it.
    if (s.number && mask_options.opt_calc_entry == 1 && from == 0) {
        s.cursor = s.int_end();
        s.decimals_started = 0;
        s.calc_typed = 0;
    }
    msk_edit_show(s);
    return edit_step::next_key;
}

// Must run before moving_keys, which treats Tab like Down and Shift+Tab like Up. The keys get that
// far only when opt_tab_moves_field is not 0 and their slot is empty.
edit_step tab_keys(edit_state& s, int k)
{
    if (k == key_tab && (mask_options.opt_tab_moves_field == 0 || msk_edit_slot(s, slot_tab))) {
        if (msk_edit_slot(s, slot_tab))
            return bound(s, slot_tab);
        // Only flags the advance; the cursor is not moved here.
        if (s.cursor < s.width && !s.control)
            s.tab_advance = 1;
        return edit_step::next_key;
    }
    if (k == key_shift_tab && (mask_options.opt_tab_moves_field == 0 || msk_edit_slot(s, slot_shift_tab))) {
        if (msk_edit_slot(s, slot_shift_tab))
            return bound(s, slot_shift_tab);
        // Eight places back, stopping at 0: cursor 11 goes to 3, cursor 5 to 0. The scroll offset
        // follows by the same rule.
        s.cursor = s.cursor > 8 ? s.cursor - 8 : 0;
        s.scroll = s.scroll > 8 ? s.scroll - 8 : 0;
        return edit_step::next_key;
    }
    static const int shifted[] = {key_shift_left, key_shift_right, key_shift_up, key_shift_down};
    // Relies on the four slots following slot_shift_left in the order of this array. An unbound
    // key passes on to the later rules.
    for (int i = 0; i < 4; ++i)
        if (k == shifted[i] && msk_edit_slot(s, slot_shift_left + i))
            return bound(s, slot_shift_left + i);
    return edit_step::pass;
}

edit_step moving_keys(edit_state& s, int k)
{
    if (k == key_down || k == key_tab) {
        if (k == key_down && msk_edit_slot(s, slot_down))
            return bound(s, slot_down);
        // Leaving a control records a pair of commands: 5 and 3 here, 6 and 4 going back, 4 and 2
        // for Return, 0 and 0 for the abort key. Setting them before the leave is sound because
        // msk_edit_allowed_ok accepts a control without looking at the value, so no refusal can
        // follow.
        if (s.control) {
            control_command = 5;
            edit_command = 3;
        }
        return msk_edit_leave_forward(s);
    }
    if (k == key_right) {
        if (msk_edit_slot(s, slot_right))
            return bound(s, slot_right);
        if (s.control)
            return edit_step::pass;
        if (s.cursor >= s.width)
            return field_end(s);
        // Right hands the character under the cursor back as a key to be typed again, a blank in a
        // number field as '0'. The cast keeps characters above 127 from becoming negative key
        // codes. right_stepped is later read by msk_edit_return_completes.
        char c = s.value[s.cursor];
        if (c == ' ' && s.number)
            c = '0';
        s.retype_key = static_cast<unsigned char>(c);
        s.right_stepped = 1;
        return edit_step::next_key;
    }
    if ((k == key_up || k == key_shift_tab) && mask_options.opt_prev_field_key == 1) {
        if (k == key_up && msk_edit_slot(s, slot_up))
            return bound(s, slot_up);
        if (s.control) {
            control_command = 6;
            edit_command = 4;
        }
        // Shift+Tab asks for the check of allowed characters, Up does not.
        return msk_edit_leave_backward(s, k != key_up);
    }
    return edit_step::pass;
}

edit_step backspace(edit_state& s)
{
    if (s.control)
        return edit_step::pass;
    // Number entry may have its own way of taking a digit back; only if it passes does the plain
    // deletion below apply.
    const edit_step calc = msk_edit_number_backspace(s);
    if (calc != edit_step::pass)
        return calc;
    if (s.cursor > 0) {
        --s.cursor;
        delete_at(s, s.cursor);
        msk_edit_show(s);
        return edit_step::next_key;
    }
    msg_beep();
    return edit_step::next_key;
}

edit_step return_key(edit_state& s)
{
    if (s.control) {
        s.d->return_on_control = 1;
        control_command = 4;
        edit_command = 2;
        return edit_step::leave;
    }
    // Done before leaving, so the check of allowed characters sees the completed value. In a text
    // field, Return with the cursor at 3 in "Berlin" leaves "Ber" and blanks.
    if (msk_edit_return_completes(s)) {
        if (s.text())
            std::memset(s.value + s.cursor, ' ', s.width - s.cursor);
        else
            msk_edit_align_digits(s);
    }
    return msk_edit_leave_forward(s);
}

edit_step insert_key(edit_state& s)
{
    if (const edit_step b = bound(s, slot_insert); b != edit_step::pass)
        return b;
    if (s.control)
        return edit_step::pass;
    // Values of opt_insert_mode other than 0 and 1 make the key a switch for text fields.
    // Otherwise it opens a gap at the cursor.
    if (s.text() && mask_options.opt_insert_mode != 0 && mask_options.opt_insert_mode != 1) {
        s.insert = !s.insert;
        return edit_step::next_key;
    }
    if (s.cursor >= s.width)
        return field_end(s);
    // The width is fixed, so the last character drops out: ABCDE with the cursor at 1 becomes A, a
    // pad, BCD.
    std::memmove(s.value + s.cursor + 1, s.value + s.cursor, s.width - s.cursor - 1);
    s.value[s.cursor] = s.pad();
    msk_edit_show(s);
    return edit_step::next_key;
}

edit_step delete_key(edit_state& s)
{
    if (const edit_step b = bound(s, slot_delete); b != edit_step::pass)
        return b;
    if (s.control)
        return edit_step::pass;
    // Behind the last place there is nothing to delete; an input line ignores the key without a
    // message.
    if (s.cursor >= s.width)
        return s.type == dialog_input_line ? edit_step::next_key : field_end(s);
    delete_at(s, s.cursor);
    msk_edit_show(s);
    return edit_step::next_key;
}

// The built-in functions with their switches.
edit_step builtin(edit_state& s, int k)
{
    auto on = [](int fn) { return mask_options.edit_fn_switches[fn] == 1; };
    if (k == key_f1 || k == ctrl_a) {
        if (!on(fn_key_help))
            return locked();
        if (edit_services.key_help)
            edit_services.key_help();
        msk_edit_show(s);
        return edit_step::next_key;
    }
    if (k == key_f1 + 2 || k == browse_forward_char || k == key_f1 + 3 || k == browse_back_char) {
        const bool forward = k == key_f1 + 2 || k == browse_forward_char;
        if (!on(forward ? fn_browse_forward : fn_browse_back))
            return locked();
        if (s.d->field.kind != field_kind_entry)
            return refuse(s, "Blättern hier nicht möglich"_cp850);
        return msk_edit_browse(s, forward ? 1 : -1);
    }
    const bool plain = !s.control;
    // On a control, Ctrl+D is left alone so that it can count as typed, while F5 still reports a
    // lock before passing. F6 and Ctrl+L below follow the same pattern.
    if ((k == key_f1 + 4 || k == ctrl_d) && (plain || k == key_f1 + 4)) {
        if (!on(fn_clear_field))
            return locked();
        return plain ? clear_from(s, 0) : edit_step::pass;
    }
    if ((k == key_f1 + 5 || k == ctrl_l) && (plain || k == key_f1 + 5)) {
        if (!on(fn_clear_rest))
            return locked();
        // The limit to s.width keeps the length in clear_from from going negative.
        return plain ? clear_from(s, s.cursor < s.width ? s.cursor : s.width) : edit_step::pass;
    }
    if (k == key_f1 + 6 || k == ctrl_p)
        return on(fn_master_data) ? refuse(s, "Keine Stammdatenverwaltung") : locked();
    if (k == key_f1 + 7 || k == ctrl_r)
        return on(fn_leave_roll) ? refuse(s, "Kein Rollbereich") : locked();
    if (k == key_f1 + 8 || k == ctrl_z) {
        // Changing the fill character belongs to the field display.
        if (!on(fn_fill_char))
            return locked();
        msk_edit_show(s);
        return edit_step::next_key;
    }
    if (k == key_shift_f1 || k == ctrl_u) {
        if (!on(fn_screen_colours))
            return locked();
        msk_edit_show(s);
        return edit_step::next_key;
    }
    if (k == key_shift_f1 + 6 || k == ctrl_f) {
        if (!on(fn_print_screen))
            return locked();
        if (edit_services.print_screen)
            edit_services.print_screen();
        return edit_step::next_key;
    }
    if (k == key_home && plain) {
        s.cursor = 0;
        s.scroll = 0;
        return edit_step::next_key;
    }
    if ((k == key_end || (k == ctrl_q && plain)) && plain) {
        s.cursor = s.text() ? msk_edit_used(s) : s.width;
        return edit_step::next_key;
    }
    // Gets here only if the abort key has no routine and opt_exit_key is not 1, as
    // msk_edit_special_key takes those cases earlier.
    if (k == abort_key && mask_options.opt_exit_key == 0)
        return locked();
    if (k == key_up && mask_options.opt_prev_field_key == 0)
        return locked();
    if ((k == key_f12 || k == ctrl_e) && mask_options.opt_input_end_key == 0)
        return locked();
    return edit_step::pass;
}

} // namespace

bool msk_edit_return_completes(const edit_state& s)
{
    // Number and date fields complete on Return whatever the first two options say, until Right
    // has been used or opt_clear_rest_first_key is 1.
    const bool digits_not_stepped = mask_options.opt_clear_rest_first_key != 1 && s.digits() && !s.right_stepped;
    const bool a = mask_options.opt_clear_rest_on_return == 1 || s.first_key != first_key_none || digits_not_stepped;
    const bool b =
        mask_options.opt_clear_rest_on_return == 1 || mask_options.opt_keep_on_first_key == 1 || digits_not_stepped;
    // With the cursor at 0, completing would blank a whole text, so that needs
    // opt_clear_rest_at_start.
    const bool c = mask_options.opt_clear_rest_at_start == 1 || s.cursor != 0;
    return a && b && c;
}

edit_step msk_edit_special_key(edit_state& s)
{
    const int k = s.key;
    edit_step step = tab_keys(s, k);
    if (step != edit_step::pass)
        return step;
    if ((step = moving_keys(s, k)) != edit_step::pass)
        return step;
    if (!s.control && (step = msk_edit_marking(s)) != edit_step::pass)
        return step;
    if (k == key_backspace && (step = backspace(s)) != edit_step::pass)
        return step;
    if (k == abort_key && (msk_edit_slot(s, slot_exit) || mask_options.opt_exit_key == 1)) {
        if (msk_edit_slot(s, slot_exit))
            return bound(s, slot_exit);
        // Leaves directly: unlike the forward keys, abort neither checks allowed characters nor
        // fills blanks with zeros at this point.
        s.d->exit_key = 1;
        if (s.control)
            control_command = edit_command = 0;
        return edit_step::leave;
    }
    if (k == key_page_up || k == key_page_down) {
        if ((step = bound(s, k == key_page_up ? slot_page_up : slot_page_down)) != edit_step::pass)
            return step;
        if (s.type == dialog_input_line)
            return msk_edit_leave_forward(s);
    }
    // F12 ends the input unless the mask bound a routine of its own to it.
    const bool f12_bound = k == key_f12 && msk_edit_slot(s, fkey_slot(k)) != 0;
    if ((k == key_f12 || k == ctrl_e) && !f12_bound &&
        (msk_edit_slot(s, slot_input_end) || mask_options.opt_input_end_key == 1)) {
        if (msk_edit_slot(s, slot_input_end))
            return bound(s, slot_input_end);
        // Set before the leave is tried; if the value is refused, refuse_allowed takes it back.
        input_end_pending = 1;
        return msk_edit_leave_forward(s);
    }
    if (k == key_return)
        return return_key(s);
    if ((k == key_insert || k == ctrl_b) && (step = insert_key(s)) != edit_step::pass)
        return step;
    if ((k == key_delete || k == ctrl_k) && (step = delete_key(s)) != edit_step::pass)
        return step;
    // Ahead of builtin, so a bound routine replaces the built-in function even where its switch is
    // off.
    if (const int slot = fkey_slot(k); slot && (step = bound(s, slot)) != edit_step::pass)
        return step;
    if ((step = builtin(s, k)) != edit_step::pass)
        return step;
    if (k == key_left) {
        if ((step = bound(s, slot_left)) != edit_step::pass)
            return step;
        if (!s.control) {
            if (s.cursor == 0 && s.scroll == 0)
                return field_end(s);
            if (s.cursor > 0)
                --s.cursor;
            // The view moves only once the cursor has passed its left edge.
            if (s.scroll > 0 && s.cursor < s.scroll)
                --s.scroll;
            return edit_step::next_key;
        }
    }
    if (s.control && k > 0 && k < 256)
        return edit_step::next_key;  // typed into the control itself
    return refuse(s, s.text() ? "Unzulässige Eingabe"_cp850 : "Nur numerische Zeichen zulässig"_cp850);
}

} // namespace wolm
