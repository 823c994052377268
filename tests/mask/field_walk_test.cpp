// The field walk driven headlessly: scripted keys, a scripted editor, test
// masks of a few descriptors and a table of routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mask/field_order.h"
#include "runtime/date_text.h"
#include "mask/queue_refresh.h"
#include "tests/mask/mask_script.h"

using namespace mask_test;
using strings = std::vector<std::string>;

namespace {

// Three enabled text fields on rows 1..3.
mask_def three_fields(int entry2 = 0, int exit2 = 0)
{
    return mask_def({{entry_field(1, 10, 5), "aaaaa"}, {entry_field(2, 10, 5, entry2, exit2), "bbbbb"},
                     {entry_field(3, 10, 5), "ccccc"}});
}

strings edits(const script& s)
{
    strings out;
    for (const std::string& t : s.trace)
        if (t[0] == 'E' || t[0] == 'B')
            out.push_back(t);
    return out;
}

} // namespace

TEST(FieldOrder, IdentityListAndShortList)
{
    int order[6], position[6];
    __msk_init_field_order(0, 5, nullptr, order, position);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(position[i], i);
    }
    __msk_init_field_order(1, 5, "3,1, 5,2,4", order, position);
    EXPECT_EQ(std::vector<int>(order + 1, order + 6), (std::vector<int>{3, 1, 5, 2, 4}));
    EXPECT_EQ(std::vector<int>(position + 1, position + 6), (std::vector<int>{2, 4, 1, 5, 3}));
    __msk_init_field_order(1, 5, "2,1", order, position);
    EXPECT_EQ(std::vector<int>(order + 1, order + 6), (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(position + 1, position + 6), (std::vector<int>{2, 1, 0, 0, 0}));
}

TEST(FieldWalk, GoToUsesTheFieldNumberNotTheTabPosition)
{
    script s;
    mask_def m = three_fields(20);
    m.tab_list = "3,2,1";  // position 1 = field 3, position 2 = field 2, position 3 = field 1
    s.masks[1] = m;
    bool asked = false;
    s.routines[20] = [&] {
        if (asked)
            return;
        asked = true;
        s.c.current_mask = 1;
        s.c.current_field = 3;  // field 3, which stands at position 1
        s.c.nav_request = 1;
    };
    s.keys({key_return, key_return, key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(edits(s), (strings{"B1", "E3", "E3", "E2"}));
}

TEST(FieldWalk, SkippedFieldIsPassedInTheDirectionOfTravel)
{
    script s;
    s.masks[1] = three_fields(20, 21);
    s.routines[20] = [&] { s.c.field_skip = 1; };
    // Forward over field 2, on to 3, back over 2 to 1, then out.
    s.keys({key_return, key_up, key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(edits(s), (strings{"B1", "E1", "E3", "E1"}));
    // The skipped field's editor and exit routine never ran; its entry routine ran twice.
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "R20"), 2);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "R21"), 0);
}

TEST(FieldWalk, WrapAfterTheLastFieldInMainAndNestedDialogues)
{
    for (int type : {dialog_main, dialog_nested}) {
        script s;
        s.masks[1] = three_fields();
        s.keys({key_return, key_return, key_return, key_escape});
        s.run(type, 1);
        EXPECT_EQ(edits(s)[4], "E1") << type;
        EXPECT_EQ(edits(s)[1], "E1") << type;
    }
}

TEST(FieldWalk, SkippedLastFieldIsNotFollowedByTheWrap)
{
    {
        // Main dialogue: the next mask index is built.
        script s;
        s.masks[2] = mask_def({{entry_field(1, 10, 5), "a"}, {entry_field(2, 10, 5, 20), "b"}});
        s.masks[3] = mask_def({{entry_field(1, 10, 5), "x"}});
        s.masks[1] = mask_def({{entry_field(1, 10, 5), "m"}});
        s.routines[20] = [&] { s.c.field_skip = 1; };
        s.keys({key_return, key_escape, key_escape});
        s.run(dialog_main, 2);
        EXPECT_EQ(edits(s), (strings{"B2", "E1", "B3", "E1", "B1", "E1"}));
    }
    {
        // Nested dialogue: it ends.
        script s;
        s.masks[2] = mask_def({{entry_field(1, 10, 5), "a"}, {entry_field(2, 10, 5, 20), "b"}});
        s.routines[20] = [&] { s.c.field_skip = 1; };
        s.keys({key_return});
        s.run(dialog_nested, 2);
        EXPECT_EQ(edits(s), (strings{"B2", "E1"}));
        EXPECT_EQ(key_queued(), 0);
    }
}

TEST(FieldWalk, FieldsThatCannotBeEnteredArePassedAndTheWalkWraps)
{
    // A disabled text field is shown and passed; a disabled check box and a
    // styled text at the end are never entered, and the walk wraps.
    std::string check = entry_field(3, 10, 1, 0, 0, 'C', 'N');
    std::string styled = entry_field(4, 10, 8, 0, 0, 'T', 'J');
    script s;
    s.masks[2] = mask_def({{entry_field(1, 10, 5), "a"}, {entry_field(2, 10, 5, 0, 0, 'D', 'N'), "b"}, {check, "X"},
                           {styled, "Text"}});
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "m"}});
    s.keys({key_return, key_escape, key_escape});
    s.run(dialog_main, 2);
    EXPECT_EQ(edits(s), (strings{"B2", "E1", "E2", "E1", "B1", "E1"}));
}

