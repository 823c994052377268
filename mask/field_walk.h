#pragma once
// The field walk: the loop of a mask dialogue. It builds the mask named by
// the caller's current mask, moves from field to field in tab order, calls
// each field's entry routine, lets the field editor take keys, calls the
// exit routine and moves on, back or wherever a routine asks.
//
// Routines answer the walk only through the caller's variables:
//   current_mask   mask index to show; 0 with nav_request 1 ends the dialogue
//   current_field  while a routine runs: the field number to go to (with
//                  nav_request 1); while the walk runs: the tab position
//   nav_request    -1 set by the walk before the editor and exit routines;
//                  1 set by a routine to go to current_mask/current_field;
//                  0 otherwise
//   field_skip     1 set by an entry routine to pass over its field
#include "mask/mask_dialog.h"

namespace wolm {

// Runs the walk of the context (whose references must name the caller's
// field count, current field, navigation request, field skip and current
// mask). Returns the editor's last result; 1 for a type-8 dialogue and for
// a re-entry whose editor found no further key or whose window level
// changed; walk_input_ended when a type-9 dialogue ends while still of
// type 9.
int __msk_dialogue(mask_dialog* context);

// Gives the first enabled default pushbutton (kind P) in tab order the
// default-button state. 1.
int __msk_default_button(const field_desc* desc_table, const int* tab_order, int count);

} // namespace wolm
