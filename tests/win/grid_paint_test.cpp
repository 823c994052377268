// The character grid: character classes, the Symbol map, runs that start at
// their own cells, frame styles, boxes, and a repaint from the paint list
// that gives the same pixels as the drawing made at once.
#include <gtest/gtest.h>

#include <string>

#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "win/box_list.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_chars.h"
#include "win/grid_paint_frames.h"
#include "win/grid_paint_text.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/paint_level.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using plat::make_rgb;

TEST(GridChars, ClassesOfCharacters)
{
    // Class 0 is text, 1 the leader and rule characters, 2 the blank, 3 the symbols and 4 line
    // drawing. The comma is class 0, so "12,50" stays in one class, while the full stop is class
    // 1. Codes 183 and 212 lie between 179 and 218 and are still class 0, so class 4 is not that
    // whole range.
    struct case_ {
        unsigned char c;
        int cls;
    } cases[] = {
        {' ', 2},  {'A', 0},  {'z', 0},  {'7', 0},  {0x81, 0}, {0x8E, 0}, {0xE1, 0}, {'.', 1}, {'_', 1},
        {'-', 1},  {':', 1},  {'=', 1},  {',', 0},  {'(', 0},  {196, 4},  {179, 4},  {218, 4}, {224, 3},
        {248, 3},  {1, 3},    {26, 3},   {0x80, 0}, {183, 0},  {212, 0},
    };
    for (const case_& c : cases)
        EXPECT_EQ(wolm::__win_char_class(c.c), c.cls) << int(c.c);
    // With line graphics off, 196 drops from class 4 to class 0. The flag is global and is cleared
    // again for the checks that follow.
    wolm::text_paint.line_graphics_off = 1;
    EXPECT_EQ(wolm::__win_char_class(196), 0);
    wolm::text_paint.line_graphics_off = 0;
}

TEST(GridChars, SymbolMapAndBoxCharacters)
{
    struct case_ {
        unsigned char c, code;
        int mapped;
    } cases[] = {{26, 174, 1}, {3, 169, 1}, {29, 171, 1}, {224, 97, 1}, {251, 214, 1},
                 {248, 176, 1}, {30, 30, 0}, {'A', 'A', 0}, {225, 225, 0}, {239, 239, 0}};
    // The character is passed by address because a mapped one is replaced in place: 26 returns 1
    // and becomes 174. An unmapped one returns 0 and must keep its code, as 30 does.
    for (const case_& c : cases) {
        unsigned char ch = c.c;
        EXPECT_EQ(wolm::__win_symbol_char(&ch), c.mapped) << int(c.c);
        EXPECT_EQ(ch, c.code) << int(c.c);
    }
    // The table sits on the edges of the ranges: 178 and 219 are refused next to 179 and 218, and
    // below the blank 7 and 31 count while 6 and 30 do not.
    struct box_case {
        unsigned char c;
        int box;
    } boxes[] = {{179, 1}, {196, 1}, {218, 1}, {178, 0}, {219, 0}, {7, 1}, {31, 1}, {30, 0}, {6, 0}, {32, 0}};
    for (const box_case& b : boxes)
        EXPECT_EQ(wolm::__win_is_box_char(b.c), b.box) << int(b.c);
    wolm::text_paint.line_graphics_off = 1;
    EXPECT_EQ(wolm::__win_is_box_char(196), 0);
    wolm::text_paint.line_graphics_off = 0;
    // 30 has no entry in the Symbol map and is turned into 225 here, whereas 26 passes unchanged
    // and is left to that map. 8 becomes 196, the horizontal line.
    EXPECT_EQ(wolm::win_translate_control(30), 225);
    EXPECT_EQ(wolm::win_translate_control(26), 26);
    EXPECT_EQ(wolm::win_translate_control(8), 196);
}

