// Fields shown as controls in a running mask dialogue on a real window: a
// combo box shows the item its variable holds, the user's choice reaches
// the variable and the field's exit routine, and the control holds the
// dialogue's focus state exactly while the walk stands in its field.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_state.h"
#include "mask/display_redisplay.h"
#include "mask/edit_field.h"
#include "mask_script.h"
#include "plat/control.h"
#include "plat/test_seam.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;
using mask_test::entry_field;
using mask_test::mask_def;
using mask_test::script;

// A combo box at row 3 with the items Bonn, Köln, Mainz and exit routine 41.
std::string combo_field()
{
    std::string d = entry_field(3, 10, 10, 0, 41, 'L');
    d.resize(fd_picture);
    return d + "&Bonn;K\x94ln;Mainz";
}

std::deque<int> keys;
std::deque<int> choices;  // the item the user picks before each 5101
constexpr int close_level = 99999;  // script step: the user closes the top level

control_node* combo_node()
{
    const mask_test::built_mask& b = script::active->built.at(1);
    return fld_node_of_position(2, b.desc.data(), b.tab_order.data());
}

int next_key()
{
    if (keys.empty()) {
        ADD_FAILURE() << "the editor wants a key but the script has none left";
        return key_escape;
    }
    int k = keys.front();
    keys.pop_front();
    if (k == close_level && !keys.empty()) {
        __win_close(0);
        k = keys.front();
        keys.pop_front();
    }
    if (k == 5101 && !choices.empty()) {
        // The user picks an item in the open list.
        plat::list_set_selection(combo_node()->window, choices.front());
        choices.pop_front();
    }
    return k;
}

class FieldControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_settings_reset();
        con_colours_reset();
        con_screen_reset();
        text_state_reset();
        ASSERT_EQ(win_start("qz4"), 1);
        win_connect_screen();
        fld_install_controls();
        msk_display_connect();
        mask_hooks.edit_field = &__msk_edit_field;
        mask_hooks.read_key = &next_key;
        abort_key = key_escape;
    }
    void TearDown() override
    {
        __fld_destroy_controls();
        for (auto& l : levels)
            l.dialog = nullptr;
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
    }
    script s;
};

TEST_F(FieldControls, ComboValueReachesTheControlAndTheChoiceTheVariable)
{
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "abcde"}, {combo_field(), "K\x94ln"}}, 40);
    int shown_at_build = -2, focus_in_routine = -1, command_in_routine = -1;
    std::string value_in_routine;
    s.routines[40] = [&] {
        mask_test::built_mask& b = s.built.at(1);
        __fld_create_controls(1, b.vars.data(), b.desc.data(), nullptr, 2, b.tab_order.data(), nullptr,
                              levels[current_level].dialog);
        __msk_redisplay(0);
        shown_at_build = plat::list_selection(combo_node()->window);
    };
    s.routines[41] = [&] {
        focus_in_routine = combo_node()->focus;
        command_in_routine = control_command;
        value_in_routine = field_text.data ? field_text.data : "";
    };
    keys = {key_return, 5101, key_escape};
    choices = {2};
    s.run(dialog_nested, 1);

    EXPECT_EQ(shown_at_build, 1);  // "Köln"
    EXPECT_EQ(s.value(1, 2), "Mainz");
    EXPECT_EQ(value_in_routine, "Mainz");
    EXPECT_EQ(command_in_routine, 1);
    EXPECT_EQ(focus_in_routine, 1);
    EXPECT_EQ(combo_node()->focus, 0);  // the walk left the field
    EXPECT_TRUE(keys.empty());
}

TEST_F(FieldControls, ComboShowsAValueSetWhileAnotherLevelWasCurrent)
{
    s.masks[1] = mask_def({{entry_field(1, 10, 5), "abcde"}, {combo_field(), "K\x94ln"}}, 40);
    s.routines[40] = [&] {
        mask_test::built_mask& b = s.built.at(1);
        __fld_create_controls(1, b.vars.data(), b.desc.data(), nullptr, 2, b.tab_order.data(), nullptr,
                              levels[current_level].dialog);
        __msk_redisplay(0);
    };
    // The combo's exit routine opens a window and sets the value; the walk
    // waits until the window is closed again.
    s.routines[41] = [&] {
        mask_test::built_mask& b = s.built.at(1);
        __str_assign(b.vars[2].text, __str_temp("Bonn"));
        win_pos_row = win_pos_col = 5;
        ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Auswahl", 0), 1);
    };
    keys = {key_return, 5101, close_level, key_escape};
    choices = {2};
    s.run(dialog_nested, 1);

    const control_node* combo = combo_node();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(plat::list_selection(combo->window), 0);  // "Bonn", though the user had picked "Mainz"
    EXPECT_EQ(s.value(1, 2), "Bonn");
    EXPECT_TRUE(keys.empty());
}

} // namespace
