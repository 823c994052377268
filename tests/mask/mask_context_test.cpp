// Lifetimes of mask dialogue contexts per window level, the snapshot of the
// caller's state, and the option block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "tests/mask/mask_script.h"
#include "win/win_hooks.h"

using namespace mask_test;

namespace {

// Building this mask raises current_level, so a dialogue started at level 0 has its context
// installed on level 1. The tests below look there for it.
mask_def window_mask()
{
    mask_def m({{entry_field(1, 10, 5), "aaaaa"}, {entry_field(2, 10, 5), "bbbbb"}});
    m.window = true;
    return m;
}

} // namespace

TEST(MaskContext, TemporaryDialoguesFreeTheirContextOnAnyLevel)
{
    // Each pass makes a new script, whose constructor clears the level slots and sets
    // current_level back to 0. That is why both types can be checked on level 1.
    for (int type : {dialog_temporary, dialog_input_line}) {
        script s;
        s.masks[5] = window_mask();
        s.keys({key_escape});
        s.run(type, 5);
        // The window level stays open after the run because nothing in the script lowers it. An
        // empty slot therefore means the context was freed, not that its level is gone.
        EXPECT_EQ(current_level, 1);
        EXPECT_EQ(levels[1].dialog, nullptr) << type;
        EXPECT_EQ(msk_live_dialogs(), 0) << type;
    }
}

TEST(MaskContext, NestedDialogueStaysInstalledForItsLevelUntilReplaced)
{
    script s;
    s.masks[5] = window_mask();
    s.keys({key_escape});
    s.run(dialog_nested, 5);
    ASSERT_EQ(current_level, 1);
    // The pointer outlives s.run() because a nested dialogue leaves its context in the slot of the
    // level its mask opened.
    mask_dialog* ended = levels[1].dialog;
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->level, 1);
    EXPECT_EQ(msk_live_dialogs(), 1);

    // Installing the same context again frees nothing.
    EXPECT_EQ(__msk_install_dialog(ended), 1);
    EXPECT_EQ(levels[1].dialog, ended);
    EXPECT_EQ(msk_live_dialogs(), 1);

    // Another context on that level replaces and frees it.
    mask_dialog* next = msk_new_dialog();
    next->refs = s.refs();
    __msk_install_dialog(next);
    EXPECT_EQ(levels[1].dialog, next);
    // The count stays at one because ended is freed as next takes the slot. From here on ended
    // dangles and must not be read.
    EXPECT_EQ(msk_live_dialogs(), 1);

    // The window stack destroying the level frees the installed one.
    win_dialog_hooks.free_context(levels[1].dialog);
    // The script destructor frees whatever a slot still points to, so a stale pointer left here
    // would be freed a second time.
    levels[1].dialog = nullptr;
    EXPECT_EQ(msk_live_dialogs(), 0);
    EXPECT_EQ(__msk_install_dialog(nullptr), 0);
}

TEST(MaskContext, DialogueEndingAtLevelZeroFreesItsContext)
{
    // Mask 1 opens no window, so current_level stays 0. Even dialog_nested, which keeps its
    // context on level 1 in the test above, must leave nothing behind here.
    for (int type : {dialog_main, dialog_nested}) {
        script s;
        s.masks[1] = mask_def({{entry_field(1, 10, 5), "a"}});
        s.keys({key_escape});
        s.run(type, 1);
        EXPECT_EQ(levels[0].dialog, nullptr);
        EXPECT_EQ(msk_live_dialogs(), 0);
    }
}

TEST(MaskContext, FreedWhileRunningIsTakenOffItsLevelAndFreedWhenTheWalkEnds)
{
    script s;
    s.masks[5] = window_mask();
    s.masks[5].init_routine = 0;
    // Entry routine 0 and exit routine 30: leaving field 1 forwards runs the lambda below in the
    // middle of the walk.
    s.masks[5].fields[0].desc = entry_field(1, 10, 5, 0, 30);
    s.routines[30] = [] {
        // The menu abandons the running action: the stack frees the level's context.
        win_dialog_hooks.free_context(levels[1].dialog);
        EXPECT_EQ(levels[1].dialog, nullptr);
        EXPECT_EQ(msk_live_dialogs(), 1);  // the walk still holds it
    };
    // RETURN leaves field 1 and triggers routine 30. ESC is then read in field 2, so a single "E2"
    // in the trace proves the walk survived the free.
    s.keys({key_return, key_escape});
    s.run(dialog_nested, 5);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "E2"), 1);  // the walk went on
    EXPECT_EQ(levels[1].dialog, nullptr);
    EXPECT_EQ(msk_live_dialogs(), 0);
}

