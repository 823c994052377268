#pragma once
// The table-edit grid's column formats and the cells of a row text.
//
// grid_column_spec: one entry per entry of the column list, entries
// separated by ";", the fields of an entry by ",":
//   A,width[,n[,n[,n]]]            text; width 0 = column width - 1
//   D,6 or D,8[,n[,n[,n]]]         date, "^^.^^.^^" or "^^.^^.^^^^"
//   N,width,decimals,zeros[,thou]  number: width = digits with the
//                                  decimals (0 = column width - 2, at least
//                                  decimals + 1; at most 15); zeros 1 keeps a
//                                  zero value; thou (default 1) gives
//                                  thousands separators
// The column list names layout columns (1 = the first) in editing order.
#include <string>
#include <string_view>
#include <vector>

#include "mask/lst_row_text.h"

namespace wolm {

// Codes of a bad table-edit call (nothing is shown then).
constexpr int grid_no_list = 6200;         // no multi-column array list is active
constexpr int grid_bad_type = 6201;        // type not A, N or D
constexpr int grid_no_comma_width = 6202;  // N: no "," after the width
constexpr int grid_decimals_wide = 6203;   // N: more decimals than the width
constexpr int grid_no_comma_type = 6204;   // no "," after the type letter
constexpr int grid_bad_end = 6205;         // entry not followed by ";" or the end
constexpr int grid_bad_column = 6206;      // column number outside 1..columns
constexpr int grid_bad_date = 6207;        // D: width other than 6 or 8
constexpr int grid_no_comma_decimals = 6208;  // N: no "," after the decimals

struct grid_spec_entry {
    char type = 0;  // 'A', 'N' or 'D'
    int width = 0;
    int decimals = 0;
    int zeros = 0;
    int thousands = 1;
};

// Checks and reads the column list and the column formats against a layout
// of `columns` columns. 0, or the code of the first fault.
int lst_grid_parse(std::string_view column_list, std::string_view spec, int columns, std::vector<int>& column_numbers,
                     std::vector<grid_spec_entry>& entries);

// The decimal and thousands characters of a decimal-character argument:
// "," gives ',' and '.', anything else '.' and ','.
struct grid_number_marks {
    char decimal = ',';
    char thousands = '.';
};
grid_number_marks lst_grid_marks(std::string_view decimal_arg);

// The cell width w of an entry in a column of column_width cells.
int lst_grid_cell_width(const grid_spec_entry& e, int column_width);

// The input picture of an entry with cell width w (text cells: the column
// width, at most the window width).
std::string lst_grid_picture(const grid_spec_entry& e, int w, int column_width, grid_number_marks marks);

// Cell `column` of a row: where its text begins (after a row colour mark of
// the first cell and an alignment mark), where it ends, and whether the row
// has that cell at all.
struct grid_cell_place {
    size_t prefix_start = 0;  // the cell's first byte (its markers)
    size_t text_start = 0;    // after its markers
    size_t end = 0;           // its closing separator or the row's end
    bool present = false;
};
grid_cell_place lst_grid_find_cell(std::string_view row, int column, const list_markers& m);

// The text of the cell (markers skipped); empty when the row lacks it.
std::string lst_grid_cell_text(std::string_view row, int column, const list_markers& m);

// The row with the value written into cell `column`: missing cells are
// added as separators, the cell's markers stay. A value can never change
// the row's columns: separators are taken out of it and markers at its
// start are dropped.
std::string lst_grid_write_cell(std::string_view row, int column, std::string_view value, const list_markers& m);

// The text a number value leaves in its cell: the value when it holds a
// digit 1-9 or zeros = 1, else nothing.
bool lst_grid_number_kept(std::string_view value, int zeros);

} // namespace wolm
