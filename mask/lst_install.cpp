// Installing the list windows' hooks.
#include "mask/lst_install.h"

#include <algorithm>

#include "mask/edit_text.h"
#include "mask/lst_array_draw.h"
#include "mask/lst_array_list.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_draw.h"
#include "mask/lst_db_state.h"
#include "mask/lst_globals.h"
#include "runtime/key_wait.h"
#include "win/menu_select.h"
#include "win/win_level_proc.h"
#include "win/win_post.h"
#include "win/win_scroll.h"

namespace wolm {

namespace {

// The window layer moves the scroll position of the list of the current
// level between these two calls.
array_list_state* scrolled_list = nullptr;

// Keeps the list that is being scrolled for the two calls that follow, which compare it with the
// list then found at the current level.
void array_scroll_begin()
{
    scrolled_list = lst_array_of_level(current_level);
    if (scrolled_list)
        lst_array_publish_scroll(*scrolled_list);
}

void array_scroll_end()
{
    array_list_state* s = scrolled_list;
    // When the current level shows another list by now, or none, the scroll entry no longer speaks
    // for s, and its position stays as it was.
    if (!s || lst_array_of_level(current_level) != s)
        return;
    const list_scroll_t& l = list_scroll[2];
    // The first row stops where the last page is full: 100 rows at 20 a page allow 0 to 80. The
    // inner max keeps the upper bound at 0 for a list shorter than its page, as std::clamp needs
    // ordered bounds.
    s->top = std::clamp(l.top_row, 0, std::max(s->count - s->page_rows, 0));
    s->h_offset = std::clamp(l.h_pos, 0, std::max(s->total_width - lst_array_window_width(*s), 0));
}

void array_scroll_redraw()
{
    if (scrolled_list && lst_array_of_level(current_level) == scrolled_list)
        __lst_array_redraw(1);
    scrolled_list = nullptr;
}

void array_resized(int rows, int columns) { __lst_array_resize(rows, columns); }

// The browse list's horizontal scroll bar.
browse_state* scrolled_browse = nullptr;

void browse_scroll_begin()
{
    scrolled_browse = lst_db_of_level(current_level);
    if (scrolled_browse)
        lst_db_set_bar(*scrolled_browse);
}

void browse_scroll_end()
{
    browse_state* s = scrolled_browse;
    if (!s || lst_db_of_level(current_level) != s)
        return;
    s->h_offset = std::clamp(list_scroll[1].h_pos, 0, std::max(s->total_width - lst_db_window_width(*s), 0));
}

void browse_scroll_redraw()
{
    if (scrolled_browse && lst_db_of_level(current_level) == scrolled_browse)
        __lst_db_redraw();
    scrolled_browse = nullptr;
}

void browse_resized(int columns) { __lst_db_resize(columns); }

} // namespace

void lst_reset_all()
{
    lst_array_forget_all();
    lst_db_forget_all();
    active_browse_count = 0;
    grid_active = 0;
    cell_edit_active = 0;
    list_loop_active = 0;
    // The table edit points these at arrays local to one cell input, so they must not stay set
    // once that input is gone.
    edit_refused_chars = edit_refused_first = nullptr;
    lst_cursor_timer(false);
}

void lst_install()
{
    key_hooks.array_list_event = __lst_array_run_event;
    // Entry 2 serves array lists and entry 1 browse lists. The scroll functions above read the
    // positions from these same entries, so the numbers must change together.
    list_scroll_t& a = list_scroll[2];
    a.save = array_scroll_begin;
    a.restore = array_scroll_end;
    a.redraw = array_scroll_redraw;
    list_array_resize = array_resized;
    list_scroll_t& b = list_scroll[1];
    b.save = browse_scroll_begin;
    b.restore = browse_scroll_end;
    b.redraw = browse_scroll_redraw;
    list_db_resize = browse_resized;
    menu_hooks.lists_reset = lst_reset_all;
}

} // namespace wolm
