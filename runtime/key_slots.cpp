// The function-key slots as the start-up prepares them.
#include "runtime/key_slots.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/key_code.h"
#include "runtime/key_wait.h"

namespace wolm {

// Gives the 24 key-bar slots their start values. For each slot, fk_prepare_slots asks key_slot_key
// for the slot's key, searches the caller's function table for it and builds the default icon name
// from the function number found. The button style is set by a separate call, so preparing again
// keeps it.
fk_slot fk_slots[fk_slot_count + 1];

const int fk_builtin_function_keys[fk_function_count + 1] = {
    0,                                  // unused
    key_f1,     0,          key_f1 + 2, key_f1 + 3, key_f1 + 4, key_f1 + 5, key_f1 + 6, key_f1 + 7, key_f1 + 8,
    0,                                  // 10: no icon of its own
    key_shift_f1 + 6,                   // 11: Shift+F7
    key_f12,                            // 12
    key_shift_f1,                       // 13
    0,                                  // 14
};

namespace {

const char empty_icon[] = "@LEER.ICO";

// Longer text is cut to 13 characters, and the NUL is always written.
void copy_name(char (&to)[fk_buffer_size], const char* from) { std::snprintf(to, sizeof to, "%s", from); }

// The function whose key the slot stands for (1..9, 11..14), or 0.
int function_of_slot(int slot, const int* function_keys)
{
    const int key = key_slot_key(slot);
    // The lowest matching n wins. With the built-in table, slot 19 has key 1090, which is entry
    // 11, so its default icon becomes "@F11.ICO".
    for (int n = 1; n <= fk_function_count; ++n)
        if (n != 10 && function_keys[n] != 0 && function_keys[n] == key)
            return n;
    return 0;
}

} // namespace

int fk_prepare_slots(const int* function_keys)
{
    for (int slot = 1; slot <= fk_slot_count; ++slot) {
        fk_slot& s = fk_slots[slot];
        s.enabled = 1;
        s.state = 0;
        copy_name(s.icon, empty_icon);
        copy_name(s.text, " ");
        const int n = function_keys ? function_of_slot(slot, function_keys) : 0;
        if (n > 0) {
            const std::string name = "@F" + std::to_string(n) + ".ICO";
            copy_name(s.default_icon, name.c_str());
        } else {
            copy_name(s.default_icon, empty_icon);
        }
    }
    return 1;
}

int fk_set_button_style(int style)
{
    for (int slot = 1; slot <= fk_slot_count; ++slot)
        fk_slots[slot].button_style = style;
    return 1;
}

} // namespace wolm
