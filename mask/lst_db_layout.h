#pragma once
// What a browse list shows of a record, as plain text work: the layout
// string of its columns, number and date cells, and a row's text.
//
// The browse_layout string: the file number as 3 digits and ";", then per
// column an entry of exactly 29 characters:
//   "<" field number (3 digits) ">"   ("<000>" for variable and constant columns)
//   ";" format: "-1" text, "-2" date, decimals as 2 digits
//   ";" text position (5 digits)  where its text starts in the row text
//   ";" screen column (5 digits)  where it starts on the screen, from 0
//   ";" display width (3 digits)
//   ";" extra cells (3 digits, "-" first when negative)
//   ";"
#include <string>
#include <string_view>

#include "mask/lst_array_layout.h"
#include "mask/lst_db_state.h"

namespace wolm {

constexpr int browse_entry_size = 29;

// Builds the columns, the layout string, the total width and the text
// shift from the column groups (ending at a group with field 0). In a
// proportional font (fixed_pitch false) number and date fields get the
// extra cells their widest text needs, measured with `measure`; a date that
// needs less than its characters takes fewer cells and shifts the text of
// the columns after it. The record variables give the fields' widths.
void lst_db_build_layout(browse_state& s, const browse_column_group* groups, lst_measure_fn measure, bool fixed_pitch);

// Measures the columns again for the list font (its extra cells and screen
// columns; text positions stay, so the row texts stay valid), rewrites the
// layout string and the total width.
void lst_db_relayout(browse_state& s, lst_measure_fn measure, bool fixed_pitch);

// A number cell from the field's digits with d implied decimals: leading
// zeros blank (the last digit stays), the decimal character before the last
// d digits (a blank before it and blanks after it become "0"), a "-" moved
// to stand just before the first digit.
std::string lst_db_number_text(std::string_view digits, int d, char decimal);

// A date cell from the stored digits (yyyymmdd or yymmdd) in the entry order
// of the date mode with "." between; a date whose value is 0 is blank (ten
// blanks) while list_zero_dates is off.
std::string lst_db_date_text(std::string_view digits);

// The text a column shows for the current record variables, cut or aligned
// to its width (numbers right-aligned, their rightmost places kept).
std::string lst_db_cell_text(const browse_state& s, const browse_column& c);

// The row text of the current record variables.
std::string lst_db_row_text(const browse_state& s);

} // namespace wolm