// Gives each test a window with level 0 on it and an empty paint list. Most checks read the pixels
// of the window's backing image after drawing, so positions are computed with the same cell
// conversions that the drawing code offers.
class GridPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = plat::register_class("grid_paint_test", plat::default_proc, 0);
        (void)registered;
        wolm::str_pool_init();
        // Drawing reads these globals, and some tests leave them changed, such as out_font_attr at
        // 0, so each test begins with a reset.
        wolm::ini_settings_reset();
        wolm::con_colours_reset();
        wolm::text_state_reset();
        wolm::win_gui_colours_reset();
        wolm::__win_create_look_brushes();
        plat::create_params p;
        p.class_name = "grid_paint_test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        // Eighty columns of 8 pixels and 20 to spare make 660; 26 rows of 17 make 442, two rows
        // more than screen_rows.
        p.width = 80 * 8 + 20;
        p.height = 26 * 17;
        w = plat::create_window(p);
        // A fatal failure here keeps the test body from running, because image() needs an existing
        // window.
        ASSERT_NE(w, plat::no_window);
        wolm::win_stack_reset(w);
        wolm::current_level = 0;
        wolm::keybar_height = 0;
        wolm::status_height = 0;
        wolm::screen_rows = 24;
        wolm::screen_cols = 80;
        wolm::__win_fonts_create(16, 8, 1);
        wolm::levels[0].paint_list = wolm::__gr_paint_list_new();
    }
    void TearDown() override
    {
        // Boxes have entries in the paint list, so they are freed while the list still exists.
        wolm::__win_free_box_list(0);
        wolm::__gr_paint_list_free(wolm::levels[0].paint_list);
        // The level outlives the fixture and must not keep the address of the freed list.
        wolm::levels[0].paint_list = nullptr;
        wolm::win_fonts_free();
        plat::destroy_window(w);
    }
    // Adds a text item and draws it at once, as the character screen does.
    void print(double row, double column, const std::string& text)
    {
        // The text goes in with its length, not a terminator. Item and direct drawing are made
        // under the same text_paint values, which is what lets a later repaint be compared with
        // this drawing.
        wolm::__gr_paint_add(wolm::paint_text, row, column, 0, 0, text.data(), static_cast<int>(text.size()));
        wolm::__win_print_text_cells(row, column, text);
    }
    // Refers to the live pixels, so later drawing shows through it; to compare two states the
    // first has to be copied.
    plat::pixel_image& image() { return *plat::backing_of(w); }
    // Leftmost column of pixels different from the background in a band of rows.
    int first_ink(int from_x, int y0, int y1)
    {
        const plat::colour bg = wolm::look.main_background;
        // Columns form the outer loop, so the first hit is the leftmost one whatever its row. The
        // band ends before y1.
        for (int x = from_x; x < image().width; ++x)
            for (int y = y0; y < y1; ++y)
                if (image().at(x, y) != bg)
                    return x;
        return -1;
    }
    // The row of a cell's middle, where a digit has ink.
    static int cell_middle() { return wolm::cell_height / 2; }
    plat::Window w = plat::no_window;
};

TEST_F(GridPaint, WordsAfterDoubleBlanksStartAtTheirOwnCells)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    wolm::text_paint.out_font_attr = 0;  // proportional
    wolm::__win_print_text_cells(2, 10, "Wii  Mmm  Iii");
    // Each word and its two blanks take five cells, so from cell 10 the next words belong at cells
    // 15 and 20.
    const int x_second = wolm::__win_col_to_x(15, 0);
    const int x_third = wolm::__win_col_to_x(20, 0);
    const int y = wolm::__win_row_to_y(2, 0);
    // The search begins three pixels early to catch a word that starts too soon; two pixels of
    // tolerance allow for the shape of the first letter.
    EXPECT_NEAR(first_ink(x_second - 3, y, y + 16), x_second, 2);
    EXPECT_NEAR(first_ink(x_third - 3, y, y + 16), x_third, 2);

    // Without run splitting the text is one run: the second word follows the first.
    wolm::win_fill_background(dc, 0);
    wolm::text_paint.run_split = 0;
    wolm::__win_print_text_cells(2, 10, "Wii  Mmm  Iii");
    const int x_measured = wolm::__win_col_to_x(10, 0);
    // The first word is measured in the font of class 0, the proportional one it was printed in,
    // and the old font is put back afterwards. The search then starts just behind "Wii", so it
    // meets the second word and not the first.
    const plat::Font previous = dc.select_font(wolm::font_class_font[0]);
    const int after_first = x_measured + 1 + dc.text_width("Wii") + 2;
    dc.select_font(previous);
    EXPECT_LT(first_ink(after_first, y, y + 16), x_second - 2);
    wolm::text_paint.run_split = 1;
}

