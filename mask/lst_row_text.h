#pragma once
// Row texts of array lists. Element i of the list's array is the text of
// row i. Five characters given by the caller give it structure:
//
//   separator    splits a row (and the header) into columns; 0: a plain list
//   right mark   at a cell's start: the cell is right-aligned; at a header
//                cell's start: the whole column is
//   centre mark  the same for centring
//   colour mark  at a row's very start, followed by '1'..'9': the row in that
//                colour class; followed by '-' and a digit: only that class's
//                background; at a header cell's start: the whole column
//   picture mark at a cell's start: the cell names a picture file
//
// Marker characters are not shown. All functions here are plain text work.
#include <string>
#include <string_view>

namespace wolm {

struct list_markers {
    char separator = 0;
    char right = 0;
    char centre = 0;
    char colour = 0;
    char picture = 0;
};

// The colour marker at the start of text: its length (0 none, 2 marker and
// digit, 3 marker, '-' and digit), the digit and whether only the
// background is meant.
struct colour_mark {
    int length = 0;
    int colour_class = 0;
    bool background_only = false;
};
colour_mark lst_colour_mark(std::string_view text, char marker);

// Cell n (1-based) of a row: the text between the (n-1)-th and the n-th
// separator, markers included; empty past the last cell.
std::string_view lst_cell(std::string_view row, int n, char separator);

// Number of cells of a row (separators + 1).
int lst_cell_count(std::string_view row, char separator);

// What a cell shows and how: the leading alignment marker ('r', 'c' or 0)
// taken off. The first cell of a row (row_start) loses the row's colour
// marker first.
struct cell_view {
    std::string_view text;
    char align = 0;
};
cell_view lst_cell_view(std::string_view cell, const list_markers& m, bool row_start);

// A header cell: its alignment marker and its colour marker (either order)
// taken off.
struct header_cell {
    std::string_view text;
    char align = 0;
    colour_mark colour;
};
header_cell lst_header_cell(std::string_view cell, const list_markers& m);

// The text a plain (single-column) row shows: the row after its colour mark.
std::string_view lst_plain_text(std::string_view row, char colour_marker);

} // namespace wolm
