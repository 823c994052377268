// Routine calls of the walk: publication, protection of special levels and
// catching up with window-level changes.
#include "mask/call_routine.h"

#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "mask/queue_refresh.h"
#include "plat/window.h"
#include "runtime/field_digits.h"
#include "runtime/key_wait.h"
#include "runtime/num_convert.h"
#include "runtime/num_text.h"
#include "win/win_activate.h"
#include "win/win_level.h"

namespace wolm {

namespace {

bool installed_anywhere(const mask_dialog* d)
{
    const int top = deferred_level ? deferred_level : current_level;
    for (int l = 0; l <= top && l < win_level_slots; ++l)
        if (levels[l].dialog == d)
            return true;
    return false;
}

int next_key() { return mask_hooks.read_key ? mask_hooks.read_key() : __key_get(); }

// A combo or list box in the field being walked shows its variable's value
// again (the routine may have changed it while another level was current).
void sync_list_of_current_field(const mask_dialog* d)
{
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    const int pos = d->edit_position;
    if (!d->tables.desc || !d->tables.tab_order || !d->tables.var || pos < 1 || pos > count)
        return;
    const int f = d->tables.tab_order[pos];
    if (f < 1 || f > count)
        return;
    const char kind = fld_desc_char(d->tables.desc[f], fd_kind);
    if (kind == field_kind_combo || kind == field_kind_list)
        __fld_sync_list_control(current_level, 1, pos, d->tables.desc, d->tables.var[f].text, d->tables.tab_order);
}

} // namespace

void msk_publish_field(const mask_dialog* d)
{
    if (!d->current_desc)
        return;
    const pool_frame frame;
    const field_info& f = d->field;
    if (d->current_value.number && !d->current_value.text) {
        field_value = *d->current_value.number;
        __str_assign(&field_text, __num_str(0, field_value));
        return;
    }
    const str_obj* v = d->current_value.text;
    if (!v || !v->data)
        return;
    if (f.data_type == 'N' || f.data_type == 'D') {
        field_value = __num_field_to_double(v->data, f.data_type == 'D' ? 0 : f.decimals);
        __str_assign(&field_text, __num_str(0, field_value));
    } else {
        __str_assign(&field_text, v);
        field_value = __num_val(v->data);
    }
}

int __msk_call_routine(int type, mask_dialog* d, routine_dispatch_fn dispatcher, int routine)
{
    if (!d || !dispatcher)
        return 1;
    // A list window or parked input below must not take input meanwhile.
    int protect = current_level;
    if (protect > 0 && levels[protect].anchor_mode == 1)
        --protect;
    // The protected window is enabled again however the routine ends (a
    // page switch or a menu command may leave it without returning).
    struct protection {
        plat::Window focus = plat::focus_window();
        plat::Window disabled = plat::no_window;
        ~protection()
        {
            if (disabled != plat::no_window && plat::window_exists(disabled)) {
                plat::enable_window(disabled, true);
                if (focus != plat::no_window && plat::window_exists(focus))
                    plat::set_focus(focus);
            }
        }
    };
    const int level = d->level;
    {
        protection p;
        if (protect > 0 && levels[protect].input_mode != 0) {
            const plat::Window w = levels[protect].window;
            if (w != plat::no_window && plat::is_enabled(w)) {
                plat::enable_window(w, false);
                p.disabled = w;
            }
        }
        msk_publish_field(d);
        __msk_save_dialog(d);
        const int awaiting = awaiting_input;
        awaiting_input = 0;
        dispatcher(routine);
        awaiting_input = awaiting;
    }
    if (!installed_anywhere(d) && type == dialog_input_reentry)
        return 1;
    __msk_queue_refresh();
    if (type == dialog_input_reentry || current_level == level)
        return 1;
    while (current_level != d->level) {
        const int key = next_key();
        d->pending_key = key;
        if (key == 0)
            break;  // no key can come (a scripted queue ran dry)
    }
    sync_list_of_current_field(d);
    __win_load_mask_vars(d);
    __msk_save_dialog(d);
    return 1;
}

} // namespace wolm
