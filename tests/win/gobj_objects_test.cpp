// Graphic objects on real level windows: where drawn controls and their
// captions lie, the press, move and release of the mouse, the reach into
// lower levels, and pictures shown, replaced, moved, scrolled and removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plat/backing.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "runtime/config_settings.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "tests/win/level_window_fixture.h"
#include "win/click_reach.h"
#include "win/gobj_mouse.h"
#include "win/gobj_ops.h"
#include "win/gobj_paint.h"
#include "win/gobj_picture.h"
#include "win/gobj_style.h"
#include "win/img_cache.h"
#include "win/img_dib.h"
#include "win/util_grid.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

constexpr int button_id = 6000 + 512 + 1;

class GobjObjects : public win_test::LevelWindow {
protected:
    void SetUp() override
    {
        open_level(12, 50, "Objekte");
        click_reach = control_depth{};
    }
    // A drawn control of the kind at the cell, entered under the id.
    gr_object& add(char kind, int id, int column, int row, const char* descriptor = "WOLM_TYPE_00",
                   const char* caption = "&Weiter", int on_level = -1)
    {
        const int l = on_level < 0 ? level : on_level;
        auto s = __gobj_shape_from_type(kind, descriptor, kind == 'B' ? 1.5 : 1.0, -1, -1, -1, -1, -1, -1, 1, 1,
                                        (id - 6000) % 512);
        __gobj_set_text(*s, caption, "Arial");
        EXPECT_EQ(__gobj_add(levels[l].window, l, id, column, row, kind == 'B' ? 8.0 : 1.0, 1.0, s), 1);
        gr_object& o = *gobj_table[__gobj_find(id)];
        __gobj_paint(o, nullptr, cell_width, cell_height);
        return o;
    }
    std::string picture_file(const char* name, int width, int height)
    {
        plat::pixel_image p;
        p.resize(width, height, plat::make_rgb(200, 30, 30));
        dib_block dib = __img_bitmap_to_dib(p);
        const std::string path = dir.file(name);
        EXPECT_EQ(__img_save_dib(&dib, path), 0);
        return path;
    }
    int pictures() const
    {
        int n = 0;
        for (const auto& o : gobj_table)
            n += o && o->picture && o->window == w ? 1 : 0;
        return n;
    }
    test_support::TempDir dir;
};

TEST_F(GobjObjects, ControlsAndCaptionsLieWhereTheirCellsSay)
{
    // A button in column 1 is cut at the window's left edge.
    const gr_object& first = add('B', button_id, 1, 2);
    EXPECT_EQ(first.painted[0], 0);
    EXPECT_EQ(first.painted[2], 8 * cell_width - (cell_width / 2 - 1));
    const gr_object& second = add('B', button_id + 1, 10, 2);
    EXPECT_EQ(second.painted[0], 9 * cell_width - cell_width / 2 + 1);
    EXPECT_EQ(second.painted[3], static_cast<int>((cell_height + 1) * 1.5));

    // Check boxes: a square of the row pitch less one; from 16 pixels on it
    // is made smaller by (pitch / 8 - 1) on each side and moved down. In
    // cells much higher than wide it keeps to its cell and the next one (2
    // pixels before where a button two cells on begins) and stands in the
    // middle.
    struct box_case {
        int font_height, side, down;
    };
    for (const box_case& c : {box_case{12, 12, 0}, box_case{15, 13, 1}, box_case{23, 13, 5}}) {
        gr_object o;
        o.level = level;
        o.row = 3;
        o.column = 5;
        o.width = o.height = 1;
        o.shape = __gobj_shape_new('C', 1.0, -1, -1, -1, -1, -1, -1, 1, 1, 3);
        const gobj_rect_px r = __gobj_rect(o, 8, c.font_height);
        EXPECT_EQ(r.width, c.side) << c.font_height;
        EXPECT_EQ(r.height, c.side);
        EXPECT_EQ(r.y, __win_cell_to_pixel(2, 3, 1) + 1 + c.down);
        EXPECT_EQ(r.x, __win_cell_to_pixel(1, 5, 1) - 2);
    }

    // Captions by their offset: 10000 starts at the box's right edge,
    // -10000 ends at its left edge.
    const gr_object& right = add('C', button_id + 2, 5, 5, "WOLM_TYPE_00;;10000,0", "&Rechts");
    EXPECT_EQ(right.shape->label_rect[0], right.painted[0] + right.painted[2]);
    const gr_object& left = add('C', button_id + 3, 30, 5, "WOLM_TYPE_00;;-10000,0", "&Links");
    EXPECT_EQ(left.shape->label_rect[0] + left.shape->label_rect[2], left.painted[0]);
    // A click on the caption beside the box hits the box's field.
    const int* l = right.shape->label_rect;
    EXPECT_EQ(__gobj_hit_key(w, l[0] + l[2] / 2, l[1] + l[3] / 2), 3);
    EXPECT_EQ(__gobj_hit_key(w, 1000, 1000), 0);
}

