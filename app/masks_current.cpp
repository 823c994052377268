// The current-mask state and the references of the application's dialogues.
#include "app/masks_current.h"

#include "app/events.h"
#include "app/help_texts.h"
#include "app/mask_switch.h"
#include "app/masks_build.h"

namespace qz4 {

int cur_field_total = 0;
int cur_field_capacity = 0;
int cur_label_count = 0;
wolm::str_obj* cur_label_desc[mask_label_slots + 1] = {};
wolm::str_obj* cur_label_text[mask_label_slots + 1] = {};
int mask_in_build = 0;
int mask_build_in_place = 0;
int mask_switching = 0;
int in_sub_mask = 0;
int master_key_field = 0;
int master_file = 0;
int roll_row = 0, roll_last_row = 0, roll_first_pos = 0, roll_last_pos = 0, roll_current_row = 0;
wolm::str_obj* roll_buffers_address = nullptr;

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
    cur_mask_tables = wolm::mask_tables{empty_desc, empty_option, empty_var, empty_order, empty_position};
    return 1;
}

wolm::mask_dialog_refs app_dialog_refs()
{
    wolm::mask_dialog_refs r;
    r.tables = cur_mask_tables;
    r.field_count = &cur_field_count;
    r.current_field = &current_field;
    r.dispatcher = &app_dispatch;
    r.field_skip = &field_skip;
    r.nav_request = &nav_request;
    r.current_mask = &current_mask;
    r.builder = &app_build_mask;
    r.master_key_field = &master_key_field;
    r.master_file = &master_file;
    r.cursor_follow = 1;
    r.help_provider = &app_help_text;
    r.fkey_routines = fkey_routine_table;
    // The key bar keeps its texts as plain C texts (fkey_text_table); the
    // engine reads them as string objects, kept in step with that table.
    r.fkey_texts = fkey_text_objects;
    r.roll_buffers = &roll_buffers_address;
    r.roll_row = &roll_row;
    r.roll_last_row = &roll_last_row;
    r.roll_first_pos = &roll_first_pos;
    r.roll_last_pos = &roll_last_pos;
    r.roll_current_row = &roll_current_row;
    r.mask_switch = &app_switch_mask_hook;
    r.table_refs = &cur_mask_tables;
    r.extra = &cur_field_capacity;
    r.declared_count = &cur_field_total;
    return r;
}

} // namespace qz4
