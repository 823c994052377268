// The key loop of the field editor: entering the field, reading keys and
// handing each to the rules in their order of precedence.
#include "mask/edit_field.h"

#include <cstring>
#include <string>

#include "mask/edit_activate.h"
#include "mask/edit_answer.h"
#include "mask/edit_bound.h"
#include "mask/edit_control.h"
#include "mask/edit_display.h"
#include "mask/edit_drag.h"
#include "mask/edit_keys.h"
#include "mask/edit_leave.h"
#include "mask/edit_mark.h"
#include "mask/edit_number.h"
#include "mask/edit_press.h"
#include "mask/edit_state.h"
#include "mask/edit_text.h"
#include "mask/edit_window_services.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/nested_input.h"
#include "mask/queue_refresh.h"
#include "win/field_kind.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/win_activate.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {

namespace {

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void enter(edit_state& s)
{
    mask_dialog* d = s.d;
    const field_info& f = d->field;
    s.edited_field = s.field_number();
    s.control = __fld_is_control(d->current_desc) == 1;
    s.number = !s.control && f.data_type == 'N';
    s.date = !s.control && f.data_type == 'D';
    s.password = f.case_mode == 'P';
    s.width = clamp(f.width, 0, edit_value_size - 1);
    s.decimals = s.number ? clamp(f.decimals, 0, s.width) : 0;
    s.insert =
        mask_options.opt_insert_mode == 0 || mask_options.opt_insert_mode == 1 ? mask_options.opt_insert_mode : 1;
    if (s.control)
        return;
    msk_edit_load(s);
    msk_edit_place_on_entry(s);
    const bool jump_ends_here = d->jump_target == 0 || d->jump_target == s.field_number();
    if (!jump_ends_here)
        return;  // a click's jump passes this field
    if (d->click_offset > 0 && f.enabled && s.width > 0 && !s.number) {
        // A press on this field sent the editor here: the cursor goes to
        // the pressed character, or behind the text when only blanks follow.
        // An amount is typed anew as after Tab, wherever the press was.
        int c = d->click_offset - 1 < s.width - 1 ? d->click_offset - 1 : s.width - 1;
        if (s.text()) {
            bool blank = true;
            for (int i = c; i < s.width && blank; ++i)
                blank = s.value[i] == ' ';
            const int used = msk_edit_used(s);
            if (blank)
                c = used < s.width ? used : s.width - 1;
        }
        s.cursor = msk_edit_empty_date(s) ? 0 : c;
        s.mark_start = s.mark_end = -1;
    }
    d->click_offset = 0;
}

// Key 5009: the current window level changed. Its dialogue's state is
// loaded into the application's variables; when that is another dialogue
// than this one, the editor goes on in that dialogue's current field.
edit_step switch_dialogue(edit_state& s)
{
    mask_dialog* other =
        current_level >= 0 && current_level < win_level_slots ? levels[current_level].dialog : nullptr;
    if (!other)
        return edit_step::next_key;
    if (other != s.d && (!other->current_desc || !other->refs.current_field))
        return edit_step::next_key;  // that dialogue stands in no field
    if (other != s.d) {
        msk_edit_store(s);
        const int f = s.field_number();
        if (f > 0 && s.d->field.kind == field_kind_variable)
            __msk_store_hidden(f, s.d->tables.desc, s.d->tables.var, s.d->current_value.text, s.width,
                               s.decimals);
    }
    __win_load_mask_vars(other);
    if (other != s.d) {
        const int type = s.type;
        s = edit_state{};
        s.d = other;
        s.type = type;
        dialog_switched = other;
        other->exit_key = other->backward = other->return_on_control = other->leave = 0;
        enter(s);
    }
    msk_control_to_variable(other, *other->refs.current_field);
    return edit_step::next_key;
}

// The next key: a character that Right or the Tab advance retypes, the
// context's pending key, or one read from the queue (0 when a re-entry has
// none left).
int next_key(edit_state& s)
{
    if (s.retype_key) {
        const int k = s.retype_key;
        s.retype_key = 0;
        s.retype = 1;
        return k;
    }
    if (s.tab_advance && s.cursor < s.width && s.tab_advance <= 8) {
        char c = s.value[s.cursor];
        if (c == ' ' && s.number)
            c = '0';
        ++s.tab_advance;
        s.retype = 1;
        return static_cast<unsigned char>(c);
    }
    s.tab_advance = 0;
    s.retype = 0;
    if (s.d->pending_key) {
        const int k = s.d->pending_key;
        s.d->pending_key = 0;
        return k;
    }
    if (s.type == dialog_input_reentry && key_queued() == 0)
        return 0;
    return mask_hooks.read_key ? mask_hooks.read_key() : __key_get();
}

// Keys that change the value of a field: characters, Backspace, Delete,
// cut and paste.
bool changes_value(int k)
{
    return (k >= 32 && k <= 255) || k == 8 || k == key_delete || k == key_shift_delete || k == key_ctrl_x ||
           k == key_ctrl_v || k == key_shift_insert;
}

// Keys of the user that move on (navigation, function keys, clicks, menu
// choices), as against the editor's own requests.
bool moves_on(int k) { return (k < key_to_nested_input || k > key_consumed_end) && k < key_request_base; }

edit_step handle(edit_state& s)
{
    const int k = s.key;
    mask_dialog* d = s.d;
    if (s.refused_after_press && !s.retype) {
        // After a press on a field that cannot be edited, what is typed is
        // not meant for the field the editor stayed in.
        if (changes_value(k)) {
            __msk_bad_char(d->type, 0, 0, s.refused_after_press);
            return edit_step::next_key;
        }
        if (moves_on(k))
            s.refused_after_press = nullptr;
    }
    if (k == key_to_nested_input || k == key_request_refused)
        return edit_step::next_key;
    if (k == key_request_switch_dialog)
        return switch_dialogue(s);
    if (k == key_request_goto_field) {
        // The tile control switched pages: the walk goes to the field it
        // asked for (else enters this one anew), and the keys typed
        // meanwhile belong to the page that was left.
        *d->refs.nav_request = 1;
        const int count = d->refs.field_count ? *d->refs.field_count : 0;
        const int position = goto_field;
        goto_field = 0;
        *d->refs.current_field = position >= 1 && position <= count && d->tables.tab_order
                                     ? d->tables.tab_order[position]
                                     : s.field_number();
        bool from_priority = false;
        while (key_queued() > 0 && key_take(from_priority) != 0) {
        }
        return edit_step::leave;
    }
    if (k == key_double_click) {
        bool restart = false;
        const edit_step step = msk_edit_level_click(s, restart);
        if (restart) {
            const int type = s.type;
            s = edit_state{};
            s.d = d;
            s.type = type;
            enter(s);
        }
        return step;
    }
    if (k == key_click)
        return msk_edit_press(s);
    if (k == key_request_drop) {
        // A text dragged from outside the mask was dropped.
        char text[edit_value_size] = {};
        const int n = drag_text.data && drag_text.len > 0 ? drag_text.len : 0;
        std::memcpy(text, drag_text.data, static_cast<size_t>(n < edit_value_size ? n : edit_value_size - 1));
        return __msk_drop_on_field(s, -1, text) == editor_no_key ? edit_step::leave : edit_step::next_key;
    }
    if (const edit_step c = msk_edit_control_command(s); c != edit_step::pass)
        return c;
    if (k == key_request_redisplay) {
        // Refresh from the variable: a routine run from a window call-back
        // may have changed it.
        if (mask_hooks.refresh_key_texts)
            mask_hooks.refresh_key_texts(d);
        msk_reload_edited_field(d);
        msk_edit_load(s);
        msk_edit_show(s);
        return edit_step::next_key;
    }
    if (k == key_consumed || k == key_consumed_end || k == key_request_display_again) {
        if (mask_hooks.refresh_key_texts)
            mask_hooks.refresh_key_texts(d);
        msk_edit_show(s);
        return edit_step::next_key;
    }
    edit_step step = edit_step::pass;
    if (!s.control && (step = msk_edit_marked_key(s)) != edit_step::pass)
        return step;
    if (!s.control && (k == key_ctrl_v || k == key_shift_insert))
        return msk_edit_paste(s);
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    if (k > 1000 && k < key_control_base) {
        if (const int p = __msk_hotkey_field(k, d->tables.desc, d->tables.var, count, d->tables.tab_order); p)
            return msk_edit_activate(s, p, activation::hotkey, k);
    }
    if (k == key_return && d->field.kind != field_kind_button && d->field.kind != field_kind_default_button &&
        (step = msk_edit_default_button(s)) != edit_step::pass)
        return step;
    if (s.control && (step = msk_edit_control_key(s)) != edit_step::pass)
        return step;
    if (s.key >= key_control_base)
        return msk_edit_control_event(s);
    if (s.digits() && (step = msk_edit_digit_key(s)) != edit_step::pass)
        return step;
    if (s.key >= 32 && s.key <= 255 && s.text() && !s.control)
        return msk_edit_text_char(s);
    return msk_edit_special_key(s);
}

// Counts the settles of typed changes: a routine run by a key may store the
// mask or load a record into it.
int settles = 0;

// The text of the field being edited: the editor's value, or for an edit
// box the variable its text is taken into as it changes.
std::string watched_text(const edit_state& s)
{
    if (!s.control)
        return std::string(s.value, ::strnlen(s.value, edit_value_size));
    const int f = s.own_field();
    const str_obj* v = f > 0 && s.d->tables.var ? s.d->tables.var[f].text : nullptr;
    return v && v->data ? std::string(v->data, ::strnlen(v->data, static_cast<size_t>(v->len))) : std::string();
}

// Whether the user changed the value of the field (a text or number field,
// or an edit box): the value as the editor took it, as a routine put it
// back, or as it stood when the changes were settled, compared after every
// key. A change marks the dialogue as typed in.
struct typed_watch {
    const mask_dialog* d = nullptr;
    std::string before;
    int settled = 0;

