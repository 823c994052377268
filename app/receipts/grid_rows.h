#pragma once
// The rows of the position grid (POS_ZEILE$, the program's 200-element
// text array): one receipt position per element 1..200, 22 cells joined by
// ";", numbers with "," as decimal mark and "." between thousands, dates as
// DD.MM.YYYY. Reading and writing single cells, and the number and date
// texts of the cells.
#include <cstdint>
#include <string>

namespace qz4 {

constexpr int grid_row_count = 200;
constexpr int grid_cell_count = 22;

// Element i (1..200) of POS_ZEILE$; "" outside.
std::string grid_row(int i);
void set_grid_row(int i, const std::string& text);

// Cell n (from 1) of row i, "" past its last cell; replacing cell n adds
// separators up to it when the row has fewer cells.
std::string grid_cell(int i, int n);
void set_grid_cell(int i, int n, const std::string& text);

// The row under the list's bar.
int grid_current_row();

// A number of a cell: the "." removed, "," read as the decimal mark, the
// number at the start taken (a text that does not start with one reads 0).
double grid_cell_number(const std::string& text);
// A date of a cell (DD.MM.YYYY) as yyyymmdd; 0 for an empty cell or any
// other text.
int32_t grid_cell_date(const std::string& text);

// x with d decimals, "," and "." between thousands, in `width` places
// (leading blanks); width 0: as short as it goes.
std::string grid_number_text(double x, int width, int decimals);
// yyyymmdd as DD.MM.YYYY; 0 gives "".
std::string grid_date_text(int32_t date);

// Redraws the grid's list after its rows changed (nothing without one).
void grid_redraw();

} // namespace qz4
