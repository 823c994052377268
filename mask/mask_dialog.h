#pragma once
// The context of one mask dialogue, `mask_dialog`: everything a running
// dialogue knows. The caller hands over references, never data: its routine
// dispatcher, its mask builder, its help texts, its mask switch, its
// function-key tables and the addresses of its navigation and table
// variables. The context is registered for the window level of its mask
// (levels[level].dialog), where the window stack finds it.
//
// Ownership: the engine allocates a context (__msk_run_dialog,
// __msk_input_create) and frees it with __msk_free_dialog, together with
// the texts it owns (own function-key texts, roll buffers); never any of the
// caller's objects.
#include <string>

#include "mask/field_desc.h"
#include "mask/mask_options.h"
#include "mask/mask_tables.h"
#include "runtime/str_obj.h"

namespace wolm {

// Dialogue types.
constexpr int dialog_main = 1;           // exit key leads back to mask 1; on mask 1 ends
constexpr int dialog_nested = 2;         // exit key ends
constexpr int dialog_temporary = 3;      // as 2; context freed when it ends
constexpr int dialog_input_line = 4;     // as 3, for the one-field input line
constexpr int dialog_input_create = 8;   // nested input being created: returns before the first key
constexpr int dialog_input_reentry = 9;  // a parked nested input takes one key

// The mask number of a run-time mask.
constexpr int runtime_mask_number = 9999;

// Walk results beyond the editor's last key.
constexpr int walk_input_ended = -999;    // a re-entry ended while still a re-entry
constexpr int editor_no_key = -998;       // a re-entry's editor found no key

// Function-key slots: 44 entries (0..43); the own bindings of a parked
// input use 1..43.
constexpr int fkey_slot_count = 44;
constexpr int fkey_own_last = 43;

// Row buffers of a roll area, slots 1..roll_buffer_last. One size for the
// table, for clearing it and for freeing it.
constexpr int roll_buffer_last = 49;

// Width of the edit buffer (the field editor's copy of a kind-H value).
constexpr int edit_buffer_size = 1024;

struct mask_dialog;

using routine_dispatch_fn = int (*)(int routine);
// Builds mask `mask_index`; 0, or -1 when there is no such mask.
using mask_builder_fn = int (*)(int mask_index, mask_dialog* context);
// The hint line (want_help 0) or help text (1) of a field; may return null.
using help_provider_fn = const char* (*)(int mask_index, int position, int want_help);
using mask_switch_fn = int (*)(int mask_index);

// What the caller of a dialogue hands over (the arguments of
// __msk_run_dialog after the type, in their order).
struct mask_dialog_refs {
    mask_tables tables;                 // the caller's tables as they stand
    int* field_count = nullptr;
    int* current_field = nullptr;
    routine_dispatch_fn dispatcher = nullptr;
    int* field_skip = nullptr;
    int* nav_request = nullptr;
    int* current_mask = nullptr;
    mask_builder_fn builder = nullptr;
    int* master_key_field = nullptr;
    int* master_file = nullptr;
    int cursor_follow = 1;
    help_provider_fn help_provider = nullptr;
    int* fkey_routines = nullptr;       // 44 entries
    char** fkey_texts = nullptr;        // 44 entries (null: none), as the key bar takes them
    str_obj** roll_buffers = nullptr;   // receives the address of the context's roll buffers
    int* roll_row = nullptr;
    int* roll_last_row = nullptr;
    int* roll_first_pos = nullptr;
    int* roll_last_pos = nullptr;
    int* roll_current_row = nullptr;
    mask_switch_fn mask_switch = nullptr;
    mask_tables* table_refs = nullptr;  // the caller's five table variables
    int* extra = nullptr;
    int* declared_count = nullptr;
};

// The caller's values, last copied by __msk_save_dialog.
struct mask_snapshot {
    int field_count = 0;
    int declared_count = 0;
    int extra = 0;
    int current_field = 0;
    int field_skip = 0;
    int nav_request = 0;
    int current_mask = 0;
    int master_key_field = 0;
    int master_file = 0;
    int roll[5] = {};  // roll row, last row, first and last position, current row
};

struct mask_dialog {
    int type = 0;
    mask_tables tables;
    mask_dialog_refs refs;
    int start_position = 0;

    // Bindings of a parked nested input (slots 1..43).
    int own_fkey_routines[fkey_slot_count] = {};
    std::string own_fkey_texts[fkey_slot_count];

    settings_block saved_options{};
    str_obj roll_buffers[roll_buffer_last + 1] = {};
    mask_snapshot snapshot;

    // Walk and editor state.
    int mask_index = 0;             // the mask shown
    int edit_position = 0;          // position at which the editor was called
    int exit_key = 0;               // the editor ended with the exit key
    int backward = 0;               // the last move went back
    int return_on_control = 0;      // left by RETURN on a control
    int leave = 0;                  // left because another field was activated
    int jump_target = 0;            // field number a click asked to reach
    int goto_position = 0;          // tab position a click left the field for (0 none)
    int click_offset = 0;           // value position (1-based) pressed in that field (0 none)
    int input_end_start = 0;        // position where a pending input end began
    int last_hint_position = 0;
    int last_result = 0;            // the editor's last result
    field_info field;               // the current field, read
    const field_desc* current_desc = nullptr;
    field_var current_value;
    char edit_buffer[edit_buffer_size] = {};
    str_obj edit_text;              // names edit_buffer while a kind-H field is edited

    int pending_key = 0;
    int user_arg = 0;
    int dialog_style = 0;
    int level = 0;
};

} // namespace wolm
