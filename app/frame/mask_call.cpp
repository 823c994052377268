// Running a mask as a sub-mask of the caller's routine.
#include "app/frame/mask_call.h"

#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/mask_switch.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/report_layout_state.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "mask/nested_input.h"
#include "mask/tile_menu.h"
#include "runtime/con_screen.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"
#include "win/keybar_save.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

// Runs a mask either in the current window or nested, as a sub-mask that gives control back to the
// calling routine. The state of a mask lives in globals, so app_call_mask has lent_keys save and
// clear the requested bindings and caller_state copy the globals, sets clean start values, runs
// the dialogue and then puts both back. A scope object does the same when a tile's page switch
// leaves the dialogue without returning. The sub-mask's window is not closed here: callers compare
// wolm::current_level before and after the call and close it themselves.
std::string text_of(const wolm::str_obj* t) { return t && t->data ? std::string(t->data, t->len) : std::string(); }

// The target must not be null; restore tests the label pointers before calling this.
void set_text(wolm::str_obj* t, const std::string& value)
{
    const wolm::pool_frame frame;
    wolm::__str_assign(t, wolm::str_temp_n(value.data(), static_cast<int32_t>(value.size())));
}

// Everything that describes the caller's mask while a sub-mask runs.
struct caller_state {
    wolm::mask_dialog* level0_dialog = nullptr;
    wolm::mask_tables tables;
    // Copies of the texts, not pointers, because a sub-mask may rewrite the shared strings. Slot 0
    // is unused.
    std::string tab_lists[mask_count + 1];
    // Holds roll_row, roll_last_row, roll_first_pos, roll_last_pos and roll_current_row in that
    // order; keep and restore must agree on it.
    int roll[5] = {};
    int master_key_field = 0, master_file = 0;
    int label_count = 0;
    // Both the pointers and the texts behind them are kept: the sub-mask can point a slot
    // elsewhere or overwrite the string it points to.
    wolm::str_obj* label_desc[mask_label_slots + 1] = {};
    wolm::str_obj* label_text[mask_label_slots + 1] = {};
    std::string label_desc_text[mask_label_slots + 1];
    std::string label_text_text[mask_label_slots + 1];
    int field_count = 0, field_total = 0;
    int mask = 0, field = 0, nav = 0, skip = 0, sub_mask = 0;
    int record_read = 0, control_command = 0, edit_command = 0;
    int dialog_style = 0, title_shown = 0;
    report_layout_state layouts;  // a sub-mask may print a layout itself
    // The mask number the masks show in their corner field: the sub-mask
    // shows its own while it runs.
    std::string number_text;
    double number = 0;

    // Must run before app_call_mask sets the sub-mask's start values, or those would be saved as
    // the caller's. A new global that describes the current mask needs a line here and one in
    // restore.
    void keep()
    {
        level0_dialog = wolm::levels[0].dialog;
        tables = cur_mask_tables;
        for (int i = 1; i <= mask_count; ++i)
            tab_lists[i] = text_of(&tab_order_list[i]);
        roll[0] = roll_row;
        roll[1] = roll_last_row;
        roll[2] = roll_first_pos;
        roll[3] = roll_last_pos;
        roll[4] = roll_current_row;
        // The qz4:: prefix reaches the global; the bare name is the member.
        master_key_field = qz4::master_key_field;
        master_file = qz4::master_file;
        label_count = cur_label_count;
        // The count is kept in full, but at most mask_label_slots entries are copied, which keeps
        // the index inside the arrays.
        for (int i = 1; i <= label_count && i <= mask_label_slots; ++i) {
            label_desc[i] = cur_label_desc[i];
            label_text[i] = cur_label_text[i];
            label_desc_text[i] = text_of(label_desc[i]);
            label_text_text[i] = text_of(label_text[i]);
        }
        field_count = cur_field_count;
        field_total = cur_field_total;
        mask = current_mask;
        field = current_field;
        nav = nav_request;
        skip = field_skip;
        sub_mask = in_sub_mask;
        record_read = wolm::redisplay_after_routine;
        control_command = wolm::control_command;
        edit_command = wolm::edit_command;
        dialog_style = wolm::mask_dialog_style;
        title_shown = wolm::con_title_shown;
        layouts = layout_state;
        number_text = text_of(&H_MASKE_s);
        number = mask_number_value;
    }

