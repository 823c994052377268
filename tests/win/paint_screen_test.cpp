// The character screen drawn on a real main window: PRINT into the paint
// list, scrolling of items, the blink timer, the status strip, and a
// screenshot of a whole level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plat/backing.h"
#include "plat/dc_sys_colour.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "win/box_list.h"
#include "win/font_classes.h"
#include "win/gr_paint_list.h"
#include "win/look_colours.h"
#include "win/paint_level.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/status_window.h"
#include "win/util_blink.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

// Drives the console functions against a real window and checks both the paint list they fill and
// the pixels that result. The fixture creates the window, gives level 0 a list and connects the
// screen to it, so that printed text is drawn and recorded. Pixels are read from the backing image
// of the window or of the status strip. Two globals link the tests to the window procedure: ticks
// counts timer messages, and paint_levels lets paint messages through to the level painter.
int ticks = 0;
bool paint_levels = false;
intptr_t main_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::timer && wp == 1)
        ++ticks;
    // Closed except in the repaint test, so that elsewhere the pixels come from the direct output
    // and not from a repaint out of the list.
    if (m == plat::msg::paint && paint_levels)
        wolm::win_paint_handler(0, w);
    return plat::default_proc(w, m, wp, lp);
}

class PaintScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static is set once per process, so the classes are registered by the first test only
        // and shared by the others.
        static bool registered = plat::register_class("paint_screen_main", main_proc, 0) &&
                                 plat::register_class(wolm::status_class_name, plat::default_proc, 0);
        (void)registered;
        wolm::str_pool_init();
        wolm::ini_settings_reset();
        wolm::con_colours_reset();
        wolm::con_screen_reset();
        wolm::text_state_reset();
        wolm::win_gui_colours_reset();
        wolm::__win_create_look_brushes();
        wolm::cell_height = 16;
        wolm::cell_width = 8;
        wolm::keybar_height = 0;
        // Depends on cell_height and must follow it; the window height below needs the result in
        // turn.
        wolm::status_height = wolm::__win_status_height();
        plat::create_params p;
        p.class_name = "paint_screen_main";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 80 * 8;
        // A row is 17 pixels high, the cell height plus one. With the strip of 23 that makes 24 *
        // 17 + 23 = 431.
        p.height = 24 * 17 + wolm::status_height;
        main = plat::create_window(p);
        ASSERT_NE(main, plat::no_window);
        wolm::win_stack_reset(main);
        wolm::screen_rows = wolm::current_rows = 24;
        wolm::screen_cols = wolm::current_cols = 80;
        wolm::__win_fonts_create(16, 8, 0);
        wolm::win_connect_screen();
        wolm::levels[0].paint_list = wolm::__gr_paint_list_new();
    }
    // The screen is disconnected first, so that no output can reach the list once it is freed. The
    // timer and the blink flags are cleared as well, because a test that stops early may leave
    // them set.
    void TearDown() override
    {
        wolm::con_set_hooks(nullptr);
        wolm::__win_free_box_list(0);
        wolm::__gr_paint_list_free(wolm::levels[0].paint_list);
        wolm::levels[0].paint_list = nullptr;
        wolm::win_fonts_free();
        wolm::win_status_forget();
        plat::kill_timer(main, 1);
        wolm::blink_timer_running = 0;
        wolm::text_paint.draw_blink = 0;
        plat::destroy_window(main);
    }
    // Passes the length along, so text with control bytes such as \x1A goes through whole.
    static void print(const std::string& s) { wolm::__con_print(s.data(), static_cast<int32_t>(s.size())); }
    plat::Window main = plat::no_window;
};