TEST_F(GobjObjects, PressMoveAndReleaseAsAButtonDoes)
{
    gr_object& b = add('B', button_id, 10, 3);
    const int cx = b.painted[0] + b.painted[2] / 2, cy = b.painted[1] + b.painted[3] / 2;
    const int b_h = cell_height, a_w = cell_width;
    // Press, move off, release off: no click, released.
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, b_h, a_w, 0, 0, 0, level), 1);
    EXPECT_EQ(b.shape->down, 1);
    __gobj_mouse_move(w, 1000, 1000, b_h, a_w);
    EXPECT_EQ(b.shape->down, 0);
    EXPECT_EQ(__gobj_mouse_up(w, 1000, 1000, 0, b_h, a_w), 0);
    EXPECT_EQ(b.shape->down, 0);
    EXPECT_EQ(gobj_captured(), nullptr);
    // Press, move off and back on, release: pressed again, then the click.
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, b_h, a_w, 0, 0, 0, level), 1);
    __gobj_mouse_move(w, 1000, 1000, b_h, a_w);
    __gobj_mouse_move(w, cx, cy, b_h, a_w);
    EXPECT_EQ(b.shape->down, 1);
    EXPECT_EQ(__gobj_mouse_up(w, cx, cy, 1, b_h, a_w), 1);  // a query keeps the capture
    EXPECT_NE(gobj_captured(), nullptr);
    EXPECT_EQ(__gobj_mouse_up(w, cx, cy, 0, b_h, a_w), 1);
    EXPECT_EQ(b.shape->down, 0);
    // An edge point hits; a negative id shows nothing and reports nothing.
    EXPECT_TRUE(__gobj_hit(b, b.painted[0] + b.painted[2], b.painted[1] + b.painted[3]));
    b.id = -button_id;
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, b_h, a_w, 0, 0, 0, level), 0);
    EXPECT_EQ(b.shape->down, 0);
    EXPECT_EQ(__gobj_mouse_up(w, cx, cy, 0, b_h, a_w), 0);
}

TEST_F(GobjObjects, ReachIntoLowerLevelsAndDisabledControlsStopTheScan)
{
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Oben", 0), 1);
    // The button lies on the level below the current one.
    gr_object& b = add('B', button_id, 10, 3, "WOLM_TYPE_00", "&OK", level);
    const int cx = b.painted[0] + b.painted[2] / 2, cy = b.painted[1] + b.painted[3] / 2;
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, cell_height, cell_width, 0, 0, 0, current_level), 0);
    EXPECT_EQ(gobj_captured(), nullptr);
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, cell_height, cell_width, 0, 1, 1, current_level), 0);
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, cell_height, cell_width, 1, 0, 0, current_level), 1);
    __gobj_mouse_up(w, cx, cy, 0, cell_height, cell_width);

    // A disabled control under the mouse: nothing is taken, although an
    // enabled one of another kind lies at the same point later in the table.
    b.shape->disabled = 1;
    gr_object& c = add('C', button_id + 1, 10, 3, "WOLM_TYPE_00", "&X", level);
    c.painted[0] = b.painted[0];
    c.painted[1] = b.painted[1];
    EXPECT_EQ(__gobj_mouse_down(w, cx, cy, cell_height, cell_width, 9, 9, 9, current_level), 0);
    EXPECT_EQ(gobj_captured(), nullptr);
}

TEST_F(GobjObjects, OperationsByIdReachOnlyDrawnControls)
{
    gr_object& c = add('C', button_id, 5, 3);
    EXPECT_EQ(__gobj_set_checked(button_id, 1, cell_height, cell_width), 1);
    EXPECT_EQ(c.shape->down, 1);
    EXPECT_EQ(__gobj_set_focus(button_id, 1, cell_height, cell_width, 0, 0), 1);
    EXPECT_EQ(c.shape->focus, 1);
    __gobj_set_enabled(button_id, 1, cell_height, cell_width);
    EXPECT_EQ(c.shape->disabled, 1);
    add('B', button_id + 1, 20, 3);
    EXPECT_EQ(__gobj_set_checked(button_id + 1, 1, cell_height, cell_width), 0);  // a push button
    EXPECT_EQ(__gobj_set_pressed(button_id + 1, 1, cell_height, cell_width), 1);
    // A field with a standard control has no object: 0, and nothing changes.
    EXPECT_EQ(__gobj_set_focus(button_id + 9, 1, cell_height, cell_width, 0, 0), 0);
    EXPECT_EQ(__gobj_set_pressed(button_id + 9, 1, cell_height, cell_width), 0);
    EXPECT_EQ(__gobj_repaint_id(button_id + 9, cell_height, cell_width), 0);
    __gobj_remove_window(w);
    EXPECT_EQ(__gobj_find(button_id), -1);
}

