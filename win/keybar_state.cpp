/*
 * Holds the bar's shared state, prepares it, and maps slots to key indexes and icon numbers.
 * fk_bar_init fills each slot from the prepared key slots, so it has to run after that
 * preparation; run again, it drops the texts held so far. Button size, print slot and the count of
 * open dialogs keep their values through it.
 */
#include "win/keybar_state.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/sys_fatal.h"
#include "win/font_zoom.h"

namespace wolm {

const char fk_empty_icon[] = "@LEER.ICO";

fk_bar_slot fk_bar[fk_bar_slots + 1];
char* bar_texts[fk_key_count];
int bar_text_mode = -1;
int bar_painted_mode = -1;
char* fkey_slot_texts[fk_key_count];
int editor_key_enabled[fk_icon_count + 1];
int fk_print_slot = 1;
int fk_button_w = 25, fk_button_h = 25;
int fk_hover_slot = 0;
int fk_hint_slot = -1;
std::string fk_hint_text;
int fk_mouse_held = 0;
int fk_modal_dialogs = 0;
int fk_menu_bar_offset = 0;

namespace {

constexpr size_t text_limit = 80;

// Slots 21-24 show key indexes 36-39 in key mode.
constexpr int shifted_key_offset = 15;

} // namespace

int fk_text_index(int slot, int mode)
{
    // Slot 21 in mode 0 gives 21 + 15 = 36; in another mode it stays 21.
    return mode == 0 && slot > 20 ? slot + shifted_key_offset : slot;
}

int fk_icon_number(int slot)
{
    const int key = fk_bar[slot].key_code;
    int found = 0;
    // Entries with key 0 are skipped, or a slot whose key is 0 would match them.
    for (int n = 1; n <= fk_icon_count; ++n)
        if (fk_builtin_function_keys[n] != 0 && fk_builtin_function_keys[n] == key)
            found = n;
    return found;
}

int fk_bar_init()
{
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        fk_bar_slot& s = fk_bar[slot];
        s = fk_bar_slot{};
        s.key_code = key_slot_key(slot);
        s.default_icon = fk_slots[slot].default_icon[0] != '\0' ? fk_slots[slot].default_icon : fk_empty_icon;
        s.current = fk_empty_icon;
        s.painted = " ";
    }
    for (int& flag : editor_key_enabled)
        flag = 1;
    for (int i = 0; i < fk_key_count; ++i) {
        // Each entry must be null or a block of its own, as it is freed here; nulling it keeps a
        // second run from freeing it twice.
        std::free(bar_texts[i]);
        bar_texts[i] = nullptr;
        std::free(fkey_slot_texts[i]);
        fkey_slot_texts[i] = nullptr;
    }
    bar_text_mode = -1;
    bar_painted_mode = -1;
    fk_hover_slot = 0;
    fk_hint_slot = -1;
    fk_hint_text.clear();
    fk_mouse_held = 0;
    fk_menu_bar_offset = 0;
    return 1;
}

std::string fk_prepare_text(const char* text)
{
    std::string prepared(text, strnlen(text, text_limit));
    // Only a text starting with "@" loses what follows a comma: "@A.ICO,2" becomes "@A.ICO", while
    // the label "A,2" stays whole.
    if (!prepared.empty() && prepared[0] == '@') {
        size_t comma = prepared.find(',');
        if (comma != std::string::npos)
            prepared.resize(comma);
    }
    std::vector<char> buffer(prepared.begin(), prepared.end());
    buffer.push_back('\0');
    __str_face_normalise(buffer.data());
    return std::string(buffer.data());
}

char* fk_copy_text(const char* text)
{
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(__sys_xmalloc(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace wolm