TEST_F(PaintScreen, PrintAddsTextItemsAndClsKeepsOnlyPictures)
{
    wolm::__con_locate(3, 4, 0);
    print("Hallo");
    ASSERT_EQ(wolm::gr_paint_count(0), 1);
    const wolm::paint_item* item = wolm::gr_paint_first(0);
    EXPECT_EQ(item->kind, wolm::paint_text);
    EXPECT_EQ(item->text, "Hallo");
    EXPECT_EQ(item->row, 3);
    // Printing moves the cursor on: column 4 plus five characters is 9.
    EXPECT_EQ(wolm::con_col, 9);
    wolm::__gr_paint_add(wolm::paint_picture, 5, 5, 8, 20, "scan.jpg", 8);
    wolm::__con_cls_window();
    ASSERT_EQ(wolm::gr_paint_count(0), 1);
    EXPECT_EQ(wolm::gr_paint_first(0)->kind, wolm::paint_picture);
}

TEST_F(PaintScreen, PaintMessageRepaintsTheLevelFromItsList)
{
    wolm::__con_cls(wolm::__str_temp("Titel"), 1, 0);
    wolm::__win_define_box(1, "0400306040N09\x80L", "Beihilfe", nullptr, -1, -1, -1);
    wolm::__con_locate(5, 5, 0);
    print("Name....:  Mustermann \xB3 \x1A");
    wolm::__win_redraw_boxes(1, 0);
    // A copy, because the backing image itself is about to be painted over; the later "again" is a
    // reference to the live one.
    const plat::pixel_image drawn = *plat::backing_of(main);
    paint_levels = true;
    // Floods the window with a colour the screen does not use, so a spot the repaint misses shows
    // up as a difference.
    plat::Dc::for_window(main).fill_rect({0, 0, drawn.width, drawn.height}, plat::make_rgb(255, 0, 255));
    plat::invalidate_window(main);
    plat::pump(false);
    paint_levels = false;
    const plat::pixel_image& again = *plat::backing_of(main);
    int differing = 0;
    // The strip under the status window is the status window's.
    const size_t grid_pixels = static_cast<size_t>(drawn.width) * (drawn.height - wolm::status_height);
    for (size_t i = 0; i < grid_pixels; ++i) {
        // Names at most five pixels but goes on counting, so a complete mismatch does not flood
        // the log.
        if (drawn.pixels[i] != again.pixels[i] && ++differing <= 5)
            ADD_FAILURE() << "pixel " << i % drawn.width << "," << i / drawn.width;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PaintScreen, ScrollingUpRemovesTheTopBandButKeepsPictures)
{
    for (int row = 1; row <= 4; ++row) {
        wolm::__con_locate(row, 1, 0);
        print("Zeile " + std::to_string(row));
    }
    wolm::__gr_paint_add(wolm::paint_picture, 1, 1, 3, 10, "bild.jpg", 8);
    // The band is given from 0 while items count rows from 1. Scrolling by two drops rows 1 and 2
    // and moves 3 and 4 up to 1 and 2; the picture keeps its row 1.
    wolm::__con_scroll_up(2, 0, 23, 0, 79);
    std::string seen;
    for (const wolm::paint_item* i = wolm::gr_paint_first(0); i; i = i->next)
        seen += std::to_string(static_cast<int>(i->row)) + ":" + i->text + ";";
    EXPECT_EQ(seen, "1:Zeile 3;2:Zeile 4;1:bild.jpg;");
    wolm::__con_scroll_down(1, 0, 23, 0, 79);
    EXPECT_EQ(wolm::gr_paint_first(0)->row, 2);
}

TEST_F(PaintScreen, BlinkTimerStartsWithTheFirstBlinkingItemAndStopsOnATickWithout)
{
    wolm::__con_locate(2, 2, 0);
    print("ruhig");
    EXPECT_EQ(wolm::blink_timer_running, 0);
    // The flag is taken over into the item when it is printed, so it is cleared right afterwards
    // and "ruhig" and later output stay steady.
    wolm::text_paint.draw_blink = 1;
    wolm::__con_locate(3, 2, 0);
    print("blinkt");
    wolm::text_paint.draw_blink = 0;
    EXPECT_EQ(wolm::blink_timer_running, 1);
    EXPECT_EQ(wolm::blink_phase, 1);

    const plat::colour bg = wolm::look.main_background;
    // Counts the pixels that differ from the background in the first 200 columns of a row. Row 3
    // covers y 34 to 50.
    auto ink_in_row = [&](int row) {
        const plat::pixel_image& img = *plat::backing_of(main);
        int n = 0;
        for (int y = (row - 1) * 17; y < row * 17; ++y)
            for (int x = 0; x < 200; ++x)
                n += img.at(x, y) != bg;
        return n;
    };
    EXPECT_GT(ink_in_row(3), 0);
    // The tick is called by hand, so the phases can be checked without waiting for the timer.
    wolm::__win_refresh_tick();  // phase 0: hidden
    EXPECT_EQ(ink_in_row(3), 0);
    EXPECT_GT(ink_in_row(2), 0);
    wolm::__win_refresh_tick();  // phase 1: shown again
    EXPECT_GT(ink_in_row(3), 0);
    EXPECT_EQ(wolm::blink_timer_running, 1);

    // The timer really ticks while the pump runs.
    ticks = 0;
    plat::pump_for_ms(1200);
    EXPECT_GE(ticks, 1);

    wolm::__con_cls_window();
    // Stopping is left to the tick: it finds no blinking item in the cleared list and ends the
    // timer.
    wolm::__win_refresh_tick();
    EXPECT_EQ(wolm::blink_timer_running, 0);
    ticks = 0;
    plat::pump_for_ms(700);
    EXPECT_EQ(ticks, 0);
}

TEST_F(PaintScreen, StatusTextIsCutTo160CharactersAndInsertModeNarrowsTheMessageBox)
{
    const std::string long_text(200, 'x');
    wolm::__win_status_text(long_text.data(), 200);
    EXPECT_EQ(wolm::status_text.size(), 160u);
    ASSERT_NE(wolm::status_window, plat::no_window);
    EXPECT_EQ(plat::client_height(wolm::status_window), wolm::__win_status_height());
    EXPECT_EQ(wolm::__win_status_height(), 16 + 1 + 6);

    const plat::pixel_image& strip = *plat::backing_of(wolm::status_window);
    // Starts in the middle and looks for the first pixel that is not face colour while its left
    // neighbour is. Returns -1 if there is none.
    auto message_box_right = [&]() {
        // The highlight line of the message box's right edge, scanning from the right.
        const int y = strip.height / 2;
        const plat::colour face = strip.at(3, y);
        for (int x = strip.width / 2; x < strip.width; ++x)
            if (strip.at(x, y) != face && strip.at(x - 1, y) == face)
                return x;
        return -1;
    };
    // The text is emptied first, since a letter beyond the middle would be taken for the box's
    // edge.
    wolm::__win_status_text("", 0);
    const int before = message_box_right();
    wolm::__win_status_insert_mode(1);
    const int after = message_box_right();
    plat::Dc dc = plat::Dc::for_window(wolm::status_window);
    dc.select_font(wolm::status_font);
    // The box gives up the width of the insert mark plus 9 pixels. The width has to be measured in
    // the status font, hence the selection above.
    EXPECT_EQ(before - after, dc.text_width("Einfg") + 9);
}

// The message's ink lies inside the sunken box (and reaches into its lower
// half, so it is not a sliver), at the default cell and at a large one.
TEST_F(PaintScreen, StatusTextStaysInsideItsSunkenBoxAtEveryCellSize)
{
    for (const int cell : {16, 40}) {
        SCOPED_TRACE(cell);
        // Lets go of the strip made for the previous cell size, so that the text call below sets
        // one up at the new height.
        wolm::win_status_forget();
        wolm::cell_height = cell;
        wolm::__win_fonts_create(cell, cell / 2, 0);
        const int h = wolm::__win_status_height();
        // Cell 16 gives 17 + 6 = 23 and cell 40 gives 41 + 6 = 47; the 16 is a lower bound for
        // smaller cells.
        EXPECT_EQ(h, std::max(cell + 1, 16) + 6);
        const char text[] = "Kein Rollbereich";
        wolm::__win_status_text(text, sizeof text - 1);
        ASSERT_NE(wolm::status_window, plat::no_window);
        const plat::pixel_image& strip = *plat::backing_of(wolm::status_window);
        ASSERT_EQ(strip.height, h);
        const plat::colour face = strip.at(2, h / 2);
        // The box: x 6 to the message box's right edge, y 4 to h - 3.
        const int box_right = strip.width / 2;
        int ink = 0, outside = 0, lowest = 0;
        for (int y = 2; y < h; ++y)
            for (int x = 0; x < box_right; ++x) {
                const plat::colour c = strip.at(x, y);
                // Highlight and shadow form the box's own edges and are not ink, so only the
                // letters are counted.
                if (c == face || c == plat::system_colour(plat::sys_colour::button_highlight) ||
                    c == plat::system_colour(plat::sys_colour::button_shadow))
                    continue;
                ++ink;
                lowest = std::max(lowest, y);
                // The edge lines themselves count as outside: with a height of 23, ink may only
                // lie on y 5 to 19 and from x 7 on.
                if (x <= 6 || y <= 4 || y >= h - 3)
                    ++outside;
            }
        // Without a minimum of ink the check for stray pixels would also pass on an empty strip.
        EXPECT_GT(ink, 20);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(lowest, h / 2);
        const std::string png = test_support::output_dir() + "/status_text_cell_" + std::to_string(cell) + ".png";
        EXPECT_TRUE(plat::save_window_png(wolm::status_window, png.c_str()));
    }
}

TEST_F(PaintScreen, ScreenshotOfALevelWithBoxesLabelsColoursLinesAndStatus)
{
    wolm::__con_color_class(5);
    wolm::__con_cls(wolm::__str_temp("Vestrana - Belegerfassung"), 1, 0);
    wolm::__win_define_box(1, "0400306040N09\x80L", "Beihilfe", nullptr, -1, -1, -1);
    wolm::__win_define_box(1, "0404206078N09\x80L", "PKV", nullptr, 255, 255, 224);
    wolm::__win_define_box(1, "0800310078I05\x80 ", "", nullptr, -1, -1, -1);
    wolm::text_paint.out_font_attr = 0;
    wolm::__con_locate(5, 5, 0);
    print("Name....:  Mustermann");
    wolm::__con_locate(5, 44, 0);
    print("Tarif...:  BT 50");
    // Back to the fixed-pitch grid font, because the frame below is made of line-drawing
    // characters that take one cell each.
    wolm::text_paint.out_font_attr = 1;
    wolm::__con_locate(12, 5, 0);
    print("\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB");
    wolm::__con_locate(13, 5, 0);
    print("\xBA Beih\xBA PKV\xBA");
    wolm::__con_locate(14, 5, 0);
    print("\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC");
    wolm::ini_settings.gr_standard_color = 0;
    wolm::__con_color(15, 4);
    wolm::__con_locate(16, 5, 0);
    print(" Erstattung 1.234,56 \x1A ");
    wolm::__con_color(0, 6);
    wolm::__con_locate(17, 5, 0);
    print(" Gebucht ");
    wolm::ini_settings.gr_standard_color = 1;
    wolm::__win_fill_box_cells(19, 5, 1, 20, 0, 128, 0);
    wolm::__win_redraw_boxes(1, 0);
    const char message[] = "Beleg gespeichert";
    wolm::__win_status_text(message, sizeof message - 1);
    const std::string level_png = test_support::output_dir() + "/paint_screen_level.png";
    const std::string status_png = test_support::output_dir() + "/paint_screen_status.png";
    // The pictures are for looking at; the test itself only checks that they could be saved and
    // that the list holds 12 items.
    EXPECT_TRUE(plat::save_window_png(main, level_png.c_str()));
    EXPECT_TRUE(plat::save_window_png(wolm::status_window, status_png.c_str()));
    EXPECT_EQ(wolm::gr_paint_count(0), 3 + 2 + 3 + 2 + 1 + 1);
}

} // namespace
