#pragma once
// The 24 function-key slots of the key bar (index 1..24): what each slot's
// button shows and whether it can be pressed. Slot n stands for the key
// key_slot_key(n): F1..F10, F11, F12, Shift+F1..Shift+F10, Shift+F11,
// Shift+F12. The key bar paints them; the start-up prepares them.
#include <cstdint>

namespace wolm {

constexpr int fk_slot_count = 24;
// Every name and text buffer of a slot: 13 characters and the NUL.
constexpr int fk_buffer_size = 14;

struct fk_slot {
    int enabled = 0;                      // 1: the button can be pressed
    int state = 0;                        // drawn state of the button (0 normal)
    char icon[fk_buffer_size] = {};       // icon shown, "@LEER.ICO" when none
    char default_icon[fk_buffer_size] = {}; // icon of the slot's built-in function
    char text[fk_buffer_size] = {};       // short text
    int button_style = 0;                 // the key grayicons: 0 raised, 1 flat, 2 flat with grey icons
};

// Slots 1..24; entry 0 is unused.
extern fk_slot fk_slots[fk_slot_count + 1];

// Functions of the mask engine that have an icon of their own: entry n
// (1..14) is the key the engine uses for function n, 0 when the function
// has no key. Functions 10 (never an icon) and 0 are not used.
constexpr int fk_function_count = 14;
// The built-in assignment: 1 F1, 3..9 F3..F9, 11 Shift+F7, 12 F12,
// 13 Shift+F1; 2, 10 and 14 have no slot key.
extern const int fk_builtin_function_keys[fk_function_count + 1];

// Prepares every slot: enabled, state 0, icon "@LEER.ICO", text " ", and as
// default icon "@F<n>.ICO" when the slot's key is the key of function n
// (n = 1..9, 11..14 of function_keys, which must have 15 entries), else
// "@LEER.ICO". The button style is left as it is. 1.
int fk_prepare_slots(const int* function_keys);

// Sets every slot's button style (the configuration's key grayicons). 1.
int fk_set_button_style(int style);

} // namespace wolm