TEST_F(GridPaint, TextWidthInCells)
{
    EXPECT_EQ(wolm::__win_text_width_cells("ABC", 1, 1.0), 3.0);
    EXPECT_EQ(wolm::__win_text_width_cells("ABC", 12, 1.0), 0.0);
    EXPECT_EQ(wolm::__win_text_width_cells("ABC", 3, 1.0), 3.0);  // the bold grid font keeps the cell
    const double prop = wolm::__win_text_width_cells("iiii", 0, 1.0);
    // A proportional width depends on the font the platform supplies, so only its bounds are
    // checked: some width, but less than four cells.
    EXPECT_GT(prop, 0.0);
    EXPECT_LT(prop, 4.0);
}

TEST_F(GridPaint, AmountsEndAtTheirLastCellAndStyleMinusTwoDrawsNothing)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    wolm::text_paint.out_amount_align = 1;
    wolm::text_paint.amount_alignment = 1;
    wolm::__win_print_text_cells(4, 10, "   1.234,56");
    const int y = wolm::__win_row_to_y(4, 0);
    // Three blanks and eight characters fill cells 10 to 20, so the amount has to end at the left
    // edge of cell 21.
    const int end = wolm::__win_col_to_x(21, 0);
    int last_ink = -1;
    // The scan goes 20 pixels beyond the end so that an amount running over its last cell would be
    // seen.
    for (int x = 0; x < end + 20; ++x)
        for (int yy = y; yy < y + 16; ++yy)
            if (image().at(x, yy) != wolm::look.main_background)
                last_ink = x;
    EXPECT_LE(last_ink, end);
    EXPECT_GE(last_ink, end - 3);
    wolm::text_paint.out_amount_align = 0;
    wolm::text_paint.amount_alignment = 2;

    wolm::win_fill_background(dc, 0);
    wolm::text_paint.out_frame_style = -2;
    wolm::__win_print_text_cells(6, 10, "unsichtbar");
    wolm::text_paint.out_frame_style = 0;
    const int y6 = wolm::__win_row_to_y(6, 0);
    // The full width is searched, not just the ten cells of the word. ASSERT stops at the first
    // wrong pixel, where EXPECT could report thousands.
    for (int x = 0; x < image().width; ++x)
        for (int yy = y6; yy < y6 + 16; ++yy)
            ASSERT_EQ(image().at(x, yy), wolm::look.main_background);
}

TEST_F(GridPaint, LabelDotsAndColonStandOnTheirCells)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    wolm::text_paint.out_font_attr = 0;
    wolm::__win_print_text_cells(3, 5, "ii....:");
    const int y = wolm::__win_row_to_y(3, 0);
    // Two letters from cell 5 put the first dot in cell 7. In a proportional font "ii" is narrower
    // than two cells, so dots that simply followed the letters would start too far left.
    const int x_dots = wolm::__win_col_to_x(7, 0);
    EXPECT_GE(first_ink(x_dots - 2, y, y + 16), x_dots);
    EXPECT_LE(first_ink(x_dots - 2, y, y + 16), x_dots + 3);
}

TEST_F(GridPaint, LineDrawingCharactersFillTheirCells)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    // A left corner, two line pieces and a right corner, in cells 2 to 5.
    wolm::__win_print_text_cells(5, 2, "\xDA\xC4\xC4\xBF");
    const int y = wolm::__win_row_to_y(5, 0) + 17 / 2;
    // The horizontal line runs without a gap from the corner's centre to the next corner.
    for (int x = wolm::__win_col_to_x(2, 0) + 4; x <= wolm::__win_col_to_x(5, 0) + 4; ++x)
        ASSERT_NE(image().at(x, y), wolm::look.main_background) << x;
    // The right corner turns down at its centre, 4 pixels into the cell, so 7 pixels in there is
    // background again.
    EXPECT_EQ(image().at(wolm::__win_col_to_x(5, 0) + 7, y), wolm::look.main_background);
}

