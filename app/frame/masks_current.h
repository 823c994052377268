#pragma once
// The state of the current mask that the builders, the mask switch and the
// sub-mask call share with the mask engine. current_mask, current_field,
// nav_request, field_skip, cur_field_count and the five table variables
// (cur_mask_tables) live with the routine dispatcher (app/dispatch/app_dispatch.h).
#include "app/dispatch/app_dispatch.h"
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace qz4 {

// Room for the labels of one mask (the largest has 16).
constexpr int mask_label_slots = 24;
// Spare descriptor slots for fields added at run time.
constexpr int runtime_field_spare = 2;

extern int& cur_field_total;     // declared fields plus fields added at run time
extern int& cur_field_capacity;  // table entries the current mask has room for
extern int cur_label_count;
// The current mask's labels, 1-based: descriptor and text of label i.
extern wolm::str_obj* cur_label_desc[mask_label_slots + 1];
extern wolm::str_obj* cur_label_text[mask_label_slots + 1];

extern int mask_in_build;        // the index being built, 0 otherwise
extern int mask_build_in_place;  // build into the current level (tile page, mask switch)
extern int mask_switching;       // 1 while app_switch_mask rebuilds
extern int in_sub_mask;          // 1 while a sub-mask runs (app_call_mask)
extern int& master_key_field;     // always 0
extern int& master_file;          // always 0
// The roll area (no mask of the application has one: the row stays 0).
extern int &roll_row, &roll_last_row, &roll_first_pos, &roll_last_pos, &roll_current_row;
extern wolm::str_obj*& roll_buffers_address;

// The references a mask dialogue of the application runs over: the
// dispatcher, the builder, the mask switch, the function-key tables and
// app_dialog_vars. Taken afresh for every dialogue, with the current values
// of the five table variables.
wolm::mask_dialog_refs app_dialog_refs();

// Points the five table variables at a set of empty tables that belongs to
// no mask (the state before the first build). 1.
int app_set_empty_tables();

} // namespace qz4
