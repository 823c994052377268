// Every mask window with a title bar under a real X server (Xvfb) with a
// real window manager (openbox), through the program's real entry, the
// masks opened as the mask walk opens them: once the window manager has
// framed the mask's window, the frame, its title bar included, lies below
// the function-key bar, wholly above the status line and inside the
// screen. The window manager draws the title bar above the client area, so
// the client lies that much lower than the mask's row; a mask reaching the
// last row of the grid, or taller than the grid (M9), covered the status
// line by the title bar's height and more. The whole screen with M9 and M11
// is saved as build/test-output/frame_M<n>.png.
//
// On a screen of 800 x 600, the masks whose button captions were squeezed
// to about 5 pixels high (M38, M9, M22 and a claim's M94) show every push
// button's caption in lines of at least 12 pixels and whole, as the
// drawn-layout check reads them, their windows framed as above (a window
// too high for the room scrolls over its rows). The screen with each is
// saved as build/test-output/small_M<n>.png. The cells there are fitted to
// the free area in both directions, in a text line's proportions: the 80
// columns and all rows of a mask of the main window show without scrolling
// (in cells of 12 x 17 pixels the grid scrolled sideways and down, M9's
// "Kto" and BIC off to the right, M22's bottom buttons under the status
// line).
//
// A main window made smaller than the grid in the smallest readable cells
// scrolls over the grid: the function-key bar stays at its top, whole,
// while the grid scrolls under it (it scrolled away with the grid, its
// icons cut by what the grid drew over them). The mouse wheel turned over
// the grid scrolls it three rows a notch, down when turned towards the user
// and back up (it scrolled nothing; only the bars moved the grid).
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/prices/code_masks.h"
#include "plat/backing.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/layout_check.h"
#include "tests/support/tools.h"
#include "win/keybar_state.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using mask_steps::trace;

// The mask's window with a title bar, or none (a mask of the main window).
plat::Window titled_window()
{
    const win_level& l = levels[current_level];
    return current_level > 0 && l.caption == 1 && plat::window_exists(l.window) ? l.window : plat::no_window;
}

// The mask waits and the window manager has framed its window.
bool framed_and_waiting(int index)
{
    if (!mask_walk::mask_waits(index))
        return false;
    const plat::Window w = titled_window();
    return w == plat::no_window || plat::frame_margins(w).top > 0;
}

// The main window's client point (x, y) on the screen: its y.
int screen_y(int x, int y)
{
    plat::client_to_screen(levels[0].window, x, y);
    return y;
}

// Where the framed window of the mask lies against the function-key bar,
// the status line and the screen, as the trace tells it.
void check_frame(int index)
{
    const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
    const plat::Window w = titled_window();
    if (w == plat::no_window) {
        trace << name << " without a title bar" << std::endl;
        return;
    }
    const plat::rect client = plat::window_rect(w);
    const plat::rect frame = plat::frame_margins(w);
    const int top = client.top - frame.top, bottom = client.bottom + frame.bottom;
    const int left = client.left - frame.left, right = client.right + frame.right;
    const int keybar_bottom = screen_y(0, keybar_height);
    const int status_top = screen_y(0, win_main_visible_height() - win_status_area_height());
    const plat::screen_metrics screen = plat::screen();
    std::string faults;
    if (top < keybar_bottom)
        faults += " over the function-key bar by " + std::to_string(keybar_bottom - top);
    if (bottom > status_top)
        faults += " over the status line by " + std::to_string(bottom - status_top);
    if (left < 0 || right > screen.width || top < 0 || bottom > screen.height)
        faults += " past the screen";
    trace << name << (faults.empty() ? " framed within" : faults) << std::endl;
    if ((index == mask_walk::m(9) || index == mask_walk::m(11)) && access("/usr/bin/import", X_OK) == 0)
        test_support::run_tool({"/usr/bin/import", "-window", "root",
                                test_support::output_dir() + "/frame_" + name + ".png"});
}

class MaskFrameRun : public window_manager_run::WindowManagerRun {};

