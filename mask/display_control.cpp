/*
 * Passes the text of a field's variable to the ctl_state routine that updates its kind of control.
 * msk_show_control goes from tab position to field number to descriptor, and answers 0 as soon as
 * one of these steps gives no control.
 */
#include "mask/display_control.h"

#include "mask/ctl_state.h"
#include "mask/edit_answer.h"

namespace wolm {

int msk_show_control(const mask_dialog& dlg, int pos)
{
    const int count = dlg.refs.field_count ? *dlg.refs.field_count : 0;
    if (!dlg.tables.desc || !dlg.tables.tab_order || pos < 1 || pos > count)
        return 0;
    const int f = dlg.tables.tab_order[pos];
    if (f < 1 || f > count || !__fld_is_control(&dlg.tables.desc[f]))
        return 0;
    const field_desc* desc = dlg.tables.desc;
    const int* order = dlg.tables.tab_order;
    str_obj* var = dlg.tables.var ? dlg.tables.var[f].text : nullptr;
    // A missing variable or one without data becomes an empty text, so the routines taking text
    // get no null pointer; list and edit controls receive var itself, which may be null.
    const char* text = var && var->data ? var->data : "";
    const char first = var && var->len > 0 ? text[0] : '\0';
    switch (fld_desc_char(desc[f], fd_kind)) {
    case field_kind_combo:
    case field_kind_list:
        __fld_sync_list_control(current_level, 1, pos, desc, var, order);
        break;
    case field_kind_edit:
        __fld_sync_edit(current_level, 1, pos, desc, var, order);
        break;
    case field_kind_scroll:
        __fld_set_scrollbar(pos, desc, text, order);
        break;
    case field_kind_styled_text:
        __fld_set_static_text(pos, desc, text, order);
        break;
    case field_kind_button:
    case field_kind_default_button:
        __fld_set_button_caption(pos, text, desc, order);
        break;
    case field_kind_check:
        __fld_set_check(0, current_level, first == check_char ? 1 : 0, pos, desc, order, 0);
        break;
    case field_kind_radio:
        // The test for an empty variable comes first, so a field without a value leaves the button
        // unchecked whatever its descriptor holds.
        __fld_set_check(0, current_level, first != '\0' && first == fld_desc_char(desc[f], fd_allowed1) ? 1 : 0,
                        pos, desc, order, 0);
        break;
    default:
        return 0;
    }
    return 1;
}

} // namespace wolm
