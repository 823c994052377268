// Window utilities: cell positions for the graphics layer, rounding, text
// zoom, the look pair swap, stripping "&" marks and the focus rectangle.
#include <gtest/gtest.h>

#include <string>

#include "plat/backing.h"
#include "plat/window.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/str_obj.h"
#include "win/util_grid.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

TEST(UtilGrid, CellToPixelAndRounding)
{
    wolm::cell_width = 8;
    wolm::cell_height = 16;
    wolm::grid_left_margin = 12;
    wolm::keybar_height = 33;
    // Type 1 counts columns and type 2 rows, both from 1; another type gives 0. Flag 0 gives a
    // position: row 1 lies at key bar 33 + 1 = 34. Flag 1 leaves out margin and key bar: column 3
    // gives 2 * 8 = 16, and row 1.5 gives 0.5 * 17 = 8.5, cut to 8.
    struct case_ {
        int type;
        double v;
        int flag, pixel;
    } cases[] = {{1, 1.0, 0, 12}, {1, 3.0, 1, 16}, {2, 1.0, 0, 34}, {2, 2.0, 1, 17}, {2, 1.5, 1, 8}, {3, 5.0, 0, 0}};
    for (const case_& c : cases)
        EXPECT_EQ(wolm::__win_cell_to_pixel(c.type, c.v, c.flag), c.pixel) << c.type << " " << c.v;
    wolm::keybar_height = 0;
    wolm::grid_left_margin = 0;

    // The results agree with adding 50 and then dividing by 100 with truncation. So 150 becomes
    // 200 / 100 = 2, while -150 becomes -100 / 100 = -1 and not -2.
    struct round_case {
        int v, r;
    } rounds[] = {{149, 1}, {150, 2}, {0, 0}, {99, 1}, {250, 3}, {-150, -1}};
    for (const round_case& r : rounds)
        EXPECT_EQ(wolm::__win_div100_round(r.v), r.r) << r.v;
}

TEST(UtilGrid, TextZoomIsLimitedAndNegativeMeansPoints)
{
    // A positive factor is stored times 100 and kept within 50 to 2400: 0.1 would be 10 and is
    // raised, 40 would be 4000 and is lowered. A negative value is neither scaled nor raised to
    // 50; it only loses its fraction, so -10.7 becomes -10.
    wolm::__win_set_text_zoom(1.5);
    EXPECT_EQ(wolm::con_line_height, 150);
    wolm::__win_set_text_zoom(0.1);
    EXPECT_EQ(wolm::con_line_height, 50);
    wolm::__win_set_text_zoom(40);
    EXPECT_EQ(wolm::con_line_height, 2400);
    wolm::__win_set_text_zoom(-10.7);
    EXPECT_EQ(wolm::con_line_height, -10);
    wolm::__win_set_text_zoom(1.0);
}

TEST(UtilGrid, SwapColourPairSavesOneSlot)
{
    wolm::ini_settings_reset();
    wolm::__win_swap_colour_pair(0, 0, 0);
    EXPECT_EQ(wolm::ini_settings.gr_standard_color, 0);
    EXPECT_EQ(wolm::ini_settings.gr_wolm_standard, 0);
    // Both settings take the first argument; the 5s appear in neither of them.
    wolm::__win_swap_colour_pair(1, 5, 5);
    EXPECT_EQ(wolm::ini_settings.gr_standard_color, 1);
    EXPECT_EQ(wolm::ini_settings.gr_wolm_standard, 1);
}

TEST(UtilGrid, StripAmpersandsRemovesEveryOne)
{
    wolm::str_pool_init();
    // A doubled "&&" leaves no single "&" behind, and the blanks on both sides of it stay, hence
    // two blanks in the result. Of 15 characters four go, which leaves the length 11.
    wolm::str_obj* s = wolm::__str_temp("&Datei && &Ende");
    wolm::__str_strip_ampersands(s);
    EXPECT_STREQ(s->data, "Datei  Ende");
    EXPECT_EQ(s->len, 11);
}

TEST(UtilGrid, FocusRectangleIsErasedByDrawingItAgain)
{
    static bool registered = plat::register_class("util_grid_test", plat::default_proc, 0);
    (void)registered;
    plat::create_params p;
    p.class_name = "util_grid_test";
    p.style = plat::ws_visible | plat::ws_overlapped;
    p.width = 200;
    p.height = 100;
    const plat::Window w = plat::create_window(p);
    wolm::win_stack_reset(w);
    wolm::current_level = 0;
    wolm::cell_width = 8;
    wolm::cell_height = 16;
    // A copy of the pixels, not a reference, because the drawing below changes the window's own
    // image.
    const plat::pixel_image before = *plat::backing_of(w);
    wolm::__win_focus_rect_cells(2, 3, 2, 10);
    EXPECT_NE(wolm::focus_rect.top, -9999);
    // With a left margin of 0, column 3 begins at 2 * 8 = 16 and column 10 ends at 10 * 8 = 80,
    // which gives 15 and 83.
    EXPECT_EQ(wolm::focus_rect.left, 15);  // one pixel left of column 3
    EXPECT_EQ(wolm::focus_rect.right, 83); // three beyond column 10
    EXPECT_NE(plat::backing_of(w)->pixels, before.pixels);
    // The row -9999 asks for no new rectangle: the old one is drawn over itself, which must bring
    // back every pixel, and top keeps -9999 as the mark that none is shown.
    wolm::__win_focus_rect_cells(-9999, 0, 0, 0);
    EXPECT_EQ(wolm::focus_rect.top, -9999);
    EXPECT_EQ(plat::backing_of(w)->pixels, before.pixels);
    plat::destroy_window(w);
}

} // namespace