TEST(MaskContext, SnapshotTakesTheCurrentFieldOnlyInsideTheMask)
{
    script s;
    char text1[] = "081500100 NDDJIGJAG        0J091000A08              015&";
    char text2[] = "091500100 NDDJIGJAG        0J092000A08              015&";
    // Fields count from 1, so entry 0 is an unused filler in all three tables.
    field_desc desc[3] = {{}, {text1, nullptr}, {text2, nullptr}};
    int tab_order[3] = {0, 2, 7};  // position 2 names no field of the mask
    int tab_position[3] = {0, 1, 0};
    struct row {
        int current_field;
        bool has_desc;
        const field_desc* expected;
    } rows[] = {
        {0, false, nullptr}, {1, true, &desc[2]}, {2, false, nullptr}, {3, false, nullptr}, {-4, false, nullptr},
        {500, false, nullptr},
    };
    for (const row& r : rows) {
        mask_dialog* d = msk_new_dialog();
        d->refs = s.refs();
        d->tables = mask_tables{desc, nullptr, nullptr, tab_order, tab_position};
        s.c.field_count = 2;
        s.c.current_field = r.current_field;
        EXPECT_EQ(__msk_save_dialog(d), 1);
        EXPECT_EQ(d->current_desc != nullptr, r.has_desc) << r.current_field;
        EXPECT_EQ(d->current_desc, r.expected) << r.current_field;
        // The snapshot keeps the number as it was, even when it names no field: -4 is stored as -4
        // while current_desc is null.
        EXPECT_EQ(d->snapshot.current_field, r.current_field);
        // The tables are published to the caller.
        EXPECT_EQ(s.c.tables.desc, desc);
        EXPECT_EQ(s.c.roll_buffers, d->roll_buffers);
        msk_free_dialog(d);
    }
    // A null context counts as success here, unlike __msk_install_dialog, which returns 0 for it.
    EXPECT_EQ(__msk_save_dialog(nullptr), 1);
}

TEST(MaskContext, LoadingALevelPutsTheCallersStateBack)
{
    script s;
    mask_dialog* d = msk_new_dialog();
    d->refs = s.refs();
    s.c.current_mask = 12;
    s.c.current_field = 4;
    s.c.nav_request = -1;
    s.c.field_count = 9;
    s.c.extra = 309;
    s.c.roll_current_row = -1;
    __msk_save_dialog(d);
    // Wiping the caller means the values checked below can come from nowhere but the snapshot. The
    // assignment reuses the same object, so the references held in d still reach it.
    s.c = caller{};
    win_dialog_hooks.load_vars(d);
    EXPECT_EQ(s.c.current_mask, 12);
    EXPECT_EQ(s.c.current_field, 4);
    EXPECT_EQ(s.c.nav_request, -1);
    EXPECT_EQ(s.c.field_count, 9);
    EXPECT_EQ(s.c.extra, 309);
    EXPECT_EQ(s.c.roll_current_row, -1);
    EXPECT_EQ(s.c.roll_buffers, d->roll_buffers);
    // The roll buffers run to slot 49 and go with the context.
    d->roll_buffers[roll_buffer_last].data = static_cast<char*>(std::malloc(8));
    msk_free_dialog(d);
    EXPECT_EQ(msk_live_dialogs(), 0);
}

TEST(OptionBlock, RestoresEverythingButTheF4SwitchAndTheInsertMode)
{
    // The expected ones further down are the defaults set here, so the block has to be saved
    // before the options are zeroed.
    msk_options_reset();
    settings_block block;
    __msk_save_settings(&block);
    mask_options.opt_wrap = 0;
    mask_options.opt_exit_key = 0;
    mask_options.opt_close_list_first = 0;
    mask_options.list_search = 0;
    mask_options.show_zero_dates = 0;
    mask_options.edit_fn_switches[fn_browse_forward] = 0;
    mask_options.edit_fn_switches[fn_browse_back] = 0;
    mask_options.edit_fn_switches[fn_key_help] = 0;
    mask_options.opt_insert_mode = 0;
    __msk_restore_settings(&block);
    EXPECT_EQ(mask_options.opt_wrap, 1);
    EXPECT_EQ(mask_options.opt_exit_key, 1);
    EXPECT_EQ(mask_options.opt_close_list_first, 1);
    EXPECT_EQ(mask_options.list_search, 1);
    EXPECT_EQ(mask_options.show_zero_dates, 1);
    EXPECT_EQ(mask_options.edit_fn_switches[fn_browse_forward], 1);
    EXPECT_EQ(mask_options.edit_fn_switches[fn_key_help], 1);
    // These two keep the zero set after the save, which shows that restoring skips them rather
    // than copying the whole block.
    EXPECT_EQ(mask_options.edit_fn_switches[fn_browse_back], 0);
    EXPECT_EQ(mask_options.opt_insert_mode, 0);
    // mask_options is global, so the zeros left in it would otherwise reach later tests.
    msk_options_reset();
}

TEST(OptionBlock, DialogueCapturesTheOptionsItStartsWith)
{
    script s;
    // This has to follow the construction of s, because the script constructor resets the options.
    mask_options.opt_hints = 0;
    s.masks[5] = window_mask();
    s.keys({key_escape});
    // A nested dialogue keeps its context after ending, so the captured options can still be read.
    s.run(dialog_nested, 5);
    ASSERT_NE(levels[1].dialog, nullptr);
    EXPECT_EQ(levels[1].dialog->saved_options.options.opt_hints, 0);
    EXPECT_EQ(levels[1].dialog->saved_options.options.opt_wrap, 1);
}
