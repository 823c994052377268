/*
 * Chooses the starting scroll bars of a level window from the open list parameters, or from
 * scroll_bars when no list is being opened.
 */
#include "win/win_scrollbar_level.h"

#include "win/win_level.h"
#include "win/win_scrollbar.h"

namespace wolm {

int win_level_scrollbars(int level, double rows, double columns, int scroll_bars)
{
    if (level < 1 || level >= win_level_slots)
        return 1;
    const plat::Window w = levels[level].window;
    if (w == plat::no_window)
        return 1;
    // For a list, scroll_bars is ignored.
    const bool is_list = list_vscroll_range >= 1 || list_open_kind == 2;
    if (!is_list) {
        if (scroll_bars == 2 || scroll_bars == 3)
            __win_set_scrollbar(w, 1, static_cast<int>(rows), 1, 100, 1);
        if (scroll_bars == 1 || scroll_bars == 3)
            __win_set_scrollbar(w, 0, static_cast<int>(columns), 1, 100, 1);
        return 1;
    }
    const int visible = levels[level].visible_cols;
    // With 120 columns and 80 visible, positions run from 0 to 40.
    if (visible < list_total_cols)
        __win_set_scrollbar(w, 0, visible, 0, list_total_cols - visible, 0);
    // A range of 1 gives minimum 0 and maximum 0, which hides the bar.
    if (list_open_kind == 2 && list_vscroll_range > 0)
        __win_set_scrollbar(w, 1, list_visible_rows, 0, list_vscroll_range - 1, 0);
    return 1;
}

} // namespace wolm
