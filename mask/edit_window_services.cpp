/*
 * Connects the field editor to the window layer and the menu through hook tables, so that those
 * call back without knowing the editor. The install function fills the hooks; later calls arrive
 * with a dialogue or a level number, or use the current level. Each service finds its dialogue or
 * window there and does nothing when it is absent.
 */
#include "mask/edit_window_services.h"

#include <algorithm>

#include "mask/edit_leave.h"
#include "mask/edit_state.h"
#include "mask/field_desc.h"
#include "mask/mask_state.h"
#include "win/caret_place.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/menu_select.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_proc_state.h"

namespace wolm {

int msk_take_key_texts(mask_dialog* d)
{
    if (!d || !d->refs.fkey_texts)
        return 1;
    __fk_set_texts(0, 0, d->refs.fkey_texts);
    __fk_refresh_bar(0);
    return 1;
}

int msk_reload_edited_field(mask_dialog* d)
{
    if (!d || !d->current_desc || !d->tables.var || d->field.kind != field_kind_variable)
        return 1;
    // The current field is held as a tab position, while the variable table is indexed by field
    // number; 0 means no field stands there.
    const int f = msk_edit_field_number(d);
    if (f <= 0)
        return 1;
    // The width and decimals the editor gives the field.
    const int width = std::clamp(d->field.width, 0, edit_value_size - 1);
    // Decimals count only for number fields that are no controls, and are held within the width.
    const bool number = __fld_is_control(d->current_desc) != 1 && d->field.data_type == 'N';
    const int decimals = number ? std::clamp(d->field.decimals, 0, width) : 0;
    __msk_load_edit_buffer(d->current_desc, d->tables.var[f], d->current_value.text, width, decimals);
    return 1;
}

namespace {

void reload_level(int level)
{
    // The level comes from the caller and indexes a fixed table, so it is checked first; a level
    // without a dialogue is caught in the reload itself.
    if (level >= 0 && level < win_level_slots)
        msk_reload_edited_field(levels[level].dialog);
}

// After a menu command: a field edit still running on the current level
// gets its caret back, placed with the field font where it was.
void caret_back()
{
    if (!field_edit_active)
        return;
    const plat::Window w = levels[current_level].window;
    if (w == plat::no_window)
        return;
    __win_caret_create(w);
    __win_level_caret();
}

void clear_exit_flag()
{
    if (mask_dialog* d = levels[current_level].dialog)
        d->exit_key = 0;
}

} // namespace

void msk_install_editor_window_services()
{
    // The lambdas drop the return value, which is 1 on every path.
    mask_hooks.refresh_key_texts = [](mask_dialog* d) { msk_take_key_texts(d); };
    win_dialog_hooks.set_key_texts = [](mask_dialog* d) { msk_take_key_texts(d); };
    win_dialog_hooks.clear_exit_flag = clear_exit_flag;
    win_services.reload_edit_field = reload_level;
    menu_hooks.caret_recreate = caret_back;
}

} // namespace wolm
