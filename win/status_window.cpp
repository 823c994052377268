/*
 * Keeps one status strip window and draws it directly, without waiting for a paint message. A
 * change of text or insert mode is stored first and then painted, and the window is made on demand
 * if the main window exists. The repaint state links the steps: 0 asks for ground, frames and
 * indicators as well as the message, and a finished paint sets it to 1, after which a new text
 * redraws only the message pane. Whatever changes the strip's size, its indicators or its window
 * must therefore set the state to 0 before painting.
 */
#include "win/status_window.h"

#include <algorithm>

#include "plat/dc_sys_colour.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "runtime/busy_work.h"
#include "runtime/config_settings.h"
#include "win/font_classes.h"
#include "win/look_colours.h"
#include "win/vscreen_scroll.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

plat::Window status_window = plat::no_window;
std::string status_text;
int status_insert_mode = 0;
int status_repaint_state = 0;

namespace {

constexpr int frame_margin = 3;
constexpr int box_gap = 6;
constexpr plat::colour black = plat::make_rgb(0, 0, 0);

// The handle alone is not enough: it keeps its value when the window is destroyed elsewhere, so
// the platform is asked too.
bool exists() { return status_window != plat::no_window && plat::window_exists(status_window); }

void repaint()
{
    // Without a main window no strip can be made and nothing is drawn, but the stored text and
    // mode remain for a later paint.
    if (!exists() && !__win_status_create())
        return;
    plat::Dc dc = plat::Dc::for_window(status_window);
    if (dc.valid())
        __win_status_paint(dc);
}

plat::colour text_colour()
{
    // No entry, or a negative first component, means that no colour is set, and the text is black.
    const int* c = win_gui_colour(gui_status);
    return c && c[0] >= 0 ? plat::make_rgb(c[0], c[1], c[2]) : black;
}

} // namespace

int __win_status_height()
{
    const plat::Window main = levels[0].window;
    const bool maximised = main != plat::no_window && plat::is_maximised(main);
    // The floor of 16 does not apply when maximised. With cells 12 high the strip is 19 maximised
    // and 16 + 6 = 22 otherwise; from a cell height of 15 on, both ways give the same.
    if (maximised)
        return cell_height + 7;
    return std::max(cell_height + 1, 16) + 2 * frame_margin;
}

int win_status_area_height()
{
    return exists() ? __win_status_height() : 0;
}

int __win_status_create()
{
    const plat::Window main = levels[0].window;
    if (main == plat::no_window || !plat::window_exists(main))
        return 0;
    // The old window goes first, so that a repeated call leaves one strip and not two.
    if (exists())
        plat::destroy_window(status_window);
    const int h = __win_status_height();
    plat::create_params p;
    p.class_name = status_class_name;
    p.width = plat::client_width(main);
    p.height = h;
    if (ini_settings.gr_fontheight > 0) {
        // Over the bottom of the visible client area (above the horizontal
        // scroll bar), so it does not scroll with the grid.
        int x = 0, y = win_main_visible_height();
        // A pop-up is placed in screen coordinates, unlike the child below. The point converted is
        // the strip's lower edge, which is why h is taken off afterwards.
        plat::client_to_screen(main, x, y);
        p.width = win_main_visible_width();
        p.x = x;
        p.y = y - h;
        p.style = plat::ws_visible | plat::ws_popup;
    } else {
        // At the smallest cells the grid scrolls under it: it keeps to the
        // visible area's bottom, above the horizontal scroll bar.
        const bool scrolls = win_grid_scrolls();
        p.width = scrolls ? win_main_visible_width() : plat::client_width(main);
        p.y = (scrolls ? win_main_visible_height() : plat::client_height(main)) - h;
        p.style = plat::ws_visible | plat::ws_child;
    }
    p.parent = main;
    status_window = plat::create_window(p);
    // A new window has nothing on it yet, so its first paint must be a whole one.
    status_repaint_state = 0;
    return status_window != plat::no_window ? 1 : 0;
}

int __win_status_text(const char* text, int length)
{
    // A null text or a length of zero or less clears the message.
    std::string t = text && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
    if (t.size() > status_text_limit)
        t.resize(status_text_limit);
    // The same text is skipped only if it is already on an existing window; with the state at 0 it
    // still has to be painted.
    if (t == status_text && status_repaint_state == 1 && exists())
        return 1;
    status_text = t;
    repaint();
    // Progress shown during a long action reaches the screen with its
    // next repaint.
    busy_tick();
    return 1;
}

int __win_status_insert_mode(int flag)
{
    if (flag == status_insert_mode)
        return 1;
    status_insert_mode = flag;
    // The "Einfg" box takes room from the message pane, so frames and pane all move and a
    // text-only paint would not do.
    status_repaint_state = 0;
    repaint();
    return 1;
}

// The second value is the lower edge and the fourth the upper one, so b is normally greater than
// d.
void __win_draw_3d_frame(plat::Dc& dc, int a, int b, int c, int d)
{
    dc.set_pen(plat::system_colour(plat::sys_colour::button_highlight));
    dc.move_to(a, b + 1);
    dc.line_to(c, b + 1);
    dc.line_to(c, d - 1);
    dc.set_pen(plat::system_colour(plat::sys_colour::button_shadow));
    dc.move_to(a, b + 1);
    dc.line_to(a, d);
    dc.line_to(c, d);
}

