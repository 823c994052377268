#pragma once
// Editing one field of the current row of a running browse list in place:
// its cell becomes a one-field input line with a picture for the field's
// type; the value goes into the row's text and into the file's record
// variable (never into the data file: the routine that called writes the
// record), and the key that ended the input comes back.
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Edits field `field` of the list's file `file` in the bar's row.
//   tab_order, flag, nav_request, current_mask, current_field   the
//                  caller's state, as for the input line (entry 1 of the tab
//                  order and the last three are 1 while the input runs)
//   field_skip     not used
//   fkey_routines, fkey_texts, dispatcher   the caller's tables
//   colour         a colour class (not used further)
//   redraw         1: the row is drawn as the bar afterwards
// Returns cell_edit_key holding the key that ended the input (a key
// string, the abort key included), or the empty string when no browse list
// of that file runs, the field is not one of its columns, or the input
// failed. A scroll of the list during the input opens the same cell again.
str_obj* __lst_edit_cell(int* tab_order, int* flag, int* nav_request, int* current_mask, int* current_field,
                         int* field_skip, int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher,
                         int file, int field, int colour, int redraw);

// The key that ended the last in-place edit (created on first use).
str_obj* lst_cell_edit_key();

} // namespace wolm
