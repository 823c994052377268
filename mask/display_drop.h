#pragma once
// Checks of a text dropped onto a field of the mask.
namespace wolm {

// Whether a text dragged onto a date field of target_width digits may be
// stored, and in which form. Refused (beep, 0): a text from a field with
// decimals (source_decimals above 0), or a non-zero text that is not a
// valid date. A six-digit year-first text for an eight-digit field gains
// its century: "20" when its first two digits are below 21, else "19".
// Accepted: 1 with the text to store in out (size bytes, at least 9).
int msk_drop_date_text(const char* text, int source_decimals, int target_width, char* out, int size);

} // namespace wolm
