// The field walk of a mask dialogue.
//
// The walk is one sequential protocol with a few re-entry points, written as
// a small state machine: each step function does one numbered stage of the
// walk and names the stage that follows.
//   loop_a   the mask is built: a mask without fields runs its field-less
//            routine; otherwise the field loop starts
//   field    enter the field at the current position (entry routine, skip)
//   edit     the field editor takes keys; exit routine; the move it asked for
//   move     act on the move: another mask, another position, the next mask
//   end      the dialogue ends
#include "mask/field_walk.h"

#include <cstring>

#include "mask/call_routine.h"
#include "mask/ctl_state.h"
#include "mask/date_refusal.h"
#include "mask/edit_control.h"
#include "mask/edit_date.h"
#include "mask/edit_font.h"
#include "mask/field_hint.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/pump.h"
#include "runtime/con_screen.h"
#include "runtime/field_digits.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"
#include "runtime/str_var.h"
#include "win/keybar_refresh.h"
#include "win/win_level.h"

namespace wolm {

namespace {

enum class stage { loop_a, field, edit, after_edit, move, end, return_now };

class walk {
public:
    explicit walk(mask_dialog* d) : d_(d), type_(d->type) {}

    int run()
    {
        stage s = start();
        while (s != stage::end && s != stage::return_now) {
            switch (s) {
            case stage::loop_a: s = loop_a(); break;
            case stage::field: s = enter_field(); break;
            case stage::edit: s = edit(); break;
            case stage::after_edit: s = after_edit(); break;
            case stage::move: s = move(); break;
            default: s = stage::end; break;
            }
        }
        if (s == stage::return_now)
            return result_;
        msk_text_font();
        awaiting_input = 0;
        return type_ == dialog_input_reentry ? walk_input_ended : result_;
    }

private:
    mask_dialog* d_;
    int type_;
    int result_ = 0;
    bool requested_ = false;  // a routine asked for a field with nav_request 1
    int passed_ = 0;          // fields passed over since a field was last edited
    int click_at_ = 0;        // the position a press sent the walk to

    int& nav() { return *d_->refs.nav_request; }
    int& pos() { return *d_->refs.current_field; }
    int& skip() { return *d_->refs.field_skip; }
    int& mask() { return *d_->refs.current_mask; }
    int count() const { return *d_->refs.field_count; }

    int field_at(int p) const
    {
        if (p < 1 || p > count() || !d_->tables.tab_order)
            return 0;
        const int f = d_->tables.tab_order[p];
        return f >= 1 && f <= count() ? f : 0;
    }
    void to_position_of_requested_field()
    {
        const int f = pos();
        if (f >= 1 && f <= count() && d_->tables.tab_position)
            pos() = d_->tables.tab_position[f];
    }
    void call(int routine) { __msk_call_routine(type_, d_, d_->refs.dispatcher, routine); }
    // The key bar shows the keys of the field entered: its editing and
    // look-up icons, the dialogue's own texts in key mode (also where a list
    // had the bar in its slot texts, as for a cell of a list typed into).
    void take_field_icons(const field_desc& desc)
    {
        if (!d_->refs.fkey_texts)
            return;
        const int master = d_->refs.master_key_field ? *d_->refs.master_key_field : 0;
        const int roll = d_->refs.roll_row ? *d_->refs.roll_row : 0;
        __fk_set_field_icons(master, roll, d_->refs.fkey_texts, desc.text, __fld_is_control(&desc) != 0);
    }
    void refresh_keys()
    {
        if (mask_hooks.refresh_key_texts)
            mask_hooks.refresh_key_texts(d_);
    }
    void redisplay_if_flagged()
    {
        if (redisplay_after_routine && d_->mask_index == mask() && mask_hooks.redisplay)
            mask_hooks.redisplay(d_);
    }
    void clear_moves()
    {
        d_->backward = 0;
        moving_back = 0;
        d_->return_on_control = 0;
    }
    int build(int index)
    {
        dialog_awaiting_install = d_;
        passed_ = 0;
        d_->typed = 0;
        const int r = d_->refs.builder ? d_->refs.builder(index, d_) : -1;
        if (dialog_awaiting_install == d_) {
            dialog_awaiting_install = nullptr;
            __msk_install_dialog(d_);
        }
        return r;
    }

