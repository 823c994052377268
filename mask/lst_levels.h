#pragma once
// The window levels of a list: a window of its own (kind 1 browse list with
// the scroll-button strip, kind 2 array list), or the current window; with
// a header, the header stands on the first row of that window and the rows
// get a level of their own one row lower (the window then is the list's
// frame: list_role 2). Windows open at win_pos_row / win_pos_col while
// keep_window_position is held at 1.
namespace wolm {

struct list_levels {
    int base = 0;        // the level the list was opened over
    int own = 0;         // the window of its own, 0 none
    int rows = 0;        // the level showing the rows
    int header = 0;      // the level whose first row is the header, 0 none
    int header_role_before = 0;
    int rows_opened = 0; // the rows have a level of their own
};

struct list_window_request {
    int kind = 0;             // 1 browse list, 2 array list
    bool own_window = true;
    int rows = 1;             // the list's rows (the header not counted)
    int columns = 1;          // width of a window of its own
    const char* title = "";
    bool no_caption = false;
    int colour = 1;
    bool header = false;
    int vscroll_range = 0;    // array lists: rows past the first page + 1; browse lists 1
    int total_columns = 0;    // the list's width
    int body_columns = 0;     // rows level inside the current window (0: the window's width)
};

// The most columns a list's window of its own shows: the screen's columns
// (the grid's, or what the free area holds when that is less) less what
// stands beside the rows (side_pixels: the vertical scroll bar or
// the strip of scroll buttons) and one. A wider list scrolls sideways.
int lst_window_room(int side_pixels);

// Opens the levels; base is the current level. false when a window could
// not be opened (what was opened stays, for lst_close_levels).
bool lst_open_levels(list_levels& l, const list_window_request& r);

// Closes what lst_open_levels opened (levels that are current only) and
// gives the current window's position and colour back.
void lst_close_levels(const list_levels& l);

// The levels as a list's state keeps them (members base_level, own_level,
// rows_level, header_level, header_role_before, rows_level_opened).
template <class List>
void lst_keep_levels(List& s, const list_levels& l)
{
    s.base_level = l.base;
    s.own_level = l.own;
    s.rows_level = l.rows;
    s.header_level = l.header;
    s.header_role_before = l.header_role_before;
    s.rows_level_opened = l.rows_opened;
}
template <class List>
list_levels lst_levels_of(const List& s)
{
    return list_levels{s.base_level, s.own_level, s.rows_level, s.header_level, s.header_role_before,
                       s.rows_level_opened};
}

} // namespace wolm
