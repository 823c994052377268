// The looks of drawn controls on a real window, saved as a picture: push
// buttons of types 00 to 05 released, pressed, focused and disabled; check
// boxes and radio buttons of types 00 to 03, 3-D and flat, ticked or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/backing.h"
#include "plat/dc_sys_colour.h"
#include "plat/test_seam.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/ink_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/win/level_window_fixture.h"
#include "win/gobj_paint.h"
#include "win/gobj_pen_set.h"
#include "win/gobj_style.h"
#include "win/img_cache.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm::literals;

using namespace wolm;

class GobjLooks : public win_test::LevelWindow {
protected:
    void SetUp() override
    {
        open_level(26, 78, "Gezeichnete Steuerelemente");
        win_pos_row = win_pos_col = 1;
    }
    gr_object& add(char kind, const std::string& descriptor, const std::string& caption, double column, double row,
                   double width)
    {
        const int id = 6000 + 512 * level + ++count;
        auto s = __gobj_shape_from_type(kind, descriptor.c_str(), kind == 'B' ? 1.5 : 1.0, -1, -1, -1, -1, -1, -1,
                                        ini_settings.gr_standard_color, ini_settings.gr_wolm_standard, count);
        __gobj_set_text(*s, caption.c_str(), "Arial");
        __gobj_set_colours(*s, plat::system_colour(plat::sys_colour::window_text), gobj_level_colour(1),
                           plat::system_colour(plat::sys_colour::highlight), 1, 1);
        EXPECT_EQ(__gobj_add(levels[level].window, level, id, static_cast<int>(column), static_cast<int>(row),
                             width, 1.0, s),
                  1);
        return *gobj_table[__gobj_find(id)];
    }
    int count = 0;
};