TEST_F(GobjObjects, PicturesAreShownReplacedMovedScrolledAndRemoved)
{
    const std::string file = picture_file("bild.bmp", 30, 20);
    const std::string plain = dir.file("bild");  // without extension: its ".BMP" key
    EXPECT_EQ(__gobj_show_picture(w, level, file, 2, 3, 0, 0, 0, 0, cell_height, cell_width, -1, -1, -1), 0);
    EXPECT_EQ(__gobj_show_picture(w, level, file, 2, 3, 0, 0, 0, 0, cell_height, cell_width, -1, -1, -1), 0);
    EXPECT_EQ(pictures(), 2);
    EXPECT_EQ(__gobj_show_picture(w, level, plain, 2, 3, 0, 0, 0, 2, cell_height, cell_width, -1, -1, -1), 0);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(__gobj_show_picture(w, level, dir.file("fehlt"), 2, 3, 0, 0, 0, 0, cell_height, cell_width, -1, -1,
                                  -1),
              gobj_picture_not_loaded);
    // Own size from its cell; 'T' fills the window whatever its cells say.
    EXPECT_EQ(__gobj_show_picture(w, level, file, 5, 5, 2, 1, 1, 0, cell_height, cell_width, -1, -1, -1), 0);
    for (const auto& o : gobj_table) {
        if (!o || !o->picture)
            continue;
        if (o->placement == 'O') {
            EXPECT_EQ(o->painted[2], 30);
            EXPECT_EQ(o->painted[3], 20);
        } else {
            EXPECT_EQ(o->painted[2], plat::client_width(w));
        }
    }
    // Moved by the name in lower case without extension, and by its key.
    EXPECT_EQ(__gobj_move_picture(plain, 4, 6, 2, 3, cell_height, cell_width), 0);
    EXPECT_EQ(__gobj_move_picture(__gobj_picture_key(plain), 6, 6, 4, 6, cell_height, cell_width), 0);
    EXPECT_EQ(__gobj_move_picture(plain, 1, 1, 9, 9, cell_height, cell_width), gobj_picture_not_loaded);
    // Scrolling: the 'T' picture at row 5 scrolled by -5 goes, the other
    // one (row 6) stays at row 1; scrolled past the last row it goes too.
    EXPECT_EQ(__gobj_scroll_pictures(w, -5, 10), 0);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(__gobj_scroll_pictures(w, 10, 10), 0);
    EXPECT_EQ(pictures(), 0);
    // Removing: with a name only the first match, without one every picture.
    for (int r = 1; r <= 3; ++r)
        __gobj_show_picture(w, level, file, r, 1, 0, 0, 0, 0, cell_height, cell_width, -1, -1, -1);
    EXPECT_EQ(__gobj_remove_picture(w, plain, cell_height, cell_width, 0, 0, 1), 0);
    EXPECT_EQ(pictures(), 2);
    EXPECT_EQ(__gobj_remove_picture(w, "", cell_height, cell_width, 0, 0, 1), 0);
    EXPECT_EQ(pictures(), 0);
    EXPECT_EQ(__gobj_remove_picture(w, "", cell_height, cell_width, 0, 0, 1), gobj_picture_not_loaded);
    int pw = 0, ph = 0;
    EXPECT_EQ(__gobj_picture_size(plain, &pw, &ph), 0);
    EXPECT_EQ(pw, 30);
    EXPECT_EQ(ph, 20);
}

TEST_F(GobjObjects, ATransparentPictureLetsTheBackgroundThrough)
{
    plat::pixel_image p;
    p.resize(4, 4, plat::make_rgb(255, 0, 255));
    p.pixels[5] = 0xFF000000u;  // one black pixel at (1, 1)
    dib_block dib = __img_bitmap_to_dib(p);
    ASSERT_EQ(__img_save_dib(&dib, dir.file("maske.bmp")), 0);
    plat::pixel_image target;
    target.resize(16, 16, plat::make_rgb(0, 200, 0));
    plat::Dc dc = plat::Dc::for_image(target);
    EXPECT_EQ(__gobj_draw_picture(-1, dc, 'G', 0, 0, 16, 16, dir.file("maske.bmp"), 255, 0, 255), 0);
    EXPECT_EQ(target.at(0, 0), plat::make_rgb(0, 200, 0));   // the transparent colour left out
    EXPECT_EQ(target.at(5, 5), plat::make_rgb(0, 0, 0));     // stretched four times
    EXPECT_EQ(__gobj_draw_picture(-1, dc, 'G', 0, 0, 16, 16, dir.file("fehlt.bmp"), -1, -1, -1),
              gobj_picture_not_loaded);
}

} // namespace