TEST(FieldWalk, AllFieldsPassedOverDoesNotLoop)
{
    script s;
    s.masks[2] = mask_def({{entry_field(1, 10, 1, 0, 0, 'C', 'N'), "X"}, {entry_field(2, 10, 8, 0, 0, 'T'), "T"}});
    s.run(dialog_nested, 2);
    EXPECT_EQ(edits(s), (strings{"B2"}));
}

TEST(FieldWalk, MaskOfDisabledEntryFieldsEndsAfterOneRound)
{
    // Every field is only shown: nothing can ever be entered, so the walk
    // ends after one round instead of showing the fields for ever; fields
    // before an enabled one still wrap to it.
    const mask_def disabled({{entry_field(1, 10, 5, 0, 0, 'D', 'N'), "a"}, {entry_field(2, 10, 5, 0, 0, 'M', 'N'), "b"},
                             {entry_field(3, 10, 1, 0, 0, 'C', 'N'), "X"}});
    for (int type : {dialog_main, dialog_nested}) {
        script s;
        s.masks[2] = disabled;
        s.masks[3] = disabled;
        s.run(type, 2);
        EXPECT_EQ(edits(s), (strings{"B2", "E1", "E2"})) << "type " << type;
    }
    script s;
    s.masks[2] = mask_def({{entry_field(1, 10, 5, 0, 0, 'D', 'N'), "a"}, {entry_field(2, 10, 5), "b"},
                           {entry_field(3, 10, 5, 0, 0, 'D', 'N'), "c"}});
    s.keys({key_return, key_escape});
    s.run(dialog_nested, 2);
    EXPECT_EQ(edits(s), (strings{"B2", "E1", "E2", "E3", "E1", "E2"}));
}

TEST(FieldWalk, ExitKeyEndsMaskOneAndLeadsBackToMaskOneElsewhere)
{
    script s;
    s.masks[1] = three_fields();
    s.masks[4] = three_fields();
    s.keys({key_escape, key_return, key_escape});
    s.run(dialog_main, 4);
    EXPECT_EQ(edits(s), (strings{"B4", "E1", "B1", "E1", "E2"}));
    EXPECT_EQ(s.c.current_mask, 0);

    script n;
    n.masks[4] = three_fields();
    n.keys({key_escape});
    n.run(dialog_nested, 4);
    EXPECT_EQ(edits(n), (strings{"B4", "E1"}));
}

TEST(FieldWalk, BuilderWithoutTheNextMaskFallsBackToMaskOne)
{
    script s;
    mask_options.opt_wrap = 0;
    s.masks[1] = three_fields();
    s.masks[7] = mask_def({{entry_field(1, 10, 5), "a"}});
    s.keys({key_return, key_escape});
    s.run(dialog_main, 7);
    EXPECT_EQ(edits(s), (strings{"B7", "E1", "B1", "E1"}));
    EXPECT_EQ(s.builds_refused, 1);
}

TEST(FieldWalk, NestedDialogueWithoutWrapEndsAfterItsLastField)
{
    script s;
    mask_options.opt_wrap = 0;
    s.masks[7] = mask_def({{entry_field(1, 10, 5), "a"}});
    s.keys({key_return});
    s.run(dialog_nested, 7);
    EXPECT_EQ(edits(s), (strings{"B7", "E1"}));
}