TEST_F(GridPaint, FrameStylesDrawTheirEdges)
{
    plat::pixel_image img;
    // No expected colour equals this one, so a probe that the frame missed fails.
    img.resize(60, 40, make_rgb(1, 2, 3));
    plat::Dc dc = plat::Dc::for_image(img);
    struct case_ {
        int style;
        int x, y;
        plat::colour c;
    } cases[] = {
        {2, 11, 20, make_rgb(255, 255, 255)},   // light left edge at L + 1
        {2, 48, 20, make_rgb(0, 0, 0)},         // dark right edge at R - 1
        {10, 10, 20, make_rgb(255, 255, 255)},  // white left edge at L
        {10, 49, 20, make_rgb(128, 128, 128)},  // grey right edge at R
        {11, 10, 20, make_rgb(128, 128, 128)},
        {9, 10, 20, make_rgb(0, 0, 0)},         // outline
        {0, 10, 20, make_rgb(192, 192, 192)},   // fill only, main background
    };
    for (const case_& c : cases) {
        // The image is emptied and built again for each style, so that no case sees the edges of
        // the one before, and the Dc is made anew for the resized image.
        img.resize(0, 0);
        img.resize(60, 40, make_rgb(1, 2, 3));
        dc = plat::Dc::for_image(img);
        wolm::__win_draw_frames(dc, plat::no_window, plat::rect{10, 5, 49, 30}, 0, 0, c.style, 0, c.style == 0 ? 1 : 2);
        EXPECT_EQ(img.at(c.x, c.y), c.c) << "style " << c.style;
    }
}

TEST_F(GridPaint, BoxesWithTitleHitTestAndRemoval)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    // The string begins with row 03, column 003, last row 09 and last column 078; the 09 after the
    // N is the frame style. The second box shares the first corner but ends at row 10, column 12.
    wolm::__win_define_box(1, "0300309078N09\x80L", "Beihilfe", nullptr, -1, -1, -1);
    wolm::__win_define_box(1, "0300310012I02\x80 ", "", nullptr, -1, -1, -1);
    wolm::__win_redraw_boxes(1, 0);
    wolm::box_object* b = nullptr;
    char descriptor[16] = "               ";
    int style = 0;
    // Cell (5, 20) lies right of the second box, so the first box alone can answer.
    EXPECT_EQ(wolm::__win_box_hit_cell(0, 5, 20, descriptor, &style, &b), 2);  // style 9 without fill: plain
    // The descriptor handed back is laid out differently from the one given: the N stands at index
    // 12, not 10.
    EXPECT_EQ(descriptor[12], 'N');
    EXPECT_EQ(style, 9);
    EXPECT_EQ(wolm::__win_box_hit_cell(0, 4, 4, nullptr, nullptr, &b), 2);  // the first declared wins
    // Row 12 is below both boxes. The three results are optional and may be null.
    EXPECT_EQ(wolm::__win_box_hit_cell(0, 12, 4, nullptr, nullptr, nullptr), 0);

    const plat::rect r = wolm::win_box_pixel_rect(*wolm::levels[0].box_list, 0);
    EXPECT_EQ(r.left, wolm::__win_col_to_x(3, 0) - 2);
    // Column 78 is inside the box, so its right edge is measured from the start of column 79. Both
    // sides stand two pixels outside the cells.
    EXPECT_EQ(r.right, wolm::__win_col_to_x(79, 0) + 2);
    int gl = 0, ty = 0, gr = 0;
    wolm::__win_box_title_gap(dc, *wolm::levels[0].box_list, r, gl, ty, gr);
    // The gap begins four pixels in, which leaves a short piece of line at the corner; the probe
    // at left + 2 hits it.
    EXPECT_EQ(gl, r.left + 4);
    // The top line is interrupted by the title and drawn beyond it.
    EXPECT_EQ(image().at(r.left + 2, r.top), make_rgb(0, 0, 0));
    EXPECT_NE(image().at(gr + 20, r.top), wolm::look.main_background);

    EXPECT_EQ(wolm::gr_paint_count(0), 2);
    // Both boxes start at row 3, column 3, the corner named here. When they are gone the box list
    // itself is released and their two paint items go with it.
    EXPECT_EQ(wolm::__win_define_box(99, "03003", "", nullptr, 0, 0, 0), 0);
    EXPECT_EQ(wolm::levels[0].box_list, nullptr);
    EXPECT_EQ(wolm::gr_paint_count(0), 0);
}

