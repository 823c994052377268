#pragma once
// What a press of the left button on a field of the mask means for the
// field editor once the button is released without a drag: stay in the
// field with the cursor moved, or go to another field, or refuse.
#include "mask/mask_dialog.h"

namespace wolm {

// Results of a press.
constexpr int click_outside = 1;      // the press hit no field
constexpr int click_stay = 2;         // the editor stays in its field
constexpr int click_go = 9;           // the editor leaves for target
constexpr int click_go_back_kept = 10; // back to an earlier field, its content kept

// Where the cursor goes in a field that a press jumps to: 1 its start, any
// other value (2, the start value) the pressed column.
extern int click_cursor_start;

struct click_answer {
    int result = click_outside;
    int cursor = 0;       // pressed in the current field: 1-based value position
    int offset = 0;       // value position under the press (0 = start of the field)
    int target = 0;       // field number to go to
    const char* refused = nullptr;  // the message of a press that was refused
};

// The value position (1-based) under screen column mouse_col of a field at
// field_column: the column offset less the literal picture characters
// before it ("&", "$", "#", "^" are value places), plus 1.
int msk_click_offset(const field_desc& d, int field_column, int mouse_col);

// Decides a press at mouse_col on tab position pressed (0 = outside the
// fields) while the editor stands on position current. A press on a
// disabled field shows "Feld ist nicht änderbar", on an earlier field while
// the previous-field key is locked "Funktionstaste ist gesperrt" (both
// with a beep, through __msk_bad_char). Returns answer.result.
// With msk_drag_press this is the given __msk_click_in_field.
int msk_click_decide(const mask_dialog& dlg, int pressed, int current, int mouse_col, click_answer& answer);

} // namespace wolm
