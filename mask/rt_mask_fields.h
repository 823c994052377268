#pragma once
// Fields defined while the program runs, and running them as a dialogue.
//
// The caller's protocol (the framework's dialog boxes follow it):
//   1. open a plain window (__win_open with window type 0) and print its texts;
//   2. define every field with __msk_define_field (form 3, entry routine 0,
//      exit routine = the field's action number);
//   3. run them with __msk_run_fields; the set's routine callback receives
//      the action numbers and ends the dialogue by setting the set's
//      nav_request to 1 and current_mask to 0;
//   4. free the set's texts, close the window, read the answer.
// On a plain window above level 0 the fields are collected per level
// (levels[level].runtime_fields) and copied into the dialogue when it builds
// its mask (__msk_install_fields); on level 0 or a mask window they join
// the set's dialogue tables at once.
#include "mask/rt_mask_set.h"
#include "runtime/str_obj.h"

namespace wolm {

// Defines one field of the set from a run-time descriptor (see
// rt_mask_desc.h) in the given form. decimal_char: first character the
// decimal mark; icon: columns 36-37; variable: the field's variable;
// alt_variable: used instead for buttons, radio buttons and check boxes
// added to the dialogue tables directly (may be null). Kind S fields show
// today's date instead of the variable. 0, or an error code (6100-6117,
// 6121 while the set's dialogue runs).
int __msk_define_field(runtime_mask_set& set, const char* decimal_char, const str_obj* descriptor, int form,
                       int icon, str_obj* variable, str_obj* alt_variable, int entry_routine, int exit_routine);

// Runs the fields collected on the current level: takes a registry slot,
// empties mask_switch_hook, calls the set's runner with 9999 and value,
// restores the hook and frees the slot. 0 after the dialogue ended; 6120
// while the set's dialogue runs, 6118 on level 0 or a mask window, 6119
// without collected fields, 6124 when 32 run-time masks already run.
int __msk_run_fields(runtime_mask_set& set, int value);

// Copies the fields collected on the current level into the set's dialogue
// tables (identity tab order) and marks the dialogue as a run-time mask.
// 0, or 6100 when more fields are collected than the dialogue holds.
int __msk_install_fields(runtime_mask_set& set);

// The runner's work: state to mask 9999 at field 1, install the collected
// fields, run a nested dialogue over the set. The install's error code, or
// the dialogue's result.
int msk_runtime_runner(runtime_mask_set& set);

// The builder's work: mask 9999, the other state cleared, the field count
// from the level's collection, the controls of all fields created, the
// context made current. 0.
int msk_runtime_builder(runtime_mask_set& set, mask_dialog* context);

} // namespace wolm
