/*
 * Carries the state of a field shown as a control into the field's variable and lets the field's
 * exit routine react to the control's notifications. The field is found through the tab order, its
 * control on the current window level. The notification handler sets the command variables, then
 * takes the state over, then runs the routine, so the routine works on current values. The
 * navigation request it leaves decides whether the editor stays.
 */
#include "mask/edit_control.h"

#include "mask/call_routine.h"
#include "mask/ctl_state.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "win/win_level.h"

namespace wolm {

namespace {

int field_at(const mask_dialog* d, int pos)
{
    // Positions and field numbers both count from 1, so 0 can stand for no field; a dialogue
    // without a field count has none.
    const int count = d && d->refs.field_count ? *d->refs.field_count : 0;
    if (!d || !d->tables.tab_order || !d->tables.desc || pos < 1 || pos > count)
        return 0;
    const int f = d->tables.tab_order[pos];
    return f >= 1 && f <= count ? f : 0;
}

bool list_kind(char k) { return k == field_kind_combo || k == field_kind_list; }

} // namespace

int msk_control_to_variable(const mask_dialog* d, int pos)
{
    const int f = field_at(d, pos);
    if (f == 0 || !d->tables.var)
        return 0;
    str_obj* var = d->tables.var[f].text;
    const char kind = fld_desc_char(d->tables.desc[f], fd_kind);
    if (list_kind(kind))
        return __fld_sync_list_control(current_level, 0, pos, d->tables.desc, var, d->tables.tab_order);
    if (kind == field_kind_edit && fld_node_of_position(pos, d->tables.desc, d->tables.tab_order)) {
        __fld_sync_edit(current_level, 0, pos, d->tables.desc, var, d->tables.tab_order);
        return 1;
    }
    return 0;
}

int msk_control_focus(const mask_dialog* d, int pos, int state)
{
    const int f = field_at(d, pos);
    if (f == 0)
        return 0;
    const control_node* n = fld_node_of_position(pos, d->tables.desc, d->tables.tab_order);
    if (!n)
        return 0;
    // Node ids are counted from the control code of the level's slot 0, so the difference is the
    // slot.
    const int slot = n->id - key_control_code(current_level, 0);
    __fld_control_state(state, slot, n->kind, current_level);
    return 1;
}

edit_step msk_edit_control_command(edit_state& s)
{
    const int k = s.key;
    const bool list_command = k > key_request_list_event && k <= key_request_list_event + 9;
    if (k != key_request_field_changed && k != key_request_edit_focus && k != key_request_edit_click && !list_command)
        return edit_step::pass;
    mask_dialog* d = s.d;
    const char kind = d->field.kind;
    int& nav = *d->refs.nav_request;
    if (k == key_request_list_closed_up && kind == field_kind_combo && nav != -1)
        return edit_step::leave;
    // A scroll bar passes too: nothing goes into its variable below, but its exit routine still
    // runs.
    if (!list_kind(kind) && kind != field_kind_edit && kind != field_kind_scroll)
        return edit_step::next_key;
    // Key 5103 gives control_command 3; a key that is no list command gives 0.
    control_command = list_command ? k - key_request_list_event : 0;
    edit_command = k == key_request_field_changed ? 1
                   : k == key_request_edit_focus  ? 5
                   : k == key_request_edit_click  ? 6
                                                  : 0;
    const int pos = *d->refs.current_field;
    msk_control_to_variable(d, pos);
    if (d->field.exit_routine != 0) {
        // -1 stands for no move asked: if it is still there afterwards the caret goes back, while
        // a value above 0 leaves the field.
        nav = -1;
        const bool edit = kind == field_kind_edit;
        if (edit)
            __fld_get_caret(pos, d->tables.desc, d->tables.tab_order);
        __fld_remove_kbhook(0);
        __msk_call_routine(s.type, d, d->refs.dispatcher, d->field.exit_routine);
        if (edit && nav == -1)
            __fld_set_caret(pos, d->tables.desc, d->tables.tab_order);
        if (nav > 0)
            return edit_step::leave;
    }
    if (k != key_request_list_closed_up)
        msk_control_focus(d, pos, 1);
    return edit_step::next_key;
}

} // namespace wolm