TEST_F(MaskFrameRun, EveryTitledMaskLiesBetweenTheFunctionKeyBarAndTheStatusLine)
{
    std::vector<mask_walk::target> targets = mask_walk::targets();
    // The masks M16 opens on its types (M42) and on a type's entries (M43).
    targets.push_back({mask_walk::m(42), [] {
                           qz4::set_field(qz4::dd_typ1, qz4::typ1::typ1_s, "SGERL");
                           mask_walk::nested(mask_walk::m(42));
                       }});
    targets.push_back({mask_walk::m(43), [] {
                           qz4::set_text(qz4::UTYP_s, "A");
                           mask_walk::nested(mask_walk::m(43));
                       }});
    for (const mask_walk::target& t : targets) {
        const int index = t.index;
        script.push_back({mask_walk::on_start, t.open});
        script.push_back({[index] { return framed_and_waiting(index); },
                          [index] {
                              if (index == mask_walk::m(10))
                                  qz4::app_dispatch(546);  // the period's federal state chosen
                              check_frame(index);
                              push({key_escape});
                          }});
        script.push_back(mask_walk::gone(index));
    }
    script.push_back(mask_steps::ending(mask_walk::on_start));
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    std::set<int> window_masks;
    for (const mask_walk::target& tg : targets)
        if (!qz4::app_mask_row(tg.index)->screen)
            window_masks.insert(qz4::app_mask_number(tg.index));
    EXPECT_GE(window_masks.size(), 35u);
    for (int number : window_masks)
        EXPECT_NE(t.find("M" + std::to_string(number) + " framed within\n"), std::string::npos)
            << "M" << number << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// The push buttons' captions of the mask as the drawn-layout check reads
// them: a caption set lower than it is read, or cut, is a fault.
void check_captions(int index)
{
    const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
    layout_check::captions_checked = 0;
    for (const std::string& fault : layout_check::check_all())
        if (fault.find("caption") != std::string::npos)
            trace << name << " " << fault << std::endl;
    trace << name << " captions " << (layout_check::captions_checked > 0 ? "checked" : "none") << std::endl;
    const vscreen_ranges scrolled = win_main_scroll_ranges();
    if (cell_height > 2 * cell_width || scrolled.horizontal > 0 || scrolled.vertical > 0)
        trace << name << " cells " << cell_width << " x " << cell_height << ", grid scrolls " << scrolled.horizontal
              << " across and " << scrolled.vertical << " down" << std::endl;
    if (access("/usr/bin/import", X_OK) == 0)
        test_support::run_tool({"/usr/bin/import", "-window", "root",
                                test_support::output_dir() + "/small_" + name + ".png"});
}

// The main window's pixels in rows [top, bottom) of its client area.
std::vector<plat::colour> rows_of(plat::Window w, int top, int bottom)
{
    std::vector<plat::colour> pixels;
    const plat::pixel_image* image = plat::backing_of(w);
    for (int y = top; image && y < std::min(bottom, image->height); ++y)
        for (int x = 0; x < image->width; ++x)
            pixels.push_back(image->at(x, y));
    return pixels;
}
std::vector<plat::colour> strip_rows(plat::Window w) { return rows_of(w, fk_menu_bar_offset, keybar_height); }
std::vector<plat::colour> grid_rows_shown(plat::Window w)
{
    return rows_of(w, keybar_height, keybar_height + 8 * cell_height);
}
std::vector<plat::colour> strip_before, grid_before;

// The wheel turned a notch on the display (xdotool's button 4 away from the
// user, 5 towards) with the pointer over the main window's grid, below the
// key bar.
int wheel_turns_before = 0, scroll_before_wheel = 0;
void wheel_on_grid(int button)
{
    int x = win_main_visible_width() / 2, y = keybar_height + 4 * cell_height;
    plat::client_to_screen(levels[0].window, x, y);
    wheel_turns_before = plat::test::wheel_turns();
    scroll_before_wheel = grid_scroll_y;
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                            std::to_string(button)});
}
bool wheel_taken() { return plat::test::wheel_turns() > wheel_turns_before; }
// "wheel 5 scrolled 3 rows" (negative: up), or the pixels when not whole rows.
void trace_wheel(int button)
{
    const int moved = grid_scroll_y - scroll_before_wheel, row = cell_height + 1;
    trace << "wheel " << button << " scrolled "
          << (moved % row == 0 ? std::to_string(moved / row) + " rows" : std::to_string(moved) + " pixels")
          << std::endl;
}

