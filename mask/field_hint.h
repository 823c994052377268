#pragma once
// The message line while fields are edited: the hint of the field entered,
// and the editor's own refusals ("Feldende"), belong to the field they were
// shown for and go when the cursor enters another field; a text a routine
// showed there stays.
#include "mask/mask_dialog.h"

namespace wolm {

// Shows a refusal of the field editor on the message line (kind: msg_line
// or msg_notice) and notes it as the field's own.
void msk_field_line(int kind, const char* text);

// The field at the position was entered: its hint is shown when it has one
// (once per position, as long as no other field was entered); otherwise the
// hint or refusal of the field before, when the message line still shows
// it, is taken away.
void msk_show_field_hint(mask_dialog& d, int position);

} // namespace wolm
