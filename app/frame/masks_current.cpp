// The current-mask state and the references of the application's dialogues.
#include "app/frame/masks_current.h"

#include "app/frame/events.h"
#include "app/frame/help_texts.h"
#include "app/frame/mask_switch.h"
#include "app/frame/masks_build.h"

namespace qz4 {

// Most names here are references into app_dialog_vars, so a builder that sets a count or roll row
// changes the very variable the dialogue runs over, with no copying back. The labels and build
// flags have storage of their own. app_dialog_refs bundles those variables with the application's
// callbacks and function-key tables.
int& cur_field_total = app_dialog_vars.declared_count;
int& cur_field_capacity = app_dialog_vars.extra;
int cur_label_count = 0;
wolm::str_obj* cur_label_desc[mask_label_slots + 1] = {};
wolm::str_obj* cur_label_text[mask_label_slots + 1] = {};
int mask_in_build = 0;
int mask_build_in_place = 0;
int mask_switching = 0;
int in_sub_mask = 0;
int& master_key_field = app_dialog_vars.master_key_field;
int& master_file = app_dialog_vars.master_file;
int& roll_row = app_dialog_vars.roll_row;
int& roll_last_row = app_dialog_vars.roll_last_row;
int& roll_first_pos = app_dialog_vars.roll_first_pos;
int& roll_last_pos = app_dialog_vars.roll_last_pos;
int& roll_current_row = app_dialog_vars.roll_current_row;
wolm::str_obj*& roll_buffers_address = app_dialog_vars.roll_buffers;

namespace {

// The tables of "no mask": one unused entry each.
wolm::field_desc empty_desc[1];
wolm::str_obj* empty_option[1];
wolm::field_var empty_var[1];
int empty_order[1];
int empty_position[1];

} // namespace

int app_set_empty_tables()
{
    // The entries have static storage, so the table variables point at real, zeroed memory and no
    // longer at the store of an earlier mask. Only entry 0 exists, so the field count must be 0
    // with them.
    cur_mask_tables = wolm::mask_tables{empty_desc, empty_option, empty_var, empty_order, empty_position};
    return 1;
}

wolm::mask_dialog_refs app_dialog_refs()
{
    return {app_dialog_vars, {&app_dispatch, &app_build_mask, &app_help_text, &app_switch_mask_hook,
                              fkey_routine_table, fkey_text_table}};
}

} // namespace qz4