class SmallScreenMaskRun : public window_manager_run::WindowManagerRun {
protected:
    std::string screen_size() const override { return "800x600x24"; }
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

TEST_F(SmallScreenMaskRun, ButtonCaptionsAreReadWholeAndWindowsFramedWithin)
{
    const std::vector<int> masks = {mask_walk::m(38), mask_walk::m(9), mask_walk::m(22), mask_walk::m(94)};
    for (const int index : masks)
        for (const mask_walk::target& t : mask_walk::targets())
            if (t.index == index) {
                script.push_back({mask_walk::on_start, t.open});
                script.push_back({[index] { return framed_and_waiting(index); },
                                  [index] {
                                      check_frame(index);
                                      check_captions(index);
                                      push({key_escape});
                                  }});
                script.push_back(mask_walk::gone(index));
            }
    // M22 in a main window the user made smaller, scrolled a page down.
    const int m22 = mask_walk::m(22);
    const mask_walk::target* open_m22 = nullptr;
    for (const mask_walk::target& t : mask_walk::targets())
        if (t.index == m22)
            open_m22 = &t;
    ASSERT_NE(open_m22, nullptr);
    script.push_back({mask_walk::on_start, [] {
                          const plat::rect r = plat::window_rect(levels[0].window);
                          plat::move_window(levels[0].window, r.left, r.top, 560, 420);
                      }});
    script.push_back({[] { return mask_walk::on_start() && win_main_scroll_ranges().vertical > 0; }, open_m22->open});
    // The wheel turned towards the user scrolls the grid down, as the bar
    // does; the page down of the bar then; the wheel turned back scrolls up.
    script.push_back({[m22] { return framed_and_waiting(m22); }, [] {
                          strip_before = strip_rows(levels[0].window);
                          grid_before = grid_rows_shown(levels[0].window);
                          wheel_on_grid(5);
                      }});
    script.push_back({[m22] {
                          return framed_and_waiting(m22) && wheel_taken() &&
                                 (grid_scroll_y == scroll_before_wheel ||
                                  grid_rows_shown(levels[0].window) != grid_before);
                      },
                      [] {
                          trace_wheel(5);
                          scroll_before_wheel = grid_scroll_y;
                          grid_before = grid_rows_shown(levels[0].window);
                          plat::post_message(levels[0].window, plat::msg::vscroll, plat::msg::sb_page_down, 0);
                      }});
    script.push_back({[m22] {
                          return framed_and_waiting(m22) && grid_scroll_y > scroll_before_wheel &&
                                 grid_rows_shown(levels[0].window) != grid_before;
                      },
                      [] {
                          trace << "scrolled " << grid_scroll_y << ", key bar "
                                << (strip_rows(levels[0].window) == strip_before ? "kept" : "moved") << std::endl;
                          if (access("/usr/bin/import", X_OK) == 0)
                              test_support::run_tool({"/usr/bin/import", "-window", "root",
                                                      test_support::output_dir() + "/small_scrolled_M22.png"});
                          wheel_on_grid(4);
                      }});
    script.push_back({[m22] { return framed_and_waiting(m22) && wheel_taken(); }, [] {
                          trace_wheel(4);
                          push({key_escape});
                      }});
    script.push_back(mask_walk::gone(m22));
    script.push_back(mask_steps::ending(mask_walk::on_start));
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find(", key bar kept\n"), std::string::npos) << t;
    // Three rows a notch, down and back up.
    EXPECT_NE(t.find("\nwheel 5 scrolled 3 rows\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nwheel 4 scrolled -3 rows\n"), std::string::npos) << t;
    for (const int index : masks) {
        const std::string name = "M" + std::to_string(qz4::app_mask_number(index));
        EXPECT_NE(t.find("\n" + name + " captions checked\n"), std::string::npos) << name << "\n" << t;
        EXPECT_EQ(t.find(name + " level"), std::string::npos) << name << "\n" << t;
        EXPECT_EQ(t.find(name + " cells"), std::string::npos) << name << "\n" << t;
        EXPECT_TRUE(t.find("\n" + name + " framed within\n") != std::string::npos ||
                    t.find("\n" + name + " without a title bar\n") != std::string::npos)
            << name << "\n" << t;
    }
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
