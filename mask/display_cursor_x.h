#pragma once
// The text cursor under the mouse in a field: the pointer's pixel position
// turned into the column of the character boundary left of it, measured in
// the field font.
#include "mask/mask_dialog.h"

namespace wolm {

// The screen column of the character boundary under pixel mouse_x (in the
// coordinates of __win_col_to_x) in field `field` of the dialogue, whose
// shown text (code page 850) is shown; offset is the first shown character
// of a scrolled text (0 when not scrolled). The text from offset is
// measured in the field font on the dialogue's level window (in cell
// widths when the level has no window); numbers and dates as the painter
// lays them out (msk_cursor_chars). Answers the field's column plus the
// characters that fit plus offset; 0 for no such field.
int __msk_cursor_x(const mask_dialog& dlg, int field, const char* shown, int offset, int mouse_x);

} // namespace wolm
