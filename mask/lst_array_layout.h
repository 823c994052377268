#pragma once
// The column layout of a multi-column array list, built once when the list
// opens: the column count and each column's width in cells, and from the
// header cells each column's alignment and colour. The layout text keeps
// them in the list's own form:
//   bytes 0-3   separator, right mark, centre mark, colour mark
//   4 digits    column count
//   per column  ";" and the width in 4 digits
// Widths are measured with a measuring function (the list's font on the
// screen), so layout and fitting are plain functions.
#include <string>
#include <string_view>
#include <vector>

#include "mask/lst_row_text.h"
#include "runtime/str_obj.h"

namespace wolm {

// Width of a text in cells (may be fractional).
using lst_measure_fn = double (*)(std::string_view text);

struct array_list_layout {
    list_markers markers;
    int columns = 0;
    std::vector<int> width;       // 1..columns
    std::vector<char> align;      // header alignment 'r', 'c' or 0
    std::vector<char> colour;     // header colour digit, '-' (background only) or 0
    std::vector<char> background; // the digit after a '-'

    int total_width() const;
    // Cells before column c (its start offset from the layout's left edge).
    int start(int c) const;
    // The column that holds offset x (cells from the left edge, from 0); 0
    // when none.
    int column_at(double x) const;
    std::string text() const;
};

// The cells a text takes in a column: the integer part of its width + 1.
int lst_cell_cells(std::string_view text, lst_measure_fn measure);

// Builds the layout from the header and rows 1..count: columns = 1 + the
// most separators of any of them; each column as wide as its widest cell
// (markers skipped), unless preset_widths (";"-separated) gives it a width
// above 0. Returns the total width in cells.
int __lst_array_build_layout(array_list_layout& out, std::string_view header, str_obj* const* rows, int count,
                             const list_markers& markers, lst_measure_fn measure, std::string_view preset_widths);

// The widest cell of every column (index 1..columns) over the header and the
// rows, markers skipped.
std::vector<int> lst_widest_cells(const array_list_layout& layout, std::string_view header, str_obj* const* rows,
                                    int count, lst_measure_fn measure);

// Column fitting: a column narrower than its widest cell is widened to it.
// With shrink, columns wider than their widest cell then give up their
// spare cells, `amount` cells in all at most, column `keep` excepted.
// Returns true when a width changed.
bool lst_fit_columns(array_list_layout& layout, const std::vector<int>& widest, bool shrink, int amount, int keep);

} // namespace wolm
