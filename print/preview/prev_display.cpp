// The preview's page area.
#include "print/preview/prev_display.h"

#include <algorithm>
#include <string>

#include "plat/backing.h"
#include "plat/control.h"
#include "plat/dc.h"
#include "plat/msg.h"
#include "plat/screen.h"
#include "plat/scrollbar.h"
#include "plat/window_scroll.h"
#include "print/preview/prev_paint.h"
#include "win/win_mouse.h"
#include "win/win_scrollbar.h"

namespace wolm {

const char prev_display_class[] = "PreviewDisplay";
// Cleared by the window procedure when the window it names is destroyed; while it is no_window the
// scroll functions leave bars and screen alone.
plat::Window prev_display_window = plat::no_window;
plat::Window prev_page_field = plat::no_window;

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
// Pixels painted beyond the band a scroll uncovers.
constexpr int scroll_margin = 10;

// The part of the client area the bars leave free.
int visible_width(plat::Window w) { return plat::client_width(w) - plat::screen().vscroll_width; }
int visible_height(plat::Window w) { return plat::client_height(w) - plat::screen().hscroll_height; }

// Runs on a size message, since page length and range of both bars depend on the visible area that
// prev_view_size is given.
void set_bars(plat::Window w)
{
    prev_bar h, v;
    prev_view_size(visible_width(w), visible_height(w), h, v);
    __win_set_scrollbar(w, 1, v.page, 0, v.maximum, v.position);
    __win_set_scrollbar(w, 0, h.page, 0, h.maximum, h.position);
}

// Clears the update rectangle to white and paints the page over it. Adding the offsets turns
// window pixels into view pixels, with one pixel more above and below: at offset_y 500 an update
// from 100 to 200 asks for 599 to 701.
void paint(plat::Window w)
{
    const plat::rect u = plat::paint_update_rect(w);
    plat::Dc dc = plat::Dc::for_window(w);
    if (!dc.valid())
        return;
    dc.fill_rect(u, white);
    const prev_view_t& v = prev_view;
    __prev_paint_page(dc, v.offset_x, v.offset_y, u.top - 1 + v.offset_y, u.bottom + 1 + v.offset_y,
                      u.left + v.offset_x, u.right + v.offset_x);
}

// Dragging the thumb and letting it go are treated alike, so the page follows the drag. Codes not
// listed, such as the end of scrolling, become none.
prev_scroll request_of(int code)
{
    switch (code) {
    case plat::msg::sb_line_up: return prev_scroll::line_up;
    case plat::msg::sb_line_down: return prev_scroll::line_down;
    case plat::msg::sb_page_up: return prev_scroll::page_up;
    case plat::msg::sb_page_down: return prev_scroll::page_down;
    case plat::msg::sb_thumb_track:
    case plat::msg::sb_thumb_position: return prev_scroll::thumb;
    default: return prev_scroll::none;
    }
}

} // namespace

// A positive delta means the view went down, so the contents are shifted up by that amount. The
// view is moved before the bar is set, because the bar takes its position from prev_view.
void prev_vscroll(prev_scroll request, bool ctrl, int thumb)
{
    const plat::Window w = prev_display_window;
    const int delta = prev_scroll_vertical(prev_vscroll_request(request, ctrl, thumb));
    if (delta == 0 || w == plat::no_window)
        return;
    const int width = plat::client_width(w), height = visible_height(w);
    plat::scroll_window_rect(w, {0, 0, width, height}, -delta);
    plat::scrollbar_set_position(w, plat::sb_vertical, static_cast<int>(prev_view.pos_y));
    // Only the uncovered band is painted again, widened by the margin. With height 600, a delta of
    // 40 invalidates 550 to 600 and a delta of -40 invalidates 0 to 50.
    if (delta > 0)
        plat::invalidate_rect(w, {0, height - delta - scroll_margin, width, height});
    else
        plat::invalidate_rect(w, {0, 0, width, scroll_margin - delta});
}

void prev_hscroll(prev_scroll request, int thumb)
{
    const plat::Window w = prev_display_window;
    const int delta = prev_scroll_horizontal(prev_hscroll_request(request, thumb));
    if (delta == 0 || w == plat::no_window)
        return;
    plat::scrollbar_set_position(w, plat::sb_horizontal, static_cast<int>(prev_view.pos_x));
    // Sideways the whole area is drawn again.
    plat::invalidate_window(w);
}

void prev_scroll_to(double position)
{
    prev_view_t& v = prev_view;
    // Held between 0 and max_y. The pixel offset follows from the clamped position and is cut to
    // whole pixels: step_y 12.5 at position 3 gives 37. Both must be set before the repaint, which
    // reads the offset.
    v.pos_y = std::min(std::max(position, 0.0), v.max_y);
    v.offset_y = static_cast<int>(v.step_y * v.pos_y);
    if (prev_display_window == plat::no_window)
        return;
    plat::scrollbar_set_position(prev_display_window, plat::sb_vertical, static_cast<int>(v.pos_y));
    plat::invalidate_window(prev_display_window);
}

void __prev_update_page_field()
{
    std::string text;
    // The number is updated first in the condition, so it stays current even when there is no page
    // field to show it.
    if (prev_update_page_number(text) && prev_page_field != plat::no_window)
        plat::control_set_text(prev_page_field, text);
}

intptr_t __prev_display_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    switch (message) {
    case plat::msg::create: {
        plat::Dc dc = plat::Dc::for_window(w);
        // The view needs the device's resolution; 96 stands in when no device context can be had.
        prev_view_create(dc.valid() ? dc.dpi_x() : 96, dc.valid() ? dc.dpi_y() : 96);
        return 0;
    }
    case plat::msg::size:
        set_bars(w);
        return 0;
    case plat::msg::paint:
        paint(w);
        // Scrolling ends in a repaint, so refreshing the field here keeps it in step without calls
        // from the scroll functions.
        __prev_update_page_field();
        return 0;
    case plat::msg::vscroll:
        // The scroll functions act on the current page area, so messages to another window of this
        // class must not move it.
        if (w == prev_display_window)
            prev_vscroll(request_of(plat::msg::low_word(wparam)), false, plat::msg::high_word(wparam));
        return 0;
    case plat::msg::hscroll:
        if (w == prev_display_window)
            prev_hscroll(request_of(plat::msg::low_word(wparam)), plat::msg::high_word(wparam));
        return 0;
    case plat::msg::mousewheel: {
        // The high word is signed: a turn of -120 arrives as 65416, and without the cast it would
        // count as upward. Only the sign is used, so one message scrolls one line.
        const int delta = static_cast<int16_t>(plat::msg::high_word(wparam));
        if (w == prev_display_window)
            prev_vscroll(delta > 0 ? prev_scroll::line_up : prev_scroll::line_down, false);
        return 0;
    }
    case plat::msg::rbuttondown:
        __win_mouse_click(w, lparam, mouse_right_press);
        return 0;
    case plat::msg::destroy:
        // The area is made anew for other documents and zooms; an old window that goes late must
        // not wipe out its successor's handle.
        if (w == prev_display_window)
            prev_display_window = plat::no_window;
        return 0;
    default:
        return plat::default_proc(w, message, wparam, lparam);
    }
}

} // namespace wolm
