#pragma once
// Digits, signs and decimal marks in number and date fields, and the
// completion of such a field by RETURN.
#include "mask/edit_state.h"

namespace wolm {

// The character rules of number and date fields for the state's key (a
// character). pass for a key these rules do not take (it goes on to the
// special keys, where a non-digit is refused).
edit_step msk_edit_digit_key(edit_state& s);

// Backspace in a number field typed calculator style: behind the field end
// the whole value shifts one place right; at the end of the integer part
// (decimals not started) the integer part does, which takes back the last
// digit typed. pass otherwise.
edit_step msk_edit_number_backspace(edit_state& s);

// RETURN in a number or date field: the digits typed from the field start
// to the cursor are right-aligned (in the integer part, or for left-to-right
// entry without decimal marks and for dates in the whole field), decimal
// positions not typed become "0".
void msk_edit_align_digits(edit_state& s);

// Blanks of a number or date value become "0".
void msk_edit_zero_blanks(edit_state& s);

} // namespace wolm
