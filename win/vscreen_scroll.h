#pragma once
// The virtual screen: with a fixed font height (gr_fontheight above 0) the
// cell is not fitted to the main window, so the main grid may be larger
// than the main client area. The main window then scrolls over the grid with
// its own scroll bars; grid_scroll_x and grid_scroll_y (win_grid.h) say
// which pixel of the grid shows at the client's top-left corner.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// The main window scrolls over its grid: with a fixed font height, or while
// it is smaller than the grid at the smallest readable cells.
bool win_grid_scrolls();
// At the smallest readable cells the key-bar strip stays at the top while
// the grid scrolls under it; the virtual screen's strip (a fixed font
// height) scrolls away with its grid.
bool win_keybar_stays();
// How far the key-bar strip has moved up with the grid (0 where it stays).
int win_keybar_scroll_y();

// The part of the main client area the grid shows in: the client area less
// the main window's scroll bars that are shown (they lie over its edges).
int win_main_visible_width();
int win_main_visible_height();

// How far the grid reaches past the visible client area, in pixels (0 when
// it fits, and always 0 without a fixed font height):
//   height = screen_rows x (cell_height + 1) + key-bar strip + status strip - 1
//            - visible client height
//   width  = screen_cols x cell_width - visible client width
// The bars taken into account are those the grid needs.
struct vscreen_ranges {
    int horizontal = 0;
    int vertical = 0;
};
vscreen_ranges win_main_scroll_ranges();

// Sets the main window's scroll bars for the virtual screen: each offset is
// limited to 0 .. its range, and each bar shows the visible client extent as
// its page and the offset as its position, hidden when the range is 0.
// Nothing without a fixed font height. 1.
int __win_main_scrollbars();

// Scrolls the main window's grid as little as needed for r (pixels of the
// grid, the key-bar strip at its top) to be seen above the status line: the
// field that takes the caret is brought into sight. true when it moved.
bool win_main_scroll_into_view(const plat::rect& r);

// Scrolls the main window's grid by lines rows (cell_height + 1 pixels
// each; down when positive), as far as its range lets it. true when it moved.
bool win_main_scroll_lines(int lines);

// A scroll message (msg::hscroll when horizontal) on the main window. A bar
// of a field control (lparam) is offered to the level owning it first
// (scroll_to_control, win_scroll.h); when taken, nothing else happens. Otherwise the offset moves: horizontally by
// a cell width per line and the visible width per page, vertically by
// cell_height + 1 per line and the visible height per page, to the thumb for
// the thumb actions; it is limited to 0 .. the range, the bars are set, the
// window is repainted and the field controls laid out again. 0.
intptr_t win_main_scroll(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam);

} // namespace wolm
