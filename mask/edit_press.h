#pragma once
// The mouse in the field editor: a press of the left button in the mask
// window (key -1) and a click that the window system reports for the level
// (key -2).
#include "mask/edit_state.h"

namespace wolm {

// A press in the mask window. A press on another window level is ignored.
// On a text field it is decided by msk_click_decide: in the edited field
// the cursor moves to the pressed character; on another field the editor
// leaves for it (the walk goes there next, the cursor to the pressed
// character unless click_cursor_start is 1); on a disabled field, or an
// earlier one while backward moves are locked, the editor stays with a
// message. A press on no field runs event 132 when it has a handler.
edit_step msk_edit_press(edit_state& s);

// A click reported for the level: the field under it is looked up
// (clicked_field) and event 221 runs when it has a handler. Otherwise a
// click in a field restarts the field (click_cursor_start 2) or removes the
// mark. restart tells the caller to enter the field anew.
edit_step msk_edit_level_click(edit_state& s, bool& restart);

} // namespace wolm
