// Drawn controls keep clear of one another and of their own pictures, as
// the program paints them on a real X server (Xvfb) with a window manager
// (openbox), through the program's real entry, at 1280x1024 and 800x600;
// the masks opened from the menu as a user opens them:
// - M5: a check box stands with the window's background between it and a
//   button beside it in its row (the e-mail switch touched its button and
//   read as lying under it);
// - M22: a button's caption beside its picture begins, where the painter
//   sets it, after blank columns following the picture's last ink (the
//   picture stood over the "f" of "fusionierte Antragsdokumente andocken").
// Every drawn control of the mask is read from the window's pixels; the
// screen is saved as build/test-output/drawn_controls_M<n>_<size>.png.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/claims/m22_billing.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "plat/backing.h"
#include "plat/test_seam.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/field_controls.h"
#include "tests/support/ink_columns.h"
#include "win/gobj_paint.h"
#include "win/gobj_table.h"
#include "win/grid_paint_text.h"
#include "win/win_grid.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using mask_steps::trace;

std::string run_name;

// The drawn controls of the level.
std::vector<const gr_object*> drawn_controls(int level)
{
    std::vector<const gr_object*> drawn;
    for (const control_node* n = levels[level].control_list; n; n = n->next)
        if (n->kind != 'S')
            if (const gr_object* o = test_support::drawn_object(*n); o && o->painted[2] > 0)
                drawn.push_back(o);
    return drawn;
}

std::string name_of(const gr_object& o)
{
    return std::string(1, o.shape->kind) + " of field " + std::to_string(o.shape->field);
}

// A check box or radio button and a control beginning right of it in its
// rows: the box ends before the other begins, and the window's colour (as
// it stands left of the box) shows between them; else traced as
// "<box> touches <other>".
void check_boxes_clear(const plat::pixel_image& image, const std::vector<const gr_object*>& drawn)
{
    for (const gr_object* box : drawn) {
        if (box->shape->kind == 'B')
            continue;
        const int right = box->painted[0] + box->painted[2], middle = box->painted[1] + box->painted[3] / 2;
        const plat::colour window = image.at(box->painted[0] - 1, middle);
        for (const gr_object* other : drawn) {
            const int left = other->painted[0];
            const bool same_rows = other->painted[1] <= middle && middle < other->painted[1] + other->painted[3];
            if (other == box || !same_rows || left < box->painted[0] || left > right + 8)
                continue;
            if (left <= right || image.at(left - 1, middle) != window)
                trace << name_of(*box) << " touches " << name_of(*other) << ": box to " << right << ", "
                      << name_of(*other) << " from " << left << std::endl;
            else
                trace << name_of(*box) << " clear of " << name_of(*other) << std::endl;
        }
    }
}

// Where the painter sets the caption of a button it draws again on an
// image of its own: the left end of its pieces.
int caption_left = 0;
void on_caption_piece(const plat::rect& r, bool)
{
    if (caption_left == 0 || r.left < caption_left)
        caption_left = r.left;
}

// A push button with a picture left of its caption, drawn again as the
// window paints it on an image of its own (without the focus frame, which
// stands around the caption): the last column of the button's inside
// carrying ink (another colour than its face) before where the painter sets
// the caption ends the picture; fewer than two blank columns between them
// are traced as "<button> caption touches its picture", else "<button>
// caption clear of its picture".
void check_captions_clear(const plat::pixel_image& image, const std::vector<const gr_object*>& drawn)
{
    for (const gr_object* o : drawn) {
        gr_shape& s = *o->shape;
        if (s.kind != 'B' || !s.images[0] || s.image_align != 'L' || s.line_count == 0)
            continue;
        plat::pixel_image scratch;
        scratch.resize(image.width, image.height);
        plat::Dc dc = plat::Dc::for_image(scratch);
        caption_left = 0;
        const int focus = s.focus;
        s.focus = 0;
        text_piece_seen = &on_caption_piece;
        __gobj_paint(const_cast<gr_object&>(*o), &dc, cell_width, cell_height);
        text_piece_seen = nullptr;
        s.focus = focus;
        const std::vector<bool> ink = test_support::ink_columns(scratch, *o);
        const int first = o->painted[0] + 3;  // the inside's first column
        int last_ink = -1;
        for (int x = first; x < caption_left && x - first < static_cast<int>(ink.size()); ++x)
            if (ink[static_cast<std::size_t>(x - first)])
                last_ink = x;
        if (caption_left == 0 || last_ink < 0)
            continue;
        const int blank = caption_left - last_ink - 1;
        trace << name_of(*o) << " caption " << (blank < 2 ? "touches" : "clear of") << " its picture" << std::endl;
    }
}

void check_controls(int index)
{
    plat::test::pump_until_idle();
    const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
    const plat::pixel_image* image = plat::backing_of(levels[current_level].window);
    if (image == nullptr) {
        trace << name << " no window" << std::endl;
        return;
    }
    const std::vector<const gr_object*> drawn = drawn_controls(current_level);
    trace << name << " drawn controls " << drawn.size() << std::endl;
    check_boxes_clear(*image, drawn);
    check_captions_clear(*image, drawn);
    window_manager_run::save_screen("drawn_controls_" + name + "_" + run_name + ".png");
}

class DrawnControlsRun : public window_manager_run::WindowManagerRun,
                         public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    std::string screen_size() const override { return std::get<1>(GetParam()); }
};

TEST_P(DrawnControlsRun, StandClearOfEachOther)
{
    const int number = std::get<0>(GetParam());
    const int index = mask_walk::m(number);
    run_name = std::string(std::get<1>(GetParam())) == "800x600x24" ? "small" : "large";
    for (const mask_walk::target& t : mask_walk::targets())
        if (t.index == index) {
            script.push_back({mask_walk::on_start, t.open});
            script.push_back({[index] { return mask_walk::mask_waits(index); },
                              [index] {
                                  check_controls(index);
                                  push({key_escape});
                              }});
            script.push_back(mask_walk::gone(index));
        }
    script.push_back(mask_steps::ending(mask_walk::on_start));
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find(" touches "), std::string::npos) << t;
    if (number == 5) {
        // The e-mail switch and its button "Email-Text".
        EXPECT_NE(t.find("\nC of field 11 clear of B of field 12\n"), std::string::npos) << t;
    } else {
        const std::string link = "B of field " + std::to_string(qz4::m22::link_button);
        EXPECT_NE(t.find("\n" + link + " caption clear of its picture\n"), std::string::npos) << t;
    }
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Masks, DrawnControlsRun,
                         ::testing::Combine(::testing::Values(5, 22), ::testing::Values("1280x1024x24", "800x600x24")),
                         [](const ::testing::TestParamInfo<std::tuple<int, const char*>>& info) {
                             return "M" + std::to_string(std::get<0>(info.param)) +
                                    (std::string(std::get<1>(info.param)) == "800x600x24" ? "Small" : "Large");
                         });

} // namespace
