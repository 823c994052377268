#pragma once
// Reading and setting one field of a data file's record variables by file
// and field number (app/dictionary/dd_field_numbers.h), as the routines do.
#include <string>

namespace qz4 {

// The field's text as stored (blank-padded to its width).
std::string field_text(int file, int field);
// The field's text without trailing blanks.
std::string field_trimmed(int file, int field);
// Stores text into the field at the field's width (padded or cut).
void set_field(int file, int field, const std::string& text);

// A numeric or date field's value (its implied decimals applied); a date
// as yyyymmdd, 0 for none.
double field_number(int file, int field);
// Stores x into a numeric or date field at its width and decimals.
void set_field_number(int file, int field, double x);

// text without trailing blanks.
std::string trimmed(std::string text);

} // namespace qz4