    void take(const edit_state& s)
    {
        const bool watched = !s.control || s.d->field.kind == field_kind_edit;
        d = watched && s.d->field.enabled ? s.d : nullptr;
        settled = settles;
        if (d)
            before = watched_text(s);
    }
    void note(edit_state& s)
    {
        if (s.d != d || s.key == key_request_redisplay || settled != settles) {
            take(s);
            return;
        }
        if (before != watched_text(s))
            s.d->typed = s.field_typed = 1;
    }
};

} // namespace

namespace {

// The window system turns control notifications into keys only while the
// field editor runs.
// A mask redisplayed meanwhile (by a routine the editor runs) shows its
// field with the cursor's highlight.
struct editing_flag {
    mask_dialog* d;
    int kept = field_edit_active;
    int kept_own;
    explicit editing_flag(mask_dialog* dialog) : d(dialog), kept_own(dialog->editing)
    {
        field_edit_active = 1;
        d->editing = 1;
    }
    ~editing_flag()
    {
        field_edit_active = kept;
        d->editing = kept_own;
    }
};

} // namespace

int __msk_edit_field(mask_dialog* d, int type)
{
    if (type == dialog_input_create)
        return 1;
    const editing_flag editing(d);
    edit_state s;
    s.d = d;
    s.type = type;
    enter(s);
    msk_edit_show(s);
    d->leave = 0;
    if (!d->field.enabled) {
        msk_edit_finish(s);
        return 0;
    }
    d->exit_key = 0;
    if (d->backward && d->jump_target != 0) {
        // A click's jump back passes the fields after its target.
        if (s.field_number() > d->jump_target) {
            msk_edit_leave_backward(s, false);
            msk_edit_finish(s);
            return 0;
        }
        d->jump_target = 0;
    }
    d->backward = 0;
    d->return_on_control = 0;
    moving_back = 0;
    if (input_end_pending && d->jump_target != 0 && d->jump_target == s.field_number())
        d->jump_target = input_end_pending = 0;  // a click's jump reached its target
    if (input_end_pending) {
        if (msk_edit_leave_forward(s) == edit_step::leave) {
            msk_edit_finish(s);
            return 0;
        }
    }
    typed_watch watch;
    watch.take(s);
    for (;;) {
        msk_edit_store(s);
        __msk_save_dialog(s.d);  // a switch (5009) may have changed the dialogue
        control_command = edit_command = 0;
        const int key = next_key(s);
        if (key == 0) {
            msk_edit_finish(s);
            return editor_no_key;
        }
        s.key = key;
        if (!s.retype)
            s.result = key;
        const edit_step step = handle(s);
        watch.note(s);
        if (step == edit_step::leave) {
            msk_edit_finish(s);
            return s.result;
        }
        msk_edit_show(s);
    }
}

void msk_changes_settled(mask_dialog* d)
{
    d->typed = 0;
    ++settles;
}

int msk_edit_install()
{
    mask_hooks.edit_field = &__msk_edit_field;
    msk_install_window_hooks();
    msk_install_key_hooks();  // nested inputs take their keys from the key wait
    msk_install_editor_window_services();
    return 1;
}

} // namespace wolm
