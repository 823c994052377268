// The column under the mouse in a field shown in the proportional field
// font: the pointer's pixel x measured against the real glyph widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/display_cursor_x.h"
#include "mask/display_state.h"
#include "mask_script.h"
#include "plat/dc.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

class CursorX : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = plat::register_class("cursor_x_test", plat::default_proc, 0);
        (void)registered;
        ini_settings_reset();
        msk_display_state_reset();
        plat::create_params p;
        p.class_name = "cursor_x_test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 660;
        p.height = 420;
        w = plat::create_window(p);
        win_stack_reset(w);
        __win_fonts_create(16, 8, 0);
        ini_settings.gr_fieldfont = 0;  // proportional
        add(mask_test::entry_field(1, 10, 8));
        add(mask_test::entry_field(2, 10, 4, 0, 0, 'D', 'J', 'N'));
        d.level = 0;
        d.tables.desc = desc.data();
        d.refs.field_count = &count;
    }
    void TearDown() override
    {
        win_fonts_free();
        plat::destroy_window(w);
    }
    void add(const std::string& text)
    {
        texts.emplace_back(text.begin(), text.end());
        texts.back().push_back(0);
        desc.resize(texts.size() + 1);
        for (size_t i = 0; i < texts.size(); ++i)
            desc[i + 1].text = texts[i].data();
        count = static_cast<int>(texts.size());
    }
    int width(const char* s)
    {
        plat::Dc dc = plat::Dc::for_window(w);
        dc.select_font(win_class_font(0));
        return dc.text_width(s);
    }
    plat::Window w = plat::no_window;
    std::vector<std::vector<char>> texts;
    std::vector<field_desc> desc;
    int count = 0;
    mask_dialog d;
};

TEST_F(CursorX, BoundaryLeftOfThePointerByGlyphWidths)
{
    const int x0 = __win_col_to_x(10, 0);
    const int i = width("i"), W = width("W");
    ASSERT_GT(W, i + 2) << "the field font is not proportional";
    const char* text = "iiWWii";
    // In the middle of the first W: the boundary before it.
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 0, x0 + 2 * i + W / 2), 12);
    // A whole character fits once the pointer reaches its right edge.
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 0, x0 + 2 * i + W - 1), 12);
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 0, x0 + 2 * i + W), 13);
    // Left of the field, and far beyond its text.
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 0, x0 - 5), 10);
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 0, x0 + 1000), 16);
    // Scrolled by two: measured from the first W, the offset added back.
    EXPECT_EQ(__msk_cursor_x(d, 1, text, 2, x0 + W + W / 2), 13);
    // No such field.
    EXPECT_EQ(__msk_cursor_x(d, 3, text, 0, x0), 0);
}

TEST_F(CursorX, NumberMeasuredWhereThePainterShiftsIt)
{
    const int x0 = __win_col_to_x(10, 0);
    const int shift = 4 * cell_width - width("9912");
    ASSERT_GT(shift, 0);
    const int x = x0 + shift + width("99") + width("1") / 2;  // middle of the "1"
    numeric_align = 1;
    EXPECT_EQ(__msk_cursor_x(d, 2, "  12", 0, x), 12);
    numeric_align = 2;  // not shifted: the same pointer lies right of the "2"
    EXPECT_EQ(__msk_cursor_x(d, 2, "  12", 0, x0 + width("99") + width("1") / 2), 12);
    EXPECT_EQ(__msk_cursor_x(d, 2, "  12", 0, x0 + shift + width("9912")), 14);
    numeric_align = 0;
}

} // namespace
