// The function-key slots as the start-up prepares them.
#include <gtest/gtest.h>

#include <string>

#include "runtime/key_code.h"
#include "runtime/key_slots.h"

namespace {

using namespace wolm;

TEST(KeySlots, BuiltInFunctionsGiveTheirIconsAndEverySlotStartsEmpty)
{
    fk_slots[5].enabled = 0;
    fk_slots[5].state = 3;
    ASSERT_EQ(fk_prepare_slots(fk_builtin_function_keys), 1);
    // slot -> default icon; every other slot has none of its own.
    const std::string expected[fk_slot_count + 1] = {
        "",
        "@F1.ICO", "@LEER.ICO", "@F3.ICO", "@F4.ICO", "@F5.ICO", "@F6.ICO", "@F7.ICO", "@F8.ICO", "@F9.ICO",
        "@LEER.ICO",                                 // F10
        "@LEER.ICO", "@F12.ICO",                     // F11, F12
        "@F13.ICO", "@LEER.ICO", "@LEER.ICO", "@LEER.ICO", "@LEER.ICO", "@LEER.ICO",  // Shift+F1..F6
        "@F11.ICO", "@LEER.ICO", "@LEER.ICO", "@LEER.ICO",                            // Shift+F7..F10
        "@LEER.ICO", "@LEER.ICO",                                                     // Shift+F11, F12
    };
    for (int slot = 1; slot <= fk_slot_count; ++slot) {
        EXPECT_EQ(fk_slots[slot].default_icon, expected[slot]) << slot;
        EXPECT_STREQ(fk_slots[slot].icon, "@LEER.ICO");
        EXPECT_STREQ(fk_slots[slot].text, " ");
        EXPECT_EQ(fk_slots[slot].enabled, 1);
        EXPECT_EQ(fk_slots[slot].state, 0);
    }
}

TEST(KeySlots, DefaultIconsFollowTheEnginesKeysAndTheStyleIsSetForAll)
{
    // Function 4 moved to Shift+F12; function 10 never has an icon of its own.
    int keys[fk_function_count + 1];
    for (int n = 0; n <= fk_function_count; ++n)
        keys[n] = fk_builtin_function_keys[n];
    keys[4] = key_shift_f12;
    keys[10] = key_f10;
    fk_prepare_slots(keys);
    EXPECT_STREQ(fk_slots[4].default_icon, "@LEER.ICO");
    EXPECT_STREQ(fk_slots[24].default_icon, "@F4.ICO");
    EXPECT_STREQ(fk_slots[10].default_icon, "@LEER.ICO");

    fk_set_button_style(2);
    for (int slot = 1; slot <= fk_slot_count; ++slot)
        EXPECT_EQ(fk_slots[slot].button_style, 2);
}

} // namespace
