/*
 * Key bindings are edited in tables of routines and texts, and the bar works from its own copy of
 * one text table, bar_texts. __fk_define_key and __fk_set_key_text change one entry and, if the
 * bar's mode shows that table, hand it to __fk_set_texts. That marks slots dirty, sets the mode
 * and copies the texts. Table strings are released with std::free, so they must be allocated to
 * match.
 */
#include "win/keybar_bind.h"

#include <cstdlib>

#include "runtime/str_obj.h"
#include "win/keybar_hint.h"

namespace wolm {

namespace {

// The slot that shows key index k in key mode, 0 when none.
int slot_of_key(int k)
{
    if (k >= 1 && k <= 20)
        return k;
    // Key indexes 36 to 39 sit behind the first twenty slots: 36 is slot 21 and 39 is slot 24.
    // Indexes without a slot never cause a copy into the bar.
    if (k >= 36 && k <= 39)
        return k - 15;
    return 0;
}

void mark_key(int key_index, char** texts)
{
    if (bar_text_mode != 1 && slot_of_key(key_index) != 0)
        __fk_set_texts(0, key_index, texts);
}

} // namespace

int __fk_define_key(int key_index, int* routines, char** texts, int routine, const char* text)
{
    if (key_index < 0 || key_index >= fk_key_count)
        return 1;
    int slot = slot_of_key(key_index);
    // The pop-up may show the text that is about to change, so it is removed first.
    if (slot != 0 && fk_hint_slot == slot)
        __fk_hint_popup(slot, "");
    if (routine == -1) {
        routines[key_index] = 0;
        if (key_index <= fk_last_text_key) {
            std::free(texts[key_index]);
            texts[key_index] = nullptr;
            mark_key(key_index, texts);
        }
    } else if (routine != -2) {
        routines[key_index] = routine;
    }
    // Event keys 40-43 keep a routine only; the others take the text while
    // bound. A text taken away is shown too: a key given back unbound (a
    // sub-mask's keys restored) must not keep the sub-mask's icon.
    if (routine != -1 && key_index <= fk_last_text_key) {
        const bool had_text = texts[key_index] != nullptr;
        std::free(texts[key_index]);
        texts[key_index] = nullptr;
        // The routine was stored above, so this also covers -2: on a key with routine 0 a new text
        // is dropped.
        if (routines[key_index] != 0)
            texts[key_index] = fk_copy_text(text);
        if (had_text || texts[key_index] != nullptr)
            mark_key(key_index, texts);
    }
    __str_pool_reset();
    return 1;
}

int __fk_set_key_text(int slot, const char* text)
{
    if (slot < 1 || slot > fk_bar_slots)
        return 1;
    if (fk_hint_slot == slot)
        __fk_hint_popup(slot, "");
    if (text[0] == '\0') {
        if (fkey_slot_texts[slot] == nullptr)
            return 1;
        std::free(fkey_slot_texts[slot]);
        fkey_slot_texts[slot] = nullptr;
    } else {
        // The old string is freed before the copy is made, so text must not point to it.
        std::free(fkey_slot_texts[slot]);
        fkey_slot_texts[slot] = fk_copy_text(text);
    }
    if (bar_text_mode == 1)
        __fk_set_texts(1, slot, fkey_slot_texts);
    return 1;
}

int __fk_set_texts(int mode, int what, char** texts)
{
    if (what == 0) {
        for (int slot = 1; slot <= fk_bar_slots; ++slot)
            fk_bar[slot].dirty = 1;
    } else if (what >= 1 && what <= fk_bar_slots) {
        fk_bar[what].dirty = 1;
    } else if (what >= 36 && what <= 39) {
        fk_bar[what - 15].dirty = 1;
    }
    bar_text_mode = mode;
    // Copying the bar's table onto itself would free each string before reading it.
    if (texts == bar_texts)
        return 1;
    for (int i = 0; i < fk_key_count; ++i) {
        std::free(bar_texts[i]);
        bar_texts[i] = texts[i] != nullptr ? fk_copy_text(texts[i]) : nullptr;
    }
    return 1;
}

} // namespace wolm
