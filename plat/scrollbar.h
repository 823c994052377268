#pragma once
// A window's own scroll bars: one horizontal bar along the bottom edge and
// one vertical bar along the right edge of the client area, each shown or
// hidden on its own.
//
// A bar has a range (minimum .. maximum), a page (the part of the range one
// screenful shows, which is also the thumb's share of the bar) and a
// position. As with the desktop's classic scroll bars, the position is
// limited to minimum .. maximum - (page - 1); a page of 0 counts as 1.
//
// The user's actions on a bar reach the window's procedure as msg::hscroll
// or msg::vscroll (msg.h): low word of wparam the action (msg::sb_line_up,
// sb_line_down, sb_page_up, sb_page_down, sb_thumb_track while the thumb is
// dragged, sb_thumb_position when it is let go), high word the thumb
// position for the two thumb actions; lparam 0. Line and page actions do not
// move the bar: the procedure decides and sets the position itself. The
// messages are delivered from the pump, after the action, so a procedure may
// do anything (even destroy the window) while handling one.
//
// The bars lie over the edges of the client area, as thick as the screen
// metrics' vscroll_width / hscroll_height (screen.h), which is the room a
// window with bars is made larger by; client_width/height (window.h) still
// answer the full area.
#include "plat/window.h"

namespace plat {

enum scroll_bar { sb_horizontal = 0, sb_vertical = 1 };

struct scroll_info {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
};

// Shows or hides the bar. false when w does not exist.
bool scrollbar_show(Window w, scroll_bar bar, bool show);
// true when the bar is shown (whether or not the window itself is visible).
bool scrollbar_shown(Window w, scroll_bar bar);

// Sets range and page; the position is then limited to the new range. A
// maximum below the minimum is taken as the minimum; a negative page as 0.
// Does not show or hide the bar. false when w does not exist.
bool scrollbar_set_range(Window w, scroll_bar bar, int minimum, int maximum, int page);
// Sets the position, limited to the range. false when w does not exist.
bool scrollbar_set_position(Window w, scroll_bar bar, int position);

// Range, page and position of the bar; all 0 when the window does not exist
// or the bar was never set.
scroll_info scrollbar_info(Window w, scroll_bar bar);

} // namespace plat