// A titled box's top line runs through the middle of its first row, so
// its title takes that row and not the one above; a title longer than the
// box is narrowed into it, whole, clear of its right corner.
plat::rect title_drawn;
// Takes the rectangles reported through text_piece_seen. Calls with fill set are passed over, so
// title_drawn keeps the last text rectangle and not a background.
void on_title_piece(const plat::rect& r, bool fill)
{
    if (!fill)
        title_drawn = r;
}

TEST_F(GridPaint, TitledBoxTakesItsFirstRowAndATitleTooLongIsNarrowedIntoTheBox)
{
    // Columns 2 to 5 give four cells for a title of 21 characters.
    wolm::__win_define_box(1, "0200201005N09\x80L", "Ein sehr langer Titel", nullptr, -1, -1, -1);
    const plat::rect r = wolm::win_box_pixel_rect(*wolm::levels[0].box_list, 0);
    EXPECT_GT(r.top, wolm::__win_row_to_y(2, 0));
    EXPECT_LT(r.top, wolm::__win_row_to_y(3, 0));
    plat::Dc dc = plat::Dc::for_window(w);
    int gl = 0, ty = 0, gr = 0;
    wolm::__win_box_title_gap(dc, *wolm::levels[0].box_list, r, gl, ty, gr);
    EXPECT_EQ(gr, r.right - 6);  // clear of the right corner
    EXPECT_GE(ty, wolm::__win_row_to_y(2, 0) - 1);
    // The hook is a global pointer, so it is set for this one drawing and cleared at once.
    wolm::text_piece_seen = &on_title_piece;
    wolm::__win_draw_box_frame(dc, *wolm::levels[0].box_list, 0);
    wolm::text_piece_seen = nullptr;
    // Also fails when no title was reported, since the right edge would still be 0.
    EXPECT_GT(title_drawn.right, gl);
    EXPECT_LE(title_drawn.right, r.right - 6);
}

TEST_F(GridPaint, RepaintFromThePaintListGivesTheSamePixels)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    wolm::__win_define_box(1, "0200204040N09\x80L", "Beihilfe", nullptr, -1, -1, -1);
    wolm::__win_define_box(1, "0204205078N02\x82Z", "PKV", nullptr, 255, 255, 224);
    // Font, frame, highlight and colours change from print to print, so the repaint can only match
    // if each item carries the state it was drawn with.
    wolm::text_paint.out_font_attr = 0;
    print(3, 4, "Name....:  Mustermann");
    print(4, 4, "Vorname..:  Erika");
    wolm::text_paint.out_font_attr = 1;
    print(6, 4, "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF");
    print(7, 4, "\xB3 A \xB3 \x81 \xB3");
    print(8, 4, "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9");
    wolm::text_paint.out_frame_style = 2;
    print(3, 46, "Eingerahmt");
    wolm::text_paint.out_frame_style = 0;
    wolm::text_paint.out_highlight = 1;
    print(6, 46, "Markiert");
    wolm::text_paint.out_highlight = 0;
    // The two coloured lines are printed with this setting at 0, but it is back at 1 when the
    // repaint runs.
    wolm::ini_settings.gr_standard_color = 0;
    wolm::text_attribute = wolm::con_attribute(15, 4);
    print(10, 4, "Wei\xE1 auf Rot \x1A Pfeil");
    wolm::text_attribute = wolm::con_attribute(14, 1);
    print(11, 4, "Gelb auf Blau");
    wolm::ini_settings.gr_standard_color = 1;
    // Fill and line do not go through print(), so these calls have to enter the paint list
    // themselves or the repaint would lack them.
    wolm::__win_fill_box_cells(13, 4, 2, 10, 0, 128, 0);
    wolm::__win_line_cells(16, 4, 16, 40, 2, 0, 0, 255);
    wolm::__win_redraw_boxes(1, 0);
    // A copy, not a reference, because the window is wiped next.
    const plat::pixel_image drawn = image();
    const std::string shot = test_support::output_dir() + "/grid_paint_level.png";
    EXPECT_TRUE(plat::save_image_png(drawn, shot.c_str()));

    // Wipe the window and paint it again from the paint list.
    plat::Dc::for_window(w).fill_rect({0, 0, drawn.width, drawn.height}, make_rgb(255, 0, 255));
    // The handler goes through items with different fonts and frames; the caller's text state has
    // to be the same afterwards, or the next text would be drawn in the style of the last item.
    const wolm::text_state before = wolm::text_state_save();
    wolm::win_paint_handler(0, w);
    const wolm::text_state after = wolm::text_state_save();
    EXPECT_EQ(before.out_font_attr, after.out_font_attr);
    EXPECT_EQ(before.out_frame_style, after.out_frame_style);
    const plat::pixel_image& repainted = image();
    ASSERT_EQ(repainted.width, drawn.width);
    int differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        // Counts each difference but reports only the first eleven. Pixels are stored row by row:
        // in an image 660 wide, index 1330 is pixel 10,2.
        if (drawn.pixels[i] != repainted.pixels[i] && ++differing < 12)
            ADD_FAILURE() << "pixel " << i % drawn.width << "," << i / drawn.width;
    }
    EXPECT_EQ(differing, 0);
    const std::string again = test_support::output_dir() + "/grid_paint_level_repainted.png";
    EXPECT_TRUE(plat::save_image_png(repainted, again.c_str()));
}

} // namespace