TEST(FieldWalk, ExitRoutineSeesTheFieldAndCanKeepTheUserInIt)
{
    script s;
    s.masks[1] = three_fields(0, 30);
    std::vector<std::string> seen;
    int refusals = 1;
    s.routines[30] = [&] {
        seen.push_back(field_text.data);
        EXPECT_EQ(s.c.nav_request, -1);
        if (refusals-- > 0) {
            // Stay in the field: the position being left names its field.
            s.c.current_field = s.c.tables.tab_order[s.c.current_field];
            s.c.nav_request = 1;
        }
    };
    s.keys({key_return, key_return, 'q', key_return, key_up, key_up, key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(edits(s), (strings{"B1", "E1", "E2", "E2", "E3", "E2", "E1"}));
    EXPECT_EQ(seen, (strings{"bbbbb", "qbbbb"}));  // not run when leaving backwards
}

TEST(FieldWalk, ExitRoutineAfterEveryLeaveWhenNotForwardOnly)
{
    script s;
    mask_options.opt_exit_forward_only = 0;
    s.masks[1] = three_fields(0, 30);
    int calls = 0;
    s.routines[30] = [&] { ++calls; };
    s.keys({key_return, key_return, key_up, key_up, key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(calls, 2);  // the forward and the backward leave of field 2
}

TEST(FieldWalk, InvalidDateKeepsTheUserInTheField)
{
    script s;
    s.masks[1] = mask_def({{entry_field(1, 10, 8, 0, 0, 'D', 'J', 'D'), "20261332"}, {entry_field(2, 10, 5), "x"}});
    date_mode = 1;
    // First RETURN: invalid date, same field; the scripted key fixes it.
    mask_hooks.edit_field = [](mask_dialog* d, int type) {
        const int r = script::edit(d, type);
        if (script::active->editor_calls == 2)  // the user corrects the date
            std::memcpy(d->current_value.text->data, "20261231", 8);
        return r;
    };
    s.keys({key_return, key_return, key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(edits(s), (strings{"B1", "E1", "E1", "E2"}));
    ASSERT_FALSE(s.messages.empty());
    EXPECT_EQ(s.messages[0], std::make_pair(static_cast<int>(msg_notice), std::string("Datum ist fehlerhaft. Format ist TTMMJJJJ")));
}

TEST(FieldWalk, MaskWithoutFieldsRunsItsRoutineUntilItAsksForNothing)
{
    script s;
    s.masks[1] = mask_def({}, 40);
    s.masks[3] = three_fields();
    s.routines[40] = [] { fieldless_routine = 41; };
    int rounds = 0;
    s.routines[41] = [&] {
        if (++rounds == 1) {  // a menu command opens mask 3
            s.c.current_mask = 3;
            s.c.current_field = 2;
            s.c.nav_request = 1;
        }
    };
    s.keys({key_escape});
    s.run(dialog_nested, 1);
    // Mask 3 starts at the field the routine asked for; the exit key ends.
    EXPECT_EQ(edits(s), (strings{"B1", "B3", "E2"}));
    EXPECT_EQ(rounds, 1);

    script again;
    again.masks[1] = mask_def({}, 40);
    again.routines[40] = [] { fieldless_routine = 41; };
    again.run(dialog_main, 1);
    EXPECT_EQ(edits(again), (strings{"B1"}));
}

TEST(QueueRefresh, LeavesAQueueWithoutPageSwitchAloneAndEmptiesOneWithIt)
{
    script s;
    int switches = 0;
    static int* counter = nullptr;
    counter = &switches;
    key_hooks.redraw = [] { ++*counter; return redraw_none; };
    s.keys({'a', key_f1, key_control_code(2, 7)});
    const int before = key_queued();
    __msk_queue_refresh();
    EXPECT_EQ(key_queued(), before);
    EXPECT_EQ(switches, 0);
    s.keys({key_request_redraw, 'z'});
    __msk_queue_refresh();
    EXPECT_EQ(switches, 1);
    bool from_priority = false;
    EXPECT_EQ(key_take(from_priority), key_request_goto_field);
    EXPECT_EQ(key_take(from_priority), 0);
}

TEST(FieldWalk, RoutineThatLeavesAnotherLevelCurrentWaitsUntilTheDialoguesLevelReturns)
{
    script s;
    s.masks[1] = three_fields();
    s.masks[1].fields[0].desc = entry_field(1, 10, 5, 0, 30);
    s.routines[30] = [] { ++current_level; };  // a window of its own stays open
    mask_hooks.read_key = [] {
        const int key = script::read();
        if (key == 'k')
            --current_level;  // the user closes it; the dialogue's level is current again
        return key;
    };
    s.keys({key_return, 'u', 'k', key_escape});
    s.run(dialog_nested);
    EXPECT_EQ(current_level, 0);
    // The key that brought the level back is the editor's first key in field 2.
    EXPECT_EQ(s.value(1, 2), "kbbbb");
    EXPECT_EQ(s.value(1, 1), "aaaaa");
}

TEST(FieldWalk, RoutinesSeeTheValueOfNumberAndVariableFields)
{
    script s;
    std::string number = entry_field(1, 10, 8, 0, 30, 'D', 'J', 'N');
    number[7] = '0';
    number[8] = '2';  // two decimals
    s.masks[1] = mask_def({{number, "00012345"}, {entry_field(2, 10, 6, 0, 31, 'H'), "Bonn"}});
    std::vector<std::pair<double, std::string>> seen;
    s.routines[30] = s.routines[31] = [&] { seen.emplace_back(field_value, field_text.data); };
    s.keys({key_return, key_return, key_escape});
    s.run(dialog_nested);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0].first, 123.45);
    EXPECT_EQ(seen[0].second, "123.45");
    // A kind-H text is edited through a copy padded to the field width.
    EXPECT_EQ(seen[1].second, "Bonn  ");
}

TEST(FieldWalk, WithoutAnEditorTheDialogueEndsInsteadOfLooping)
{
    script s;
    s.masks[1] = three_fields();
    s.masks[4] = three_fields();
    mask_hooks.edit_field = nullptr;
    EXPECT_FALSE(msk_dialog_running());
    s.run(dialog_main, 4);
    EXPECT_EQ(edits(s), (strings{"B4", "B1"}));
    EXPECT_EQ(msk_live_dialogs(), 0);
}