int __win_status_paint(plat::Dc& dc)
{
    const int W = dc.width(), h = dc.height();
    const plat::colour face = plat::system_colour(plat::sys_colour::button_face);
    // Font, colours and background mode are remembered here and put back at the end. The font must
    // be selected before the widths below are measured.
    const plat::Font previous = dc.select_font(status_font);
    const plat::colour previous_text = dc.set_text_colour(black);
    const plat::colour previous_bk = dc.set_bk_colour(face);
    const plat::bk_mode previous_mode = dc.set_bk_mode(plat::bk_mode::transparent);
    const int top = 1 + frame_margin;

    const int n = dc.text_width("NUM"), c = dc.text_width("CAPS"), s = dc.text_width("SCR");
    const int e = dc.text_width("Einfg");
    // Each box needs its text width, 3 for the frame and a gap of 6; the 9 is the frame share of
    // three boxes. Widths of 30, 36 and 28 give 94 + 18 + 9 = 121.
    int area = n + c + s + 3 * box_gap + 9;
    if (status_insert_mode)
        area += e + box_gap + 3;
    const int M = W - area - box_gap;

    if (status_repaint_state == 0) {
        dc.fill_rect({0, 0, W, h}, face);
        dc.set_pen(black);
        dc.move_to(0, 1);
        dc.line_to(W, 1);
        __win_draw_3d_frame(dc, box_gap, h - frame_margin, M, top);
        struct indicator {
            const char* text;
            int width;
            bool shown;
            // A box that is not present takes no room, matching the area sum above; one that is
            // present but not shown stays as an empty frame, as for a lock key that is off.
            bool present;
        } const indicators[] = {
            {"Einfg", e, true, status_insert_mode != 0},
            {"NUM", n, plat::lock_key_on(plat::vk::numlock), true},
            {"CAPS", c, plat::lock_key_on(plat::vk::capital), true},
            {"SCR", s, plat::lock_key_on(plat::vk::scroll), true},
        };
        // Counts down the room left to the right edge. With W 600 and area 121, NUM starts at 479,
        // CAPS at 518 and SCR at 563, whose box ends at 594, one gap before the edge.
        int remaining = area;
        for (const indicator& ind : indicators) {
            if (!ind.present)
                continue;
            const int x = W - remaining;
            __win_draw_3d_frame(dc, x, h - frame_margin, x + ind.width + 3, top);
            if (ind.shown)
                dc.text_out(x + 2, top + 1, ind.text);
            remaining -= ind.width + 3 + box_gap;
        }
    }
    // Done on each paint, as the text is drawn transparently and the old message would show
    // through.
    dc.fill_rect({box_gap + 1, top + 1, M - 3, h - frame_margin}, face);
    dc.set_text_colour(text_colour());
    // A text longer than its pane is narrowed to show it whole, down to
    // half its width; a longer one is cut.
    const int room = std::max(M - 3 - (box_gap + 2), 1);
    const plat::rect pane{box_gap + 1, top + 1, M - 3, h - frame_margin};
    // With M at 473 the room is 462, so a text up to 924 wide is narrowed and a wider one is
    // clipped to the pane.
    if (dc.text_width(status_text) <= 2 * room)
        dc.text_out_within_clipped(box_gap + 2, top + 1, room, pane, status_text);
    else
        dc.text_out_clipped(box_gap + 2, top + 1, pane, false, status_text);

    dc.select_font(previous);
    dc.set_text_colour(previous_text);
    dc.set_bk_colour(previous_bk);
    dc.set_bk_mode(previous_mode);
    status_repaint_state = 1;
    return 1;
}

int __win_place_status()
{
    const plat::Window main = levels[0].window;
    // Only moves a strip that exists; it does not make one.
    if (main == plat::no_window || !plat::window_exists(main) || !exists())
        return 0;
    const int h = __win_status_height();
    int x = 0, y = plat::client_height(main) - h, width = plat::client_width(main);
    if (win_grid_scrolls()) {
        y = win_main_visible_height() - h;
        width = win_main_visible_width();
    }
    // A pop-up needs the screen position, so this replaces both x and y worked out above for a
    // child.
    if (ini_settings.gr_fontheight > 0) {
        int bx = 0, by = win_main_visible_height();
        plat::client_to_screen(main, bx, by);
        x = bx;
        y = by - h;
    }
    // Moved before painting, because the paint takes its size from the window's Dc.
    plat::move_window(status_window, x, y, width, h);
    status_repaint_state = 0;
    repaint();
    return 1;
}

void win_status_on_paint(plat::Window w)
{
    if (w != status_window)
        return;
    status_repaint_state = 0;
    plat::Dc dc = plat::Dc::for_window(w);
    if (dc.valid())
        __win_status_paint(dc);
}

void win_status_refresh()
{
    // Reset even without a window, and the test below keeps repaint from creating one just for a
    // refresh.
    status_repaint_state = 0;
    if (exists())
        repaint();
}

void win_status_forget()
{
    // Only drops the handle and the stored state; a window that still exists is not destroyed
    // here.
    status_window = plat::no_window;
    status_text.clear();
    status_insert_mode = 0;
    status_repaint_state = 0;
}

} // namespace wolm
