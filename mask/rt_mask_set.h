#pragma once
// Everything the caller of a run-time mask owns for it: the dialogue tables,
// the collection of fields defined on a plain window, the dialogue's state
// variables, the busy flag and the five callbacks. A caller keeps its set in
// a global of its own, so that it survives from the first define to the run
// and its callbacks (plain functions) find it.
//
// Tables are 1-based (entry 0 unused): the dialogue tables hold
// `capacity` fields, the collection `collect_capacity`. Descriptor texts,
// captions and option texts are owned by the set.
#include <string>
#include <vector>

#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"
#include "win/win_ctl_node.h"

namespace wolm {

// A text owned by the set, seen by the engine as a string object.
struct rt_owned_text {
    std::string text;
    str_obj obj{};
    str_obj* set(const char* s, size_t n);
    void clear();
};

// Runs the set's dialogue: called by __msk_run_fields with the mask number
// 9999 and the caller's value.
using rt_runner_fn = int (*)(int mask_number, int value);

struct runtime_mask_set {
    runtime_mask_set(int capacity, int collect_capacity);
    runtime_mask_set(const runtime_mask_set&) = delete;
    runtime_mask_set& operator=(const runtime_mask_set&) = delete;
    ~runtime_mask_set();  // frees the key texts

    const int capacity;          // N: fields the dialogue holds
    const int collect_capacity;  // M: fields collected on a plain window

    // Dialogue tables.
    std::vector<field_desc> desc;
    std::vector<std::string> desc_text;
    std::vector<rt_owned_text> caption;
    std::vector<str_obj*> option;
    std::vector<rt_owned_text> option_text;
    std::vector<field_var> var;
    std::vector<int> tab_order;
    std::vector<int> tab_position;

    // Collection tables.
    std::vector<field_desc> collected_desc;
    std::vector<std::string> collected_text;
    std::vector<rt_owned_text> collected_caption;
    std::vector<str_obj*> collected_option;
    std::vector<rt_owned_text> collected_option_text;
    std::vector<field_var> collected_var;

    // The dialogue's variables (tables: the dialogue tables above).
    dialog_vars vars;
    int fkey_routines[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};  // owned copies (null: none)

    int busy = 0;  // 1 while the dialogue runs

    // Callbacks.
    rt_runner_fn runner = nullptr;
    mask_builder_fn builder = nullptr;
    routine_dispatch_fn routine = nullptr;
    help_provider_fn help_provider = nullptr;
    mask_switch_fn mask_switch = nullptr;
    // What a click on one of the set's controls runs with its exit routine
    // (the routine callback in the form the controls take; may be null).
    control_callback control_routine = nullptr;
    // The dialogue whose controls fields added directly belong to.
    mask_dialog* control_context = nullptr;

    // The references the dialogue takes, over this set's variables.
    mask_dialog_refs refs();
    // Frees the descriptor texts, captions and option texts of both tables.
    void free_texts();
};

} // namespace wolm