// Text drawn in a proportional font keeps to the cells it stands in: a
// label wider than its characters' cells is narrowed into them (nothing
// past its last cell), a label of text style -1 keeps the runs after its
// first, and a number in a field's box stands inside the box.
TEST_F(GridPaint, TextKeepsToItsCells)
{
    plat::Dc dc = plat::Dc::for_window(w);
    wolm::win_fill_background(dc, 0);
    wolm::text_paint.out_font_attr = 0;
    // Gives the rightmost column with ink in a 16-pixel band. White is left out as well as the
    // background, so a white area does not count as text.
    auto last_ink = [&](int y, plat::colour background) {
        int last = -1;
        for (int x = 0; x < image().width; ++x)
            for (int yy = y; yy < y + 16; ++yy)
                if (image().at(x, yy) != background && image().at(x, yy) != make_rgb(255, 255, 255))
                    last = x;
        return last;
    };
    const plat::colour bg = wolm::look.main_background;
    wolm::__win_print_text_cells(3, 10, "MMMMMMMMMM");
    // Ten letters fill cells 10 to 19, so nothing may pass the edge of cell 20. The second check
    // wants ink in cell 19, so a label cut off too early fails too.
    EXPECT_LE(last_ink(wolm::__win_row_to_y(3, 0), bg), wolm::__win_col_to_x(20, 0));
    EXPECT_GE(last_ink(wolm::__win_row_to_y(3, 0), bg), wolm::__win_col_to_x(19, 0));

    wolm::text_paint.out_frame_style = -1;
    // The full stop and the hyphen are class 1 and break the label into runs. "Datum" starts at
    // cell 15, so ink beyond cell 17 proves that it was drawn.
    wolm::__win_print_text_cells(5, 10, "Erf.-Datum");
    wolm::text_paint.out_frame_style = 0;
    EXPECT_GE(last_ink(wolm::__win_row_to_y(5, 0), bg), wolm::__win_col_to_x(17, 0));

    // A number field of nine cells showing 0, on a white box.
    wolm::text_paint.out_amount_align = 1;
    wolm::text_paint.out_field_box = 1;
    for (int& c : wolm::text_paint.out_back_rgb)
        c = 255;
    // Eight blanks put the 0 into the ninth cell, cell 18.
    wolm::__win_print_text_cells(7, 10, "        0");
    wolm::text_paint.out_amount_align = 0;
    for (int& c : wolm::text_paint.out_back_rgb)
        c = -1;
    // One row of pixels is enough, as it crosses both the digit and the box. White counts as box,
    // and what is neither white nor background counts as ink.
    const int y = wolm::__win_row_to_y(7, 0) + cell_middle();
    int box_right = -1, ink_right = -1;
    for (int x = 0; x < image().width; ++x) {
        if (image().at(x, y) == make_rgb(255, 255, 255))
            box_right = x;
        if (image().at(x, y) != make_rgb(255, 255, 255) && image().at(x, y) != bg)
            ink_right = x;
    }
    // Fails as well when no ink was found and ink_right is still -1.
    EXPECT_GT(ink_right, wolm::__win_col_to_x(10, 0));
    EXPECT_LE(ink_right, box_right);
}
