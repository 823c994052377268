#pragma once
// The text field at a tab position together with the text it shows: the
// common first step of redisplaying a mask and of finding the field under
// a mouse click.
#include "mask/display_state.h"
#include "mask/mask_dialog.h"

namespace wolm {

// The field at tab position pos when it is a text field whose variable can
// be shown. Returns its field number and fills value with the text it shows
// (see msk_value_text; store_hidden as there) and option with its type-A
// option length (0 when it has none). Returns 0, leaving value and option
// undefined, when the position is empty, holds a control or a field
// without text, or the field has no variable to show.
// Precondition: dlg.tables.desc and dlg.tables.tab_order are set and pos
// lies within the mask's field count.
int msk_tab_value(const mask_dialog& dlg, int pos, bool store_hidden, char (&value)[display_value_max + 1],
                  int& option);

} // namespace wolm