    stage start();
    stage loop_a();
    stage enter_field();
    stage pass_over(int field, bool by_routine);
    void prepare(int field);
    void copy_to_edit_buffer();
    stage edit();
    stage after_edit();
    void find_roll_positions();
    void take_control_focus();
    stage forward_step();
    stage move();
};

// Builds the mask of current_mask (a re-entry goes straight to its editor).
stage walk::start()
{
    if (type_ == dialog_input_reentry) {
        refresh_keys();
        awaiting_input = 1;
        return stage::edit;
    }
    d_->edit_buffer[0] = '\0';
    if (mask() == 0)
        mask() = 1;
    d_->mask_index = mask();
    const int nav_before = nav();
    d_->exit_key = d_->backward = d_->return_on_control = d_->leave = 0;
    input_end_pending = 0;
    moving_back = 0;
    nav() = 0;
    if (d_->refs.roll_current_row)
        *d_->refs.roll_current_row = -1;
    build(d_->mask_index);
    if (nav() > 0) {
        requested_ = true;
        return stage::move;
    }
    // A move request, or the -1 of an outer dialogue whose routine started
    // this one: current_field names a field, not a position.
    if (nav_before != 0)
        to_position_of_requested_field();
    return stage::loop_a;
}

stage walk::loop_a()
{
    while (count() == 0) {
        nav() = 0;
        call(fieldless_routine);
        refresh_keys();
        if (nav() <= 0)
            return stage::end;
        if (d_->mask_index != mask()) {
            requested_ = true;
            return stage::move;
        }
    }
    if (d_->level == current_level)
        __con_locate(1, 1, con_cursor_type);
    find_roll_positions();
    return stage::field;
}

stage walk::enter_field()
{
    awaiting_input = 0;
    if (pos() > count() || d_->exit_key)
        return stage::end;
    nav() = 0;
    skip() = 0;
    if (pos() < 1)
        pos() = 1;
    const int f = field_at(pos());
    if (f == 0)
        return pass_over(0, false);
    const field_desc& desc = d_->tables.desc[f];
    field_info info;
    fld_desc_read(desc, info);
    if (__fld_is_control(&desc) && (info.kind == field_kind_styled_text || !info.enabled))
        return pass_over(f, false);
    prepare(f);
    take_field_icons(desc);
    if (input_end_pending && d_->input_end_start >= pos())
        input_end_pending = 0;
    __msk_save_dialog(d_);
    if (d_->field.entry_routine != 0 && !d_->leave) {
        const int keep_input_end = input_end_pending;
        const int level = current_level;
        redisplay_after_routine = 0;
        call(d_->field.entry_routine);
        if (type_ == dialog_input_reentry && current_level != level) {
            result_ = 1;
            return stage::return_now;
        }
        input_end_pending = keep_input_end;
        refresh_keys();
        redisplay_if_flagged();
        if (nav() > 0) {
            clear_moves();
            if (input_end_pending)
                d_->input_end_start = pos();
            else
                d_->jump_target = 0;
            requested_ = true;
            return stage::move;
        }
    }
    if (skip() != 1) {
        if (d_->field.kind == field_kind_variable)
            copy_to_edit_buffer();  // the entry routine may have changed the value
        return stage::edit;
    }
    return pass_over(f, true);
}

// The field at the position is passed over in the direction of travel. A
// field that cannot be entered (no field, a styled text, a disabled control)
// is followed by the wrap like an edited one; a field its entry routine
// skipped is not, so a skipped last field leaves the mask. A mask whose
// every position is passed over does not wrap either: that would loop.
stage walk::pass_over(int field, bool by_routine)
{
    if (field != 0 && field == d_->jump_target) {
        d_->jump_target = 0;
        input_end_pending = 0;
    }
    if (d_->backward) {
        if (pos() <= 1) {
            pos() = 1;
            d_->backward = 0;
            moving_back = 0;
        } else {
            --pos();
        }
        return stage::field;
    }
    ++pos();
    if (++passed_ >= count() && !by_routine)
        return stage::end;  // a whole round and no field takes keys
    if (!by_routine && (field_at(pos()) == 0 || pos() > count()) && d_->mask_index == mask() &&
        mask_options.opt_wrap == 1)
        pos() = 1;
    return stage::move;
}

void walk::prepare(int f)
{
    const field_desc& desc = d_->tables.desc[f];
    fld_desc_read(desc, d_->field);
    d_->current_desc = &desc;
    d_->current_value = d_->tables.var ? d_->tables.var[f] : field_var{};
    field_info& info = d_->field;
    if (__fld_is_control(&desc)) {
        if ((info.kind == field_kind_check || info.kind == field_kind_radio) && d_->current_value.text)
            __str_set_length(d_->current_value.text, 1);
        return;
    }
    const str_obj* option = d_->tables.option ? d_->tables.option[f] : nullptr;
    if (info.data_type == 'A' && option && option->data) {
        const double n = __num_val(option->data);
        if (n > 0)
            info.width = static_cast<int>(n);
    }
    if (info.kind == field_kind_variable)
        copy_to_edit_buffer();
}

// A kind-H field is edited through a copy: its text padded to the width, or
// its number as field digits; the value reference then names the copy.
void walk::copy_to_edit_buffer()
{
    const int f = field_at(pos());
    if (f == 0 || !d_->tables.var)
        return;
    const field_var source = d_->tables.var[f];
    const field_info& info = d_->field;
    const int limit = edit_buffer_size - 1;
    char* buffer = d_->edit_buffer;
    if (source.number && !source.text) {
        const int width = info.width < limit ? info.width : limit;
        if (!num_field_digits_lowest(*source.number, buffer, width, info.decimals) && width == 0)
            buffer[0] = '\0';
        msk_blank_empty_date(info.data_type, *source.number, buffer, width);
    } else {
        const char* text = source.text && source.text->data ? source.text->data : "";
        const int len = source.text ? source.text->len : 0;
        int width = type_ == dialog_input_line ? (len < limit ? len : limit) : info.width;
        if (width > limit)
            width = limit;
        if (width < 0)
            width = 0;
        const int copied = len < width ? len : width;
        std::memcpy(buffer, text, copied);
        std::memset(buffer + copied, ' ', width - copied);
        buffer[width] = '\0';
    }
    d_->edit_text.data = buffer;
    d_->edit_text.len = static_cast<int32_t>(std::strlen(buffer));
    d_->edit_text.capacity = limit;
    d_->current_value = field_var{&d_->edit_text, nullptr};
}

stage walk::edit()
{
    awaiting_input = 1;
    msk_show_field_hint(*d_, pos());
    __msk_field_font(d_->current_desc);
    if (__fld_is_control(d_->current_desc) && !input_end_pending && d_->jump_target == 0) {
        msk_control_focus(d_, pos(), 1);
        if (d_->field.kind == field_kind_edit)
            __fld_select_all(current_level, pos(), d_->tables.desc, d_->tables.tab_order);
    }
    if (d_->refs.cursor_follow == 1 && d_->field.enabled) {
        int fg = 0, bg = 0;
        __msk_field_style(d_->current_desc, fg, bg);
    }
    nav() = -1;
    redisplay_after_routine = 0;
    d_->edit_position = pos();
    d_->goto_position = 0;
    if (pos() != click_at_ && d_->jump_target == 0)
        d_->click_offset = 0;  // a routine sent the walk elsewhere
    click_at_ = 0;
    // A disabled entry field is only shown: it counts as passed over.
    const bool takes_keys = d_->field.enabled || __fld_is_control(d_->current_desc);
    passed_ = takes_keys ? 0 : passed_ + 1;
    if (mask_hooks.edit_field) {
        result_ = mask_hooks.edit_field(d_, type_);
        if (dialog_switched) {
            // The editor went on in the dialogue of another window level;
            // the walk goes on with that dialogue's mask.
            d_ = dialog_switched;
            dialog_switched = nullptr;
        }
    } else {
        d_->exit_key = 1;  // nobody can take keys: end rather than walk for ever
        result_ = 0;
    }
    d_->last_result = result_;
    if (type_ == dialog_input_create) {
        result_ = 1;
        return stage::return_now;
    }
    if (type_ == dialog_input_reentry && result_ == editor_no_key && !d_->exit_key) {
        result_ = 1;
        return stage::return_now;
    }
    return stage::after_edit;
}

// A mask with a roll area (a repeated row of fields): the first and last tab
// position on that row, which then shows its first row.
void walk::find_roll_positions()
{
    const mask_dialog_refs& r = d_->refs;
    if (!r.roll_row || *r.roll_row == 0 || !d_->tables.desc)
        return;
    int first = 0, last = 0;
    for (int p = 1; p <= count(); ++p) {
        const int f = field_at(p);
        if (f == 0 || fld_desc_num(d_->tables.desc[f], fd_row, 2) != *r.roll_row)
            continue;
        if (first == 0)
            first = p;
        last = p;
    }
    if (r.roll_first_pos)
        *r.roll_first_pos = first;
    if (r.roll_last_pos)
        *r.roll_last_pos = last;
    if (r.roll_current_row)
        *r.roll_current_row = *r.roll_row;
}

// The control of the field just left loses the dialogue's focus state (a
// combo box the walk goes on to, and an edit field, keep the keyboard focus
// until the next field takes it). A button left because another field was
// clicked loses it too: only the field the cursor goes to shows it.
void walk::take_control_focus()
{
    if (d_->mask_index != mask() || !__fld_is_control(d_->current_desc))
        return;
    const char kind = d_->field.kind;
    const bool activated = is_button_class(kind);
    const bool list_or_edit = is_input_control(kind);
    if (!activated && !list_or_edit && kind != field_kind_scroll)
        return;
    const int next = field_at(pos());
    const bool to_combo = next != 0 && fld_desc_char(d_->tables.desc[next], fd_kind) == field_kind_combo;
    msk_control_focus(d_, d_->edit_position, to_combo || kind == field_kind_edit ? 4 : 0);
    plat::pump(false);
    if (list_or_edit)
        plat::pump(false);
}

stage walk::after_edit()
{
    // The text field left is shown as an ordinary field again: without the
    // current field's highlight and without its mark. It is the position the
    // editor was given: a routine run by a key or a button in the editor may
    // already have sent the walk on to another field.
    if (d_->mask_index == mask() && d_->current_desc != nullptr && !__fld_is_control(d_->current_desc) &&
        mask_hooks.redisplay_position)
        mask_hooks.redisplay_position(d_, d_->edit_position);
    const int keep_control = control_command, keep_edit = edit_command;
    take_control_focus();
    redisplay_if_flagged();
    control_command = keep_control;
    edit_command = keep_edit;

    const char kind = d_->field.kind;
    const bool exit_allowed = d_->field.exit_routine != 0 && d_->field.enabled && kind != field_kind_check &&
                              kind != field_kind_radio;
    if (nav() < 1 && exit_allowed && mask_options.opt_exit_forward_only == 0) {
        const int keep_nav = nav(), keep_pos = pos();
        nav() = -1;
        call(d_->field.exit_routine);
        refresh_keys();
        if (nav() > 0) {
            clear_moves();
            requested_ = true;
            return stage::move;
        }
        nav() = keep_nav;
        pos() = keep_pos;
    }
    // A mask left with typed changes asks first, whatever the field holds:
    // changes stored or let go leave it as it is, a date left half typed
    // included; otherwise a date that is none keeps the cursor in its field.
    bool changes_settled = false;
    if (d_->exit_key && mask_hooks.may_leave) {
        const bool had_typed = d_->typed != 0;
        if (!mask_hooks.may_leave(d_)) {
            d_->exit_key = 0;
            input_end_pending = 0;
            d_->jump_target = 0;
            if (nav() > 0) {
                clear_moves();
                requested_ = true;
                return stage::move;
            }
            return stage::edit;
        }
        changes_settled = had_typed && d_->typed == 0;
    }
    if (nav() < 1 && !changes_settled && msk_date_refused(d_)) {
        input_end_pending = 0;
        d_->jump_target = 0;
        return stage::edit;
    }
    if (input_end_pending)
        d_->input_end_start = pos();
    if (d_->exit_key) {
        const bool back_to_mask_1 =
            type_ == dialog_main && d_->mask_index != 1 && d_->mask_index != runtime_mask_number;
        mask() = back_to_mask_1 ? 1 : 0;
        d_->exit_key = 0;
        pos() = 1;
        requested_ = false;
        return stage::move;
    }
    if (!d_->backward) {
        // A routine of a key that asked for another field leaves this one
        // without its exit routine, as in the other mode.
        if (mask_options.opt_exit_forward_only == 1 && nav() < 1 && exit_allowed &&
            (d_->return_on_control || !is_button_class(kind))) {
            call(d_->field.exit_routine);
            if (nav() > 0) {
                requested_ = true;
                return stage::move;
            }
        }
        return forward_step();
    }
    if (d_->goto_position > 0 && nav() < 1)
        pos() = click_at_ = d_->goto_position;  // a press on an earlier field
    else
        --pos();
    d_->goto_position = 0;
    if (pos() < 1) {
        pos() = 1;
        d_->backward = 0;
        moving_back = 0;
        if (type_ == dialog_main || type_ == dialog_nested)
            msg_beep();
    }
    if (nav() >= 1) {
        clear_moves();
        requested_ = true;
    }
    return stage::move;
}

stage walk::forward_step()
{
    if (nav() >= 1) {
        clear_moves();
        requested_ = true;
        return stage::move;
    }
    if (passed_ >= count() && d_->mask_index == mask())
        return stage::end;  // a whole round of disabled fields: nothing can be entered
    if (d_->goto_position > 0) {
        // A press on a later (or, through the checks of a forward leave, an
        // earlier) field: the walk goes there next.
        pos() = click_at_ = d_->goto_position;
        d_->goto_position = 0;
        return stage::move;
    }
    ++pos();
    if ((field_at(pos()) == 0 || pos() > count()) && d_->mask_index == mask() && mask_options.opt_wrap == 1)
        pos() = 1;
    return stage::move;
}

// Acting on the move: another mask, a position, or (a main dialogue past its
// last field) the next mask index.
stage walk::move()
{
    for (;;) {
        if (type_ != dialog_main && type_ != dialog_nested && type_ != dialog_input_create &&
            type_ != dialog_input_reentry)
            return stage::end;
        const bool valid = pos() >= 1 && pos() <= count() && field_at(pos()) != 0;
        if (mask() != d_->mask_index || (d_->dialog_style && current_level == 0)) {
            if (mask() == 0)
                return stage::end;
            requested_ = requested_ || nav() > 0;
            d_->mask_index = mask();
            nav() = 0;
            input_end_pending = 0;
            d_->jump_target = 0;
            if (d_->refs.roll_current_row)
                *d_->refs.roll_current_row = -1;
            levels[current_level].dialog = nullptr;
            build(d_->mask_index);
            __msk_install_dialog(d_);
        } else if (valid || type_ != dialog_main) {
            if ((requested_ || nav() > 0))
                to_position_of_requested_field();
            requested_ = false;
            if (pos() >= 1 && pos() <= count() && field_at(pos()) == 0)
                pos() = 1;
            const int f = field_at(pos());
            if (f == 0 || fld_desc_char(d_->tables.desc[f], fd_kind) != field_kind_button)
                __msk_default_button(d_->tables.desc, d_->tables.tab_order, count());
            if (type_ == dialog_input_reentry)
                type_ = d_->type = dialog_nested;
            return stage::field;
        } else {
            pos() = 1;
            nav() = 0;
            requested_ = false;
            d_->mask_index += 1;
            mask() = d_->mask_index;
            if (build(d_->mask_index) == -1) {
                d_->mask_index = 1;
                mask() = 1;
                build(1);
            }
        }
        if (nav() < 1) {
            if (requested_)
                to_position_of_requested_field();
            requested_ = false;
            return stage::loop_a;
        }
        requested_ = true;
    }
}

} // namespace

int __msk_dialogue(mask_dialog* d) { return walk(d).run(); }

int __msk_default_button(const field_desc* desc, const int* tab_order, int count)
{
    if (!desc || !tab_order || !mask_hooks.mark_default_button)
        return 1;
    for (int p = 1; p <= count; ++p) {
        const int f = tab_order[p];
        if (f < 1 || f > count)
            continue;
        if (fld_desc_char(desc[f], fd_kind) == field_kind_default_button &&
            fld_desc_char(desc[f], fd_enabled) == 'J') {
            mask_hooks.mark_default_button(f);
            break;
        }
    }
    return 1;
}

} // namespace wolm
