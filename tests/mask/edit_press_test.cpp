// The mouse in the field editor, driven through a real mask dialogue: a
// press on a later, an earlier, a disabled or the current field, a press on
// no field (event 132), a press on another window level, an exit routine
// that refuses the move; and key 5009, after which the editor goes on in
// the dialogue of the level that became current.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "mask/display_click.h"
#include "mask/display_state.h"
#include "mask/edit_answer.h"
#include "mask/edit_field.h"
#include "mask_script.h"
#include "runtime/key_events.h"
#include "win/win_activate.h"
#include "win/win_mouse.h"

namespace {

using namespace wolm;
using mask_test::entry_field;
using mask_test::mask_def;
using mask_test::script;

// One scripted input: a key, a press of the left button at a cell of a
// level, or the activation of another level (key 5009 follows).
struct input {
    int key = 0;
    int row = 0, col = 0, level = 0;
    int activate = -1;  // level made current before 5009 is read
};
input press(int row, int col, int level = 0) { return {key_click, row, col, level}; }
input activate(int level) { return {key_request_switch_dialog, 0, 0, 0, level}; }

std::deque<input> inputs;

int next_input()
{
    if (inputs.empty()) {
        ADD_FAILURE() << "the editor wants a key but the script has none left";
        return key_escape;
    }
    const input i = inputs.front();
    inputs.pop_front();
    if (i.key == key_click) {
        mouse_pos.level = i.level;
        mouse_pos.row = i.row;
        mouse_pos.col = i.col;
    }
    if (i.activate >= 0) {
        // What the window system does when the user activates a level.
        current_level = i.activate;
        __win_load_mask_vars(levels[current_level].dialog);
    }
    return i.key;
}

// The field whose row is the pressed row (every test field is five cells
// wide from column 10).
int field_in_row(const mask_dialog* d)
{
    const int count = *d->refs.field_count;
    for (int f = 1; f <= count; ++f)
        if (fld_desc_num(d->tables.desc[f], fd_row, 2) == mouse_pos.row && mouse_pos.col >= 10 &&
            mouse_pos.col < 15)
            return f;
    return 0;
}

void use_real_editor(script&)
{
    mask_hooks.edit_field = &__msk_edit_field;
    mask_hooks.read_key = &next_input;
    mask_hooks.press_field = &field_in_row;
    abort_key = key_escape;
    mask_options.opt_insert_mode = 0;  // typed characters overwrite
    msk_display_state_reset();
    mouse_pos = mouse_pos_t{};
}

// Field 1 with exit routine 31, field 2 disabled, field 3 with entry routine 33.
mask_def three_fields()
{
    return mask_def({{entry_field(1, 10, 5, 0, 31), "abcde"},
                     {entry_field(2, 10, 5, 0, 0, 'D', 'N'), "fffff"},
                     {entry_field(3, 10, 5, 33, 0), "ghijk"}});
}

struct press_case {
    const char* name;
    std::vector<input> inputs;  // the exit key is added at the end
    std::vector<std::string> values;  // fields 1..3 afterwards
    std::string routines;             // routines that ran, in order
    std::string messages;
    void (*setup)(script&) = nullptr;
};

void PrintTo(const press_case& c, std::ostream* os) { *os << c.name; }

class EditPressTest : public ::testing::TestWithParam<press_case> {};

TEST_P(EditPressTest, PressMovesStaysOrRefuses)
{
    const press_case& c = GetParam();
    script s;
    use_real_editor(s);
    s.masks[1] = three_fields();
    s.routines[31] = [] {};
    s.routines[33] = [] {};
    if (c.setup)
        c.setup(s);
    inputs.assign(c.inputs.begin(), c.inputs.end());
    inputs.push_back({key_escape});
    s.run(dialog_nested);

    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(s.value(1, f), c.values[f - 1]) << "field " << f;
    std::string routines, messages;
    for (const std::string& t : s.trace)
        if (t[0] == 'R')
            routines += t.substr(1) + " ";
    for (const auto& m : s.messages)
        messages += m.second + "|";
    EXPECT_EQ(routines, c.routines);
    EXPECT_EQ(messages, c.messages);
    EXPECT_TRUE(inputs.empty());
    event_clear_all();
}

void refusing_exit(script& s)
{
    // The exit routine keeps the user in the field being left.
    s.routines[31] = [] {
        script& a = *script::active;
        if (a.c.nav_request == -1) {
            a.c.current_field = a.c.tables.tab_order[a.c.current_field];
            a.c.nav_request = 1;
        }
    };
}
void answer_outside(script&)
{
    event_handlers[event_press_outside_fields] = [](int) {
        event_answer = 2;
        __str_assign(&event_answer_text, __str_temp("AUSSEN"));
    };
    event_arguments[event_press_outside_fields] = 1;
}
void click_to_start(script&) { click_cursor_start = 1; }

INSTANTIATE_TEST_SUITE_P(
    Cases, EditPressTest,
    ::testing::Values(
        // The exit routine of the field left runs, the field between is not
        // entered, the pressed field's entry routine runs and the typed
        // character goes where the press was.
        press_case{"LaterField", {press(3, 12), {'X'}}, {"abcde", "fffff", "ghXjk"}, "31 33 ", ""},
        press_case{"LaterFieldCursorAtStart", {press(3, 12), {'X'}}, {"abcde", "fffff", "Xhijk"}, "31 33 ", "",
                   click_to_start},
        // Behind the text the cursor stands behind its last character.
        press_case{"EarlierFieldGoesBackWithoutExitRoutine",
                   {{key_return}, press(1, 14), {'Y'}},
                   {"abcdY", "fffff", "ghijk"},
                   "31 33 ",
                   ""},
        press_case{"DisabledFieldKeepsTheEditor",
                   {press(2, 11), press(1, 10), {'Z'}},
                   {"Zbcde", "fffff", "ghijk"},
                   "",
                   "Feld ist nicht \x84nderbar|"},
        press_case{"RefusingExitRoutineKeepsTheField",
                   {press(3, 12), {key_home}, {'W'}},
                   {"Wbcde", "fffff", "ghijk"},
                   "31 ",
                   "",
                   refusing_exit},
        press_case{"PressOnNoFieldRaisesEvent132", {press(9, 10)}, {"AUSSE", "fffff", "ghijk"}, "", "", answer_outside},
        press_case{"PressOnNoFieldWithoutHandlerDoesNothing", {press(9, 10), {'Q'}}, {"Q    ", "fffff", "ghijk"}, "",
                   ""},
        press_case{"PressOnAnotherLevelIsIgnored", {press(3, 12, 1)}, {"abcde", "fffff", "ghijk"}, "", ""}));

// Key 5009: the user activated the level of another dialogue while the
// editor waited in a sub-mask; the keys typed then belong to that dialogue.
TEST(EditSwitchDialogue, KeysAfterActivationGoToTheOtherLevelsDialogue)
{
    script s;
    use_real_editor(s);
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "abcde"}});
    mask_def sub({{entry_field(1, 10, 5), "vwxyz"}});
    sub.window = true;
    s.masks[2] = sub;
    s.c.fkey_routines[1] = 100;
    s.routines[100] = [] {
        script& a = *script::active;
        a.c.current_mask = 2;
        __msk_run_dialog(dialog_nested, a.refs());
    };
    inputs = {{key_f1}, {key_home}, {'Q'}, activate(0), {key_home}, {'R'}, {key_escape}, {key_escape}};
    s.run(dialog_main, 1);

    EXPECT_EQ(s.value(2, 1), "Qwxyz");
    EXPECT_EQ(s.value(1, 1), "Rbcde");
    EXPECT_EQ(s.trace, (std::vector<std::string>{"B1", "R100", "B2"}));
    EXPECT_TRUE(inputs.empty());
    EXPECT_EQ(current_level, 0);
}

// Activating a level without a dialogue switches nothing: the editor stays
// in its own field.
TEST(EditSwitchDialogue, LevelWithoutDialogueSwitchesNothing)
{
    script s;
    use_real_editor(s);
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "abcde"}});
    inputs = {activate(3), {key_home}, {'S'}, {key_escape}};
    s.run(dialog_nested, 1);
    current_level = 0;
    EXPECT_EQ(s.value(1, 1), "Sbcde");
    EXPECT_TRUE(inputs.empty());
}

} // namespace
