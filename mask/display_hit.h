#pragma once
// Which field a click hit: the pixel rectangle of each text field's shown
// value on its row, widened by a small tolerance.
#include "mask/mask_dialog.h"

namespace wolm {

// The field number of the last hit test (0 = none).
extern int clicked_field;

// Pixels a click may lie beside a field's text and still hit it (while
// gr_fieldstyle is not 0).
constexpr int click_tolerance = 2;

// 1 when a click in row click_row at pixel x hits a text shown in row
// text_row from pixel left to right (exclusive): same row and x within the
// text widened by click_tolerance on both sides when field_style is not 0.
bool msk_text_hit(int click_row, int x, int text_row, int left, int right, int field_style);

// Hit test of a click at (row, x pixels) on the dialogue's level: for each
// tab position whose field is a text field, its value is formatted as shown
// and measured in the field font at its cell. Sets clicked_field to the hit
// field's number, 0 when none. Returns clicked_field.
int __msk_click_to_field(const mask_dialog& dlg, int row, int x);

// The screen column of the character under the last press in the field at
// tab position pos, as the field shows its characters: a date's characters
// are laid out over its cells as the painter lays them out, not one to a
// cell, so a press on a digit is taken as a press on that digit. Other
// fields answer grid_column, the cell under the press.
int msk_pressed_column(const mask_dialog& dlg, int pos, int grid_column);

} // namespace wolm
