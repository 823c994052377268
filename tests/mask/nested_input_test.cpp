// The parked mask input: created without waiting, run for one key at a time
// with its own function keys and options, ended by the exit key.
#include <gtest/gtest.h>

#include <algorithm>

#include "mask/nested_input.h"
#include "tests/mask/mask_script.h"

using namespace mask_test;

namespace {

constexpr int input_ended_routine = 90;

// Mask 6 on a window of its own: two text fields; its init routine binds
// function-key slot 5 to routine 77.
struct parked : script {
    int hints_seen = -1;
    int slot5_seen = -1;

    parked()
    {
        mask_def m({{entry_field(1, 10, 5), "aaaaa"}, {entry_field(2, 10, 5), "bbbbb"}}, 50);
        m.window = true;
        masks[6] = m;
        routines[50] = [this] { c.fkey_routines[5] = 77; };
        routines[100] = [] { mask_options.opt_hints = 0; };  // key 'A'
        routines[101] = [this] {                             // key 'B'
            hints_seen = mask_options.opt_hints;
            slot5_seen = c.fkey_routines[5];
        };
        c.current_mask = 3;
        c.current_field = 2;
        c.nav_request = 0;
        c.fkey_routines[5] = 11;
        __msk_input_create(6, input_ended_routine, refs());
    }
};

} // namespace

TEST(NestedInput, CreatingLeavesTheCallersStateAsItWas)
{
    parked s;
    EXPECT_EQ(s.c.current_mask, 3);
    EXPECT_EQ(s.c.current_field, 2);
    EXPECT_EQ(s.c.nav_request, 0);
    EXPECT_EQ(s.c.fkey_routines[5], 11);
    ASSERT_EQ(current_level, 1);
    EXPECT_EQ(levels[1].input_mode, 1);
    EXPECT_EQ(levels[1].input_owner, 1);
    ASSERT_NE(levels[1].dialog, nullptr);
    EXPECT_EQ(levels[1].dialog->own_fkey_routines[5], 77);
    // Built and shown without reading a key.
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "E1"), 1);
    EXPECT_EQ(key_queued(), 0);
}

TEST(NestedInput, TypedCharacterEditsOnlyTheParkedFieldAndParksAgain)
{
    parked s;
    __msk_input_restore('x');
    EXPECT_EQ(s.value(6, 1), "xaaaa");
    EXPECT_EQ(s.value(6, 2), "bbbbb");
    EXPECT_EQ(levels[1].input_mode, 1);
    EXPECT_EQ(s.c.current_mask, 3);
    EXPECT_EQ(s.c.current_field, 2);
    EXPECT_EQ(s.c.fkey_routines[5], 11);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "R90"), 0);
}

TEST(NestedInput, OwnKeysAndOptionsHoldForTheInputOnly)
{
    parked s;
    __msk_input_restore('A');  // its routine switches the hints off
    EXPECT_EQ(mask_options.opt_hints, 1);  // not for the caller
    EXPECT_EQ(s.c.fkey_routines[5], 11);
    __msk_input_restore('B');
    EXPECT_EQ(s.hints_seen, 0);  // still off for the input's next key
    EXPECT_EQ(s.slot5_seen, 77);  // with its own key binding
    EXPECT_EQ(mask_options.opt_hints, 1);
    EXPECT_EQ(s.c.fkey_routines[5], 11);
}

TEST(NestedInput, ExitKeyEndsTheInputAndRunsItsRoutine)
{
    parked s;
    __msk_input_restore(key_escape);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "R90"), 1);
    EXPECT_EQ(levels[1].input_mode, -1);
    EXPECT_EQ(s.c.fkey_routines[5], 11);
    // The ended input's state stays with the caller.
    EXPECT_EQ(s.c.current_mask, 0);
}

TEST(NestedInput, MoveToAnotherFieldTakesKeysUntilTheInputEnds)
{
    parked s;
    s.keys({'y', key_escape});
    __msk_input_restore(key_return);
    EXPECT_EQ(s.value(6, 2), "ybbbb");
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "R90"), 0);  // it ended as a nested dialogue
    EXPECT_EQ(levels[1].input_mode, 1);
    EXPECT_EQ(s.c.current_mask, 3);
}

TEST(NestedInput, KeyDispatchHandsKeysOfAParkedLevelToIt)
{
    parked s;
    msk_install_key_hooks();
    key_hooks.level_input_mode = [] { return levels[current_level].input_mode; };
    key_hooks.level_has_dialog = [] { return levels[current_level].dialog != nullptr; };
    EXPECT_EQ(__key_dispatch('z'), key_to_nested_input);
    EXPECT_EQ(s.value(6, 1), "zaaaa");
}
