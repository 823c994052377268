#pragma once
// The context of one mask dialogue, `mask_dialog`: everything a running
// dialogue knows. The caller hands over references, never data: its routine
// dispatcher, its mask builder, its help texts, its mask switch, its
// function-key tables and the addresses of its navigation and table
// variables. The context is registered for the window level of its mask
// (levels[level].dialog), where the window stack finds it.
//
// Ownership: the engine allocates a context (__msk_run_dialog,
// __msk_input_create) and frees it with msk_free_dialog, together with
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

// The variables of one dialogue, kept by its caller in one object (the
// application's current-mask state, a message box's or a run-time mask's
// own). While the dialogue runs the engine reads and writes them through
// mask_dialog_refs; per window level it keeps a copy (mask_dialog::snapshot)
// and writes it back when that level becomes current again.
struct dialog_vars {
    int field_count = 0;       // fields of the mask shown
    int declared_count = 0;    // declared fields plus those added at run time
    int extra = 0;             // table entries the mask has room for
    int current_field = 0;     // a field number a routine wrote; a tab position while the walk runs
    int field_skip = 0;        // 1: an entry routine passes over its field
    int nav_request = 0;       // 1 go to current_mask/current_field; -1 set by the dialogue
    int current_mask = 0;
    int master_key_field = 0;
    int master_file = 0;
    int roll_row = 0;          // the roll area: its first row, last row, first and last
    int roll_last_row = 0;     // tab position, and the current row
    int roll_first_pos = 0;
    int roll_last_pos = 0;
    int roll_current_row = 0;
    mask_tables tables;        // the five tables of the mask shown
    str_obj* roll_buffers = nullptr;  // receives the address of the dialogue's roll buffers
};

// Variables standing at a field of a mask, everything else 0.
inline dialog_vars dialog_vars_at(int current_mask, int current_field)
{
    dialog_vars v;
    v.current_mask = current_mask;
    v.current_field = current_field;
    return v;
}

// What the engine calls back, and the function-key tables of a dialogue.
struct dialog_calls {
    routine_dispatch_fn dispatcher = nullptr;
    mask_builder_fn builder = nullptr;
    help_provider_fn help_provider = nullptr;
    mask_switch_fn mask_switch = nullptr;
    int* fkey_routines = nullptr;       // 44 entries
    char** fkey_texts = nullptr;        // 44 entries (null: none), as the key bar takes them
    int cursor_follow = 1;
};

// What the caller of a dialogue hands over (the arguments of
// __msk_run_dialog after the type): where its variables are, and its
// call-backs. Made from the caller's dialog_vars and dialog_calls in one
// step; a nested input or a list's cell routine points some variables at
// its caller's instead (any pointer may be null: the value is then not
// kept).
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

    mask_dialog_refs() = default;
    // Every variable of v, and the call-backs of c.
    mask_dialog_refs(dialog_vars& v, const dialog_calls& c)
        : tables(v.tables), field_count(&v.field_count), current_field(&v.current_field),
          dispatcher(c.dispatcher), field_skip(&v.field_skip), nav_request(&v.nav_request),
          current_mask(&v.current_mask), builder(c.builder), master_key_field(&v.master_key_field),
          master_file(&v.master_file), cursor_follow(c.cursor_follow), help_provider(c.help_provider),
          fkey_routines(c.fkey_routines), fkey_texts(c.fkey_texts), roll_buffers(&v.roll_buffers),
          roll_row(&v.roll_row), roll_last_row(&v.roll_last_row), roll_first_pos(&v.roll_first_pos),
          roll_last_pos(&v.roll_last_pos), roll_current_row(&v.roll_current_row), mask_switch(c.mask_switch),
          table_refs(&v.tables), extra(&v.extra), declared_count(&v.declared_count)
    {
    }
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
    dialog_vars snapshot;           // the caller's variables, last copied by __msk_save_dialog

    // Walk and editor state.
    int mask_index = 0;             // the mask shown
    int edit_position = 0;          // position at which the editor was called
    int editing = 0;                // 1 while the editor runs in the field at edit_position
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
    int typed = 0;                  // a field's value was typed since the mask was built or its
                                    // changes were settled (stored, or a record loaded)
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
