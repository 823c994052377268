#pragma once
// The font dialog on a pseudo-level of the window stack.
#include "plat/dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Lets the user choose a font. mode 1 offers the screen fonts, any other
// mode the printer's; on this platform both are the installed fonts.
// face: initial face (first 31 characters, trailing blanks cut); receives
//   the chosen face, cut to its capacity.
// style: initial style (first 31 characters); receives the chosen style
//   only when one was given (empty: the regular style, not asked).
// size: initial size in points, -1 when not asked (then left as -1);
//   receives the chosen size in whole points (truncated).
// chosen: 1 when the user chose, else 0 and face, style and size are
//   unchanged (also when the chosen face cannot be held in code page 850).
// While the dialog runs a pseudo-level stands above the top level, whose
// window owns the dialog, and the key bar shows layout 1; afterwards that
// level is current and activated again and the bar refreshed. Returns 1.
int __win_choose_font(int mode, str_obj* face, str_obj* style, int* size, int* chosen);

// Placement of the font and colour dialogs: centred on the screen, 1/24
// of the screen height above the centre.
void __win_font_dialog_hook(plat::dialog_frame& frame);

} // namespace wolm