    void restore() const
    {
        wolm::levels[0].dialog = level0_dialog;
        cur_mask_tables = tables;
        for (int i = 1; i <= mask_count; ++i)
            set_text(&tab_order_list[i], tab_lists[i]);
        roll_row = roll[0];
        roll_last_row = roll[1];
        roll_first_pos = roll[2];
        roll_last_pos = roll[3];
        roll_current_row = roll[4];
        qz4::master_key_field = master_key_field;
        qz4::master_file = master_file;
        cur_label_count = label_count;
        for (int i = 1; i <= label_count && i <= mask_label_slots; ++i) {
            // The pointers go back first, so that the texts are written into the caller's own
            // strings.
            cur_label_desc[i] = label_desc[i];
            cur_label_text[i] = label_text[i];
            // The sub-mask may have been built from the same index.
            if (label_desc[i])
                set_text(label_desc[i], label_desc_text[i]);
            if (label_text[i])
                set_text(label_text[i], label_text_text[i]);
        }
        cur_field_count = field_count;
        cur_field_total = field_total;
        current_mask = mask;
        current_field = field;
        nav_request = nav;
        field_skip = skip;
        in_sub_mask = sub_mask;
        wolm::redisplay_after_routine = record_read;
        wolm::control_command = control_command;
        wolm::edit_command = edit_command;
        wolm::mask_dialog_style = dialog_style;
        wolm::con_title_shown = title_shown;
        layout_state = layouts;
        set_text(&H_MASKE_s, number_text);
        mask_number_value = number;
    }
};

// The key bindings a sub-mask starts without.
struct lent_keys {
    std::string keys, events;
    bool keys_kept = false, events_kept = false;

    // key_lists 1 lends the keys, 2 the events, 3 both; with another value, such as the 0 the
    // calendar's caller passes, the sub-mask starts with the caller's bindings still active. Each
    // list is saved before it is cleared.
    void take(int key_lists)
    {
        if (key_lists == 1 || key_lists == 3) {
            keys = text_of(wolm::__fk_save_bar(fkey_routine_table, fkey_text_table, 0));
            keys_kept = true;
            for (int k = 1; k < wolm::fk_key_count; ++k)
                app_clear_key(k);
        }
        if (key_lists == 2 || key_lists == 3) {
            events = text_of(wolm::__fk_save_bar(fkey_routine_table, fkey_text_table, 1));
            events_kept = true;
            wolm::event_clear_all();
            for (int slot = 1; slot <= 24; ++slot)
                wolm::__fk_set_key_text(slot, "");
        }
        // The saved lists are already copied into std::string, so they do not depend on the pool.
        wolm::__str_pool_reset();
    }

    // The flags decide, not the length of the text, so a list that was saved as empty is restored
    // too.
    void give_back() const
    {
        const wolm::pool_frame frame;
        if (keys_kept)
            wolm::__fk_restore_bar(fkey_routine_table, fkey_text_table,
                                   wolm::str_temp_n(keys.data(), static_cast<int32_t>(keys.size())), 0);
        if (events_kept)
            wolm::__fk_restore_bar(fkey_routine_table, fkey_text_table,
                                   wolm::str_temp_n(events.data(), static_cast<int32_t>(events.size())), 1);
    }
};

} // namespace

// Mode 0 shows the mask at the current window level and saves nothing; any other mode runs it
// nested. The result is 1 in both cases, so it does not tell whether a mask opened.
int app_call_mask(int index, int32_t, const void* page, int mode, int user_value, int key_lists)
{
    if (mode == 0) {
        mask_build_in_place = 1;
        // A level that already has a dialogue switches it to the new mask; otherwise an input
        // dialogue is created there.
        if (wolm::levels[wolm::current_level].dialog) {
            current_mask = index;
            app_switch_mask();
        } else {
            wolm::__msk_input_create(index, user_value, app_dialog_refs());
        }
        mask_build_in_place = 0;
        return 1;
    }
    lent_keys lent;
    lent.take(key_lists);
    caller_state kept;
    kept.keep();
    // A tile control's page switch leaves the dialogue without returning:
    // the caller's state comes back then too, as after a normal end.
    struct switch_scope {
        const caller_state& kept;
        const lent_keys& lent;
        bool returned = false;
        // Runs on every way out of the function. The returned flag prevents a second restore after
        // a normal end, and an exit without a pending tile switch leaves the globals as they are.
        ~switch_scope()
        {
            if (!returned && wolm::tile_switch_pending == 1) {
                kept.restore();
                lent.give_back();
            }
        }
    } scope{kept, lent};
    mask_build_in_place = page ? 1 : 0;
    // From here the globals describe the sub-mask: no fields counted yet, the cursor on field 1,
    // no navigation pending. in_sub_mask makes routines such as m100_take_date leave the mask
    // instead of ending the application.
    nav_request = 0;
    current_mask = index;
    current_field = 1;
    cur_field_count = 0;
    cur_field_total = 0;
    field_skip = 0;
    in_sub_mask = 1;
    wolm::__msk_run_dialog(wolm::dialog_nested, app_dialog_refs());
    scope.returned = true;
    kept.restore();
    lent.give_back();
    return 1;
}

} // namespace qz4
