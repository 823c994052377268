// Colours of field controls by kind, standard-colour switch, the box under
// the control and the level's gradient.
#include "win/win_ctl_colour.h"

#include <gtest/gtest.h>

#include <string>

#include "plat/dc_sys_colour.h"
#include "plat/msg.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/box_list.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

// Runs without a real window: each test links one node for a made-up handle into level 1, sets its
// kind, colour switch and perhaps a box beneath it, then puts a colour message to
// __win_ctl_colour. The answer tells whether the control takes colours from the program, and the
// filled structure which ones. Node, box and descriptor belong to the fixture while the global
// level holds plain pointers to them. The last test sends messages to the control's erase filter
// instead.
constexpr plat::Window control = 4242;

class CtlColour : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_settings_reset();
        con_colours_reset();
        win_palette_reset();
        win_gui_colours_reset();
        win_stack_reset(plat::no_window);
        __win_create_look_brushes();
        current_level = 1;
        // Sixty blanks leave every descriptor position unset. The node keeps a pointer into this
        // string, so a test may overwrite single characters but must not let the string
        // reallocate.
        desc = std::string(60, ' ');
        node.window = control;
        node.row = 5;
        node.column = 10;
        node.colour_class = 'N';
        node.desc = desc.c_str();
        levels[1].control_list = &node;
    }
    void TearDown() override
    {
        // The fixture object dies after each test, so the global level must let go of its members
        // first.
        levels[1].control_list = nullptr;
        levels[1].box_list = nullptr;
        current_level = 0;
    }
    // The box spans rows 1 to 10 and columns 1 to 40 and so encloses the control at row 5, column
    // 10. A fill of -1 names no colour of its own and leaves the choice to style and letter. There
    // is one box object, so a second call replaces the first box.
    void box_under(int style, int r = -1, int g = -1, int b = -1, char letter = 'N')
    {
        box.top = 1;
        box.left = 1;
        box.bottom = 10;
        box.right = 40;
        box.style = style;
        box.colour_letter = letter;
        box.fill[0] = r;
        box.fill[1] = g;
        box.fill[2] = b;
        levels[1].box_list = &box;
    }
    intptr_t ask(plat::ctl_colours& out) { return __win_ctl_colour(plat::msg::ctlcolor, &out, control); }

    control_node node;
    box_object box;
    std::string desc;
};

TEST_F(CtlColour, KindsAndStandardColours)
{
    struct row {
        char kind;
        int standard;
        intptr_t answer;
        plat::colour background;
    };
    const plat::colour window_bg = look.window_background;
    const row rows[] = {
        {'E', 1, 0, 0},               // edits keep the desktop's colours
        {'I', 1, 0, 0},
        {'L', 1, 0, 0},               // a drop-down list without its own edit field too
        {'T', 1, 1, window_bg},       // no box on a level window: the window background
        {'C', 1, 1, window_bg},
        {'B', 1, 1, window_bg},
    };
    for (const row& r : rows) {
        node.kind = r.kind;
        node.standard_colours = r.standard;
        // A fresh structure for each row keeps a colour left by the row before from passing the
        // check.
        plat::ctl_colours out;
        EXPECT_EQ(ask(out), r.answer) << r.kind;
        if (r.answer) {
            EXPECT_EQ(out.mode, plat::ctl_colours::solid) << r.kind;
            EXPECT_EQ(out.background_rgb, r.background) << r.kind;
            EXPECT_EQ(out.text_rgb, plat::system_colour(plat::sys_colour::window_text)) << r.kind;
        }
    }
    plat::ctl_colours out;
    // The next handle matches no node in the list, so the lookup fails and the answer is 0.
    EXPECT_EQ(__win_ctl_colour(plat::msg::ctlcolor, &out, control + 1), 0);  // no field control
}

TEST_F(CtlColour, GradientShowsThroughUnlessTheFieldKeepsItsBackground)
{
    // The other tests count on the reset settings having no gradient; only here is one switched
    // on.
    ini_settings.win_gradient[0] = 10;
    for (int i = 1; i < 6; ++i)
        ini_settings.win_gradient[i] = 200;
    node.standard_colours = 1;
    for (char kind : {'T', 'C', 'R'}) {
        node.kind = kind;
        plat::ctl_colours out;
        ASSERT_EQ(ask(out), 1);
        EXPECT_EQ(out.mode, plat::ctl_colours::transparent) << kind;
    }
    // Index 29, the 30th character, is where the descriptor says that the field keeps its
    // background. The kind is still 'R' from the loop's last pass, which was transparent a moment
    // ago.
    desc[29] = 'J';
    node.desc = desc.c_str();
    plat::ctl_colours out;
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.mode, plat::ctl_colours::solid);
    // A box with a frame under the control hides the gradient too.
    desc[29] = ' ';
    // The 'J' is taken back first, so a solid answer can now come only from the box.
    box_under(2);
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.mode, plat::ctl_colours::solid);
}

TEST_F(CtlColour, BoxesUnderTheControlDecide)
{
    node.kind = 'C';
    node.standard_colours = 1;
    plat::ctl_colours out;
    box_under(0, 10, 20, 30);
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.background_rgb, plat::make_rgb(10, 20, 30));  // the box's own fill
    box_under(10);
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.background_rgb, plat::make_rgb(192, 192, 192));
    box_under(3, -1, -1, -1, 'D');
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.background_rgb, look.mark);

    // Without standard colours: the class of the box's letter, and grey with
    // black text inside boxes of styles 10 and 11.
    node.standard_colours = 0;
    // The same box as before: only the colour switch differs, so it alone moves the background
    // from look.mark to the class colour.
    box_under(3, -1, -1, -1, 'D');
    ASSERT_EQ(ask(out), 1);
    // The low four bits hold the background's palette index. A value of 0x17 would give entry 7;
    // 0x10 gives 0, which is then replaced by 7 as well.
    int bg = colour_class[2][1] & 0x0F;
    if (bg == 0)
        bg = 7;  // a black class background under a box shows grey
    EXPECT_EQ(out.background_rgb, plat::make_rgb(palette[bg].rgb[0], palette[bg].rgb[1], palette[bg].rgb[2]));
    box_under(11);
    ASSERT_EQ(ask(out), 1);
    EXPECT_EQ(out.background_rgb, plat::make_rgb(192, 192, 192));
    EXPECT_EQ(out.text_rgb, plat::make_rgb(palette[0].rgb[0], palette[0].rgb[1], palette[0].rgb[2]));
}

intptr_t previous_seen = 0;
// Stands in for the procedure the control had before the filter; the 7 shows that its result comes
// back unchanged.
intptr_t previous_filter(plat::Window, unsigned message, uintptr_t, intptr_t)
{
    previous_seen = message;
    return 7;
}

TEST_F(CtlColour, EraseFilterPassesOtherMessagesOn)
{
    node.kind = 'T';
    // No earlier procedure is set on the node yet, so the filter can only ask for default
    // forwarding.
    EXPECT_EQ(__win_ctl_erase_proc(control, plat::msg::keydown, 0, 0), plat::ctl_forward);
    node.previous_proc = previous_filter;
    EXPECT_EQ(__win_ctl_erase_proc(control, plat::msg::keydown, 0, 0), 7);
    EXPECT_EQ(previous_seen, static_cast<intptr_t>(plat::msg::keydown));
    // Without a gradient the background is not the filter's.
    EXPECT_EQ(__win_ctl_erase_proc(control, plat::msg::erasebkgnd, 0, 0), 7);
}

} // namespace
