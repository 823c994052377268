// Scroll-bar actions on level windows.
#include "win/win_scroll.h"

#include <algorithm>

#include "plat/msg.h"
#include "runtime/key_events.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_proc_state.h"

namespace wolm {

// Indexed directly by the geometry's list_kind; entry 0 stays idle because kind 0 raises an event
// instead.
list_scroll_t list_scroll[3];
bool (*scroll_to_control)(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam) = nullptr;

namespace {

// The level a scroll action on window w belongs to: the current level, or
// the list frame below when w is its window.
int reference_level(plat::Window w)
{
    // The range test comes first because it guards the index current_level - 1. Unless both list
    // roles match, a scroll on the window below counts for the current level.
    if (current_level >= 1 && w == levels[current_level - 1].window && levels[current_level].list_role == 1 &&
        levels[current_level - 1].list_role == 2)
        return current_level - 1;
    return current_level;
}

void scroll_horizontally(list_scroll_t& s, int visible_cols, int action, int thumb)
{
    // The last first-column that still fills the view, or 0 when everything fits. With 120 columns
    // and 80 visible it is 40, so a page step from 35 stops at 40.
    const int limit = std::max(0, s.total_cols - visible_cols);
    switch (action) {
    case plat::msg::sb_line_up: s.h_pos = std::max(0, s.h_pos - 1); break;
    case plat::msg::sb_page_up: s.h_pos = std::max(0, s.h_pos - 10); break;
    case plat::msg::sb_line_down: s.h_pos = std::min(limit, s.h_pos + 1); break;
    case plat::msg::sb_page_down: s.h_pos = std::min(limit, s.h_pos + 10); break;
    case plat::msg::sb_thumb_position:
    case plat::msg::sb_thumb_track: s.h_pos = std::clamp(thumb, 0, limit); break;
    default: break;
    }
}

void scroll_vertically(list_scroll_t& s, int action, int thumb)
{
    // Twenty rows with 8 visible give 12, so a page down from row 7 lands on 12, not 15.
    const int limit = std::max(0, s.total_rows - s.visible_rows);
    switch (action) {
    case plat::msg::sb_line_up:
        if (s.top_row > 0) --s.top_row;
        break;
    case plat::msg::sb_line_down:
        if (s.top_row + s.visible_rows < s.total_rows) ++s.top_row;
        break;
    case plat::msg::sb_page_up: s.top_row = std::clamp(s.top_row - s.visible_rows, 0, limit); break;
    case plat::msg::sb_page_down: s.top_row = std::clamp(s.top_row + s.visible_rows, 0, limit); break;
    case plat::msg::sb_thumb_position:
    case plat::msg::sb_thumb_track: s.top_row = std::clamp(thumb, 0, limit); break;
    default: break;
    }
}

} // namespace

int win_level_scroll(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam)
{
    // Offered before the re-entry check, so a control's own bar can still respond while a list
    // hook is running.
    if (lparam != 0 && scroll_to_control && scroll_to_control(w, horizontal, wparam, lparam))
        return 0;
    if (scroll_in_progress)
        return 0;  // a list hook that pumps must not scroll again meanwhile
    // Each branch below must fall through to the reset at the end; an early return would block
    // later scrolling.
    scroll_in_progress = 1;
    const int level = reference_level(w);
    // A level without a geometry record is treated as a plain mask level.
    const win_geometry* g = levels[level].geometry;
    const int kind = g ? g->list_kind : 0;
    const int action = plat::msg::low_word(wparam);
    const int thumb = plat::msg::high_word(wparam);
    if (kind == 0) {
        __win_raise_event(horizontal ? event_hscroll : event_vscroll);
    } else if (kind == 1 || kind == 2) {
        list_scroll_t& s = list_scroll[kind];
        const bool moves = horizontal || kind == 2;  // the browse list's rows scroll by its buttons
        if (moves) {
            // Save runs while the old position still holds; restore and redraw run after the move
            // and so see the new one. Each hook may be null.
            if (s.save)
                s.save();
            if (horizontal)
                scroll_horizontally(s, levels[level].visible_cols, action, thumb);
            else
                scroll_vertically(s, action, thumb);
            if (s.restore)
                s.restore();
            if (s.redraw)
                s.redraw();
        }
    }
    scroll_in_progress = 0;
    return 0;
}

} // namespace wolm