TEST_F(GobjLooks, ButtonsCheckBoxesAndRadioButtonsInEveryState)
{
    static const char* const states[] = {"los", "gedrückt"_cp850, "Fokus", "gesperrt"};
    gr_object* released = nullptr;
    gr_object* pressed = nullptr;
    for (int type = 0; type <= 5; ++type)
        for (int state = 0; state < 4; ++state) {
            const std::string face = "WOLM_TYPE_0" + std::to_string(type) + ";1.6";
            gr_object& o = add('B', face, std::string("&Typ ") + std::to_string(type) + " " + states[state],
                               2 + state * 19, 1 + type * 2, 17);
            o.shape->down = state == 1;
            o.shape->focus = state == 2;
            o.shape->disabled = state == 3;
            if (type == 0 && state == 0)
                released = &o;
            if (type == 0 && state == 1)
                pressed = &o;
        }
    gr_object* ticked_one = nullptr;
    for (char kind : {'C', 'R'})
        for (int type = 0; type <= 3; ++type)
            for (int look = 0; look < 2; ++look)
                for (int ticked = 0; ticked < 2; ++ticked) {
                    const std::string face = "WOLM_TYPE_0" + std::to_string(type) + ";;;;;" + (look ? "N" : "J");
                    const std::string caption = std::string(kind == 'C' ? "&Kasten " : "&Knopf ") +
                                                std::to_string(type) + (look ? " fl." : " 3D");
                    const double row = 13 + (kind == 'R' ? 5 : 0) + type * 1.25;
                    gr_object& o = add(kind, face, caption, 3 + (look * 2 + ticked) * 19, row, 1);
                    o.shape->down = ticked;
                    if (type == 1 && look == 0 && ticked && kind == 'C')
                        ticked_one = &o;
                }
    const plat::Window w = levels[level].window;
    plat::invalidate_window(w);
    plat::test::pump_until_idle();

    plat::pixel_image* image = plat::backing_of(w);
    ASSERT_NE(image, nullptr);
    // A released 3-D button is light at its top left, a pressed one dark.
    ASSERT_NE(released, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(image->at(released->painted[0], released->painted[1]), gobj_pen_set.highlight);
    EXPECT_EQ(image->at(pressed->painted[0], pressed->painted[1]), plat::make_rgb(0, 0, 0));
    // The ticked box of type 01 carries its blue tick (in cells this much
    // higher than wide a smaller box, its tick in its blue lines).
    ASSERT_NE(ticked_one, nullptr);
    int blue = 0;
    for (int y = ticked_one->painted[1]; y < ticked_one->painted[1] + ticked_one->painted[3]; ++y)
        for (int x = ticked_one->painted[0]; x < ticked_one->painted[0] + ticked_one->painted[2]; ++x)
            blue += image->at(x, y) == gobj_pen_set.blue || image->at(x, y) == gobj_pen_set.dark_blue ? 1 : 0;
    EXPECT_GT(blue, 5);
    ASSERT_TRUE(plat::save_window_png(w, (test_support::output_dir() + "/drawn_controls.png").c_str()));
}

using test_support::ink_columns;

// A caption beside its button's picture stands clear of it, also where it
// is narrowed into a button too short for it: one run of ink (the
// picture), then blank columns, then the caption.
TEST_F(GobjLooks, ACaptionBesideItsPictureStandsClearOfIt)
{
    struct button {
        std::string face, caption;
        double width;
        bool down;
    };
    const std::vector<button> buttons = {
        {"WOLM_TYPE_01;1.6", "Typ 1 gedr\x81" "ckt", 17, true},
        {"WOLM_TYPE_05;1.6", "Typ 5 gedr\x81" "ckt", 17, true},
        {"WOLM_TYPE_03;1;;;J;J;L;A;;;N", "fusionierte Antragsdokumente andocken", 20, false},
        {"WOLM_TYPE_04;1;;;J;J;L;A;;;N", "Vertrags-Dokumenten-Quellpfad", 16, false},
    };
    std::vector<gr_object*> drawn;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        gr_object& o = add('B', buttons[k].face, buttons[k].caption, 2, 1 + 2 * static_cast<double>(k), buttons[k].width);
        o.shape->down = buttons[k].down;
        drawn.push_back(&o);
    }
    plat::invalidate_window(w);
    plat::test::pump_until_idle();
    const plat::pixel_image* image = plat::backing_of(w);
    ASSERT_NE(image, nullptr);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const std::vector<bool> ink = ink_columns(*image, *drawn[k]);
        std::size_t x = 0;
        while (x < ink.size() && !ink[x])
            ++x;
        while (x < ink.size() && ink[x])
            ++x;
        std::size_t blank = 0;
        while (x < ink.size() && !ink[x]) {
            ++x;
            ++blank;
        }
        EXPECT_GE(blank, 3u) << buttons[k].caption;
        EXPECT_LT(x, ink.size()) << buttons[k].caption;  // the caption follows
    }
    ASSERT_TRUE(plat::save_window_png(w, (test_support::output_dir() + "/drawn_button_captions.png").c_str()));
}

// A check box without caption in one column and a button two columns on
// in its row (M5's e-mail switch and its button): the box ends with the
// window's background between it and the button, in cells of every shape.
TEST_F(GobjLooks, ABoxStandsClearOfTheButtonTwoColumnsOn)
{
    const int kept_width = cell_width, kept_height = cell_height;
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{8, 15}, {9, 16}, {13, 24}, {7, 22}}) {
        cell_width = width;
        cell_height = height;
        gr_object& box = add('C', "WOLM_TYPE_00", "", 5, 2, 1);
        gr_object& button = add('B', "WOLM_TYPE_03;1;;;J;J;L;A;;;N", "Email-Text", 7, 2, 40);
        plat::invalidate_window(w);
        plat::test::pump_until_idle();
        EXPECT_LE(box.painted[0] + box.painted[2] + 2, button.painted[0])
            << "cells " << width << "x" << height << ": box to " << box.painted[0] + box.painted[2] << ", button from "
            << button.painted[0];
        const plat::pixel_image* image = plat::backing_of(w);
        ASSERT_NE(image, nullptr);
        const int y = box.painted[1] + box.painted[3] / 2;
        EXPECT_EQ(image->at(button.painted[0] - 1, y), gobj_level_colour(1)) << width << "x" << height;
        gobj_free_all();
    }
    cell_width = kept_width;
    cell_height = kept_height;
}

} // namespace
