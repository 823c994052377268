#pragma once
// The one-field input line: edits one value at a row and column of the
// current window through a picture, as a one-field mask dialogue of the
// caller's type (the table-edit grid and the cell editing of lists pass
// dialogue type 4).
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Result codes beyond those of the run-time descriptor (6108-6116).
constexpr int input_bad_picture = 6130;   // see input_line_picture.h
constexpr int input_bad_decimal = 6131;   // number picture, decimal character not "." or ","

// Edits `variable` under `picture` at (row, column) of the current window.
//   type            dialogue type of the line's dialogue
//   fkey_routines, fkey_texts, dispatcher
//                   the caller's function-key tables and routine dispatcher
//   flag, nav_request, current_mask, current_field
//                   the caller's state: 1, 0, 1, 1 while the line runs, then
//                   restored (the line's dialogue uses the last three as its own)
//   options         letters by position (upper-cased; absent = the field's
//                   default): 1 negatives J/N (numbers), 2 blink J/N,
//                   3 colour class, 4 enabled J/N, 5 I/A, 6 case A/G/K (texts),
//                   7 any character J/N (texts), 8 leave when full J/N,
//                   9 on: the allowed characters of a text (20 at most)
//   decimal_char    first character: the decimal mark of number pictures
//   result          receives the key that ended the input as a key string
//                   (runtime/key_code.h), so every key reads back unchanged
//   number          the field's option text (for texts a positive number is
//                   the maximum length); 0 gives an empty option
// A text variable is edited directly; a number picture edits the number of
// the variable's text (with "," the points are thousands separators) and
// writes it back with the picture's decimals; a date picture edits the
// variable's number as a date and writes it back as plain number text. The
// width is cut at the window's right edge.
// 0, or 6130 / 6131 / the code of an option letter not accepted (nothing
// runs then and the variable is unchanged).
int __msk_input_picture(int type, int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher,
                        int* flag, int* nav_request, int* current_mask, int* current_field, int row, int column,
                        str_obj* variable, const str_obj* picture, const str_obj* options,
                        const str_obj* decimal_char, str_obj* result, int number);

// The line dialogue's builder (installs the context at once: the line has
// no controls), help-text provider (the empty text) and mask switch (1).
int __msk_input_cb_build(int mask_index, mask_dialog* context);
const char* __msk_input_cb_text(int mask_index, int position, int want_help);
int __msk_input_cb_switch(int mask_index);

} // namespace wolm
