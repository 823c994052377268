#pragma once
// Roll areas of the mask engine: a band of rows repeated down the mask.
// While one runs, scrolling a rectangle up leaves its bottom row with a copy
// of the row above it, so the repeated line stays drawn in the uncovered row.
namespace wolm {

// Set by the mask engine while a roll area runs (0: none).
extern int roll_area_active;

// Copies every paint item of the current level that stands in the
// next-to-last row of the rectangle (0-based rows first_row..last_row,
// columns first_col..last_col) one row down, into its last row. Nothing
// while no roll area runs or when the rectangle has a single row.
void win_roll_copy_row(int first_row, int last_row, int first_col, int last_col);

} // namespace wolm
