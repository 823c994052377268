#pragma once
// LOCATE as the generated application calls it.

namespace wolm {

// Places the cursor of the current level at (row, column) with the cursor
// type, exactly as __con_locate (runtime/con_screen.h): clamped to the level
// and the screen, fractional offsets 0, caret placed. Returns its result.
int __con_locate_call(int row, int column, int cursor_type);

} // namespace wolm
