// A scroll-bar field on a real level window: the user's actions on its bar
// step the field's variable within the option's range and the bar follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "mask/fld_scroll_access.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/mask_tables.h"
#include "plat/control.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "win/ctl_node_ops.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_scroll.h"
#include "win/win_start.h"

#include "tests/mask/mask_windows.h"

namespace {

using namespace wolm;

// The tables are members because a bar action after SetUp still writes through var[1] into value.
// Slot 0 of the arrays holds no field, as fields and positions count from 1.
class ScrollField : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body but TearDown still runs, so it may meet a fixture
    // without a window or controls.
    void SetUp() override
    {
        mask_windows::reset_state();
        text_state_reset();
        msg_set_sink([](int, const char*) {});
        ASSERT_EQ(win_start("qz4"), 1);
        win_connect_screen();
        fld_install_controls();
        ctl_node_ops_install();
        fld_install_scroll_access();
        window_depth_limit = 50;
        ASSERT_EQ(__win_open(1, 2, 20, 70, 2, 2, "Regler", 0), 1);

        // Row 3, column 5, a scroll bar of 1 cell, enabled; option: vertical,
        // 3 x 1 cells, minimum 5, maximum 100, page 10.
        text = std::string(55, ' ');
        text.replace(0, 2, "03");
        text.replace(4, 3, "001");
        text[11] = 'O';
        text[12] = 'N';
        text[13] = 'J';
        text[35] = 'A';
        // Columns 2 and 3, the two-digit form of the column, stay blank; only these three digits
        // carry the 5.
        text.replace(52, 3, "005");
        text += "&";
        // The pointer is taken after the last append, which may move the string's storage;
        // appending to text later could leave the descriptor with a stale pointer.
        desc[1].text = text.data();
        __str_assign(&value, __str_temp("95"));
        var[1].text = &value;
        __str_assign(&option, __str_temp("V030010000050010000010"));
        options[1] = &option;
        order[1] = 1;
        ASSERT_EQ(__fld_create_controls(1, var, desc, options, 1, order, nullptr, nullptr), 1);
        plat::test::pump_until_idle();
        bar = fld_node_of_position(1, desc, order);
        ASSERT_NE(bar, nullptr);
    }
    // The controls go first, while their level window still exists. The hooks are emptied so that
    // they do not stay installed for later tests.
    void TearDown() override
    {
        __fld_destroy_controls();
        control_field_access = control_field_hooks{};
        scroll_to_control = nullptr;
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
    }

    std::string text;
    field_desc desc[2];
    field_var var[2];
    str_obj value, option;
    str_obj* options[2] = {nullptr, nullptr};
    int order[2] = {0, 0};
    control_node* bar = nullptr;
};

// The steps build on each other, so their order matters: 95 goes to 100, a page up gives 90, a
// line up 89, the thumb at 2 is raised to the minimum 5, and code 7 then leads from 5 to 100.
TEST_F(ScrollField, BarActionsStepTheVariableAndTheBarFollows)
{
    const plat::Window level_window = levels[current_level].window;
    struct action {
        int code, thumb;
        const char* value;
    } const actions[] = {
        {plat::msg::sb_page_down, 0, "100"},  // 95 + 10, held at the maximum
        {plat::msg::sb_page_up, 0, "90"},
        {plat::msg::sb_line_up, 0, "89"},
        {plat::msg::sb_thumb_position, 2, "5"},  // below the minimum
        {7, 0, "100"},
    };
    for (const action& a : actions) {
        // The bar reports to its parent, the level window.
        plat::send_message(level_window, plat::msg::vscroll, plat::msg::make_wparam(a.code, a.thumb),
                           static_cast<intptr_t>(bar->window));
        // Variable and bar are compared separately, since an action could change one and leave the
        // other behind.
        EXPECT_STREQ(value.data, a.value) << "code " << a.code;
        EXPECT_EQ(plat::scroll_control_info(bar->window).position, std::atoi(a.value)) << "code " << a.code;
    }
}

} // namespace
