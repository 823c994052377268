// Creating a parked mask input and running it for one key.
#include "mask/nested_input.h"

#include <cstdlib>
#include <string>

#include "mask/field_walk.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/key_wait.h"
#include "win/keybar_state.h"
#include "win/win_level.h"

namespace wolm {

// Stays null until a tile control sets it, so it is tested before the call.
void (*tile_restore_hook)(plat::Window below) = nullptr;

namespace {

std::string text_of(const char* t) { return t ? std::string(t) : std::string(); }

// A key text of the caller's table replaced by a copy of value (none when
// value is empty).
void set_text(char*& t, const std::string& value)
{
    // The table owns its texts: the old one is released with free, so each entry must be null or
    // come from the C heap.
    std::free(t);
    t = value.empty() ? nullptr : fk_copy_text(value.c_str());
}

// The caller's function-key bindings of slots 1..43, kept while the parked
// input uses the table.
struct key_tables {
    int routines[fkey_slot_count] = {};
    std::string texts[fkey_slot_count];

    void take_from(const mask_dialog_refs& r)
    {
        // A missing table reads as routine 0 and empty texts, so the copy is complete either way.
        for (int k = 1; k <= fkey_own_last; ++k) {
            routines[k] = r.fkey_routines ? r.fkey_routines[k] : 0;
            texts[k] = r.fkey_texts ? text_of(r.fkey_texts[k]) : std::string();
        }
    }
    void give_routines_back(const mask_dialog_refs& r) const
    {
        if (r.fkey_routines)
            for (int k = 1; k <= fkey_own_last; ++k)
                r.fkey_routines[k] = routines[k];
    }
    void give_texts_back(const mask_dialog_refs& r) const
    {
        if (r.fkey_texts)
            for (int k = 1; k <= fkey_own_last; ++k)
                set_text(r.fkey_texts[k], texts[k]);
    }
};

// The dialogue's own bindings from the caller's tables as they stand.
void keep_own_keys(mask_dialog* d)
{
    const mask_dialog_refs& r = d->refs;
    for (int k = 1; k <= fkey_own_last; ++k) {
        d->own_fkey_routines[k] = r.fkey_routines ? r.fkey_routines[k] : 0;
        d->own_fkey_texts[k] = r.fkey_texts ? text_of(r.fkey_texts[k]) : std::string();
    }
}

// Overwrites the caller's table and frees its texts, so the caller's bindings must have been taken
// beforehand.
void lend_own_keys(const mask_dialog* d)
{
    const mask_dialog_refs& r = d->refs;
    for (int k = 1; k <= fkey_own_last; ++k) {
        if (r.fkey_routines)
            r.fkey_routines[k] = d->own_fkey_routines[k];
        if (r.fkey_texts)
            set_text(r.fkey_texts[k], d->own_fkey_texts[k]);
    }
}

// Searches downwards, so the highest level at or below from that holds the dialogue is found; -1
// when there is none.
int level_of(const mask_dialog* d, int from)
{
    for (int l = from; l >= 0; --l)
        if (levels[l].dialog == d)
            return l;
    return -1;
}

} // namespace

int __msk_input_create(int mask_index, int user_arg, const mask_dialog_refs& refs)
{
    dialog_vars caller_state;
    // Read before current_mask and current_field are overwritten below, so that the caller's own
    // values can be written back at the end.
    msk_read_caller_state(refs, caller_state);
    mask_dialog* d = msk_new_dialog();
    *refs.current_mask = mask_index;
    *refs.current_field = 1;
    d->type = dialog_input_create;
    d->refs = refs;
    d->tables = refs.tables;
    d->start_position = 1;
    d->user_arg = user_arg;
    key_tables caller_keys;
    caller_keys.take_from(refs);
    // These options are loaded again by __msk_input_restore whenever a key arrives.
    __msk_save_settings(&d->saved_options);
    __msk_save_dialog(d);
    bool gone = false;
    msk_walk_guarded(d, &gone);
    if (!gone) {
        // The dialogue's bindings must be copied out first, because the caller's routines go back
        // into the same table.
        keep_own_keys(d);
        caller_keys.give_routines_back(refs);
        levels[current_level].input_mode = 1;
        levels[current_level].input_owner = current_level;
    }
    msk_write_caller_state(refs, caller_state);
    return 1;
}

// Swaps the dialogue's keys and options in, walks the mask for one key and swaps the caller's
// back. How much is given back depends on whether the level vanished, the input ended or it is to
// be parked again.
int __msk_input_restore(int key)
{
    int level = current_level;
    mask_dialog* d = levels[level].dialog;
    if (!d)
        return 1;
    const mask_dialog_refs& r = d->refs;
    dialog_vars caller_state;
    msk_read_caller_state(r, caller_state);
    key_tables caller_keys;
    // Must come before lend_own_keys, which frees the texts copied here.
    caller_keys.take_from(r);
    lend_own_keys(d);
    settings_block caller_options;
    __msk_save_settings(&caller_options);
    __msk_restore_settings(&d->saved_options);

    d->type = dialog_input_reentry;
    // The walk gets its key from here, and the mask it was parked on comes from the snapshot.
    d->pending_key = key;
    msk_load_mask_vars(d);
    d->mask_index = d->snapshot.current_mask;
    levels[level].input_mode = -1;

    bool gone = false;
    const int result = msk_walk_guarded(d, &gone);
    if (gone) {
        // The level went away with its input: the caller gets its own back.
        caller_keys.give_routines_back(r);
        caller_keys.give_texts_back(r);
        __msk_restore_settings(&caller_options);
        return 1;
    }
    // The key may have opened or closed levels, so the dialogue is looked for from the higher of
    // the old and the current level; if it is not found, the old number stays.
    const int found = level_of(d, current_level > level ? current_level : level);
    if (found >= 0)
        level = found;
    d->type = 0;
    // The caller's variables are deliberately not written back here, so the dispatcher finds the
    // values the input left. It runs with the caller's keys, but the caller's options return only
    // after it.
    if (result == walk_input_ended) {
        // The input ended: its state stays with the caller, who learns of it
        // through the context's routine.
        caller_keys.give_routines_back(r);
        caller_keys.give_texts_back(r);
        // The test for level 1 or higher protects the access to the level below.
        if (tile_restore_hook && level >= 1 && levels[level].anchor_mode >= 1 && levels[level].anchor_mode <= 2)
            tile_restore_hook(levels[level - 1].window);
        if (r.dispatcher)
            r.dispatcher(d->user_arg);
        __msk_restore_settings(&caller_options);
        return 1;
    }
    levels[level].input_mode = 1;
    msk_write_caller_state(r, caller_state);
    // The dialogue's options must be saved before the caller's replace them, or the next key would
    // run with the wrong ones.
    __msk_save_settings(&d->saved_options);
    __msk_restore_settings(&caller_options);
    caller_keys.give_routines_back(r);
    // Picks up key texts changed during the walk; this has to happen before the caller's texts
    // overwrite the table.
    for (int k = 1; k <= fkey_own_last; ++k)
        d->own_fkey_texts[k] = r.fkey_texts ? text_of(r.fkey_texts[k]) : std::string();
    caller_keys.give_texts_back(r);
    return 1;
}

void msk_install_key_hooks()
{
    // The lambda drops the result, which is 1 on every path.
    key_hooks.nested_input = [](int key) { __msk_input_restore(key); };
    key_hooks.dialog_running = msk_dialog_running;
}

} // namespace wolm
