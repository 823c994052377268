#pragma once
// The colour dialog on a pseudo-level of the window stack.
#include "plat/dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Lets the user choose a colour, starting from (red, green, blue), each
// 0..255; the dialog's 16 custom colours start white. title: the dialog's
// caption (code page 850). chosen: 1 and red, green, blue set to the chosen
// colour, or 0 with them unchanged. The dialog is owned by the current
// level's window; while it runs a pseudo-level stands above the top level
// and the key bar shows layout 1; afterwards that level is current and
// activated again and the bar refreshed. Returns 1.
int __win_choose_colour(const str_obj* title, int* red, int* green, int* blue, int* chosen);

// Placement of the colour dialog: as the font dialog's.
void __win_colour_dialog_hook(plat::dialog_frame& frame);

} // namespace wolm
