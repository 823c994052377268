#pragma once
// The check of a date field that is being left: a date typed short of its
// width, or not a day of the calendar, keeps the cursor in the field.
#include "mask/mask_dialog.h"

namespace wolm {

// True when the field the cursor stands in is an enabled date field whose
// value is given but no valid date; "Datum ist fehlerhaft. Format ist
// <TTMMJJJJ>" (in the entry order and width of the field) is then shown,
// in the status line of a line dialogue and as a notice otherwise. An empty
// date passes.
bool msk_date_refused(const mask_dialog* d);

// Shows that refusal for a date field of `width` (6 or 8) in a dialogue of
// `dialog_type`.
void msk_say_date_refused(int width, int dialog_type);

} // namespace wolm
