#pragma once
// The field descriptor of an input line: a template per picture kind, the
// position, width and decimals, the option letters and the picture.
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

// Templates (55 columns): kind "H", colour class "D", enabled, no routines,
// data type A, N or D.
extern const char* const input_template_text;
extern const char* const input_template_number;
extern const char* const input_template_date;

// Builds the descriptor into out. kind 1 text, 2 number, 3 date
// (input_line_picture.h). Option letters as in input_line.h. 0, or the
// code of the first option letter not accepted (6108-6114, 6116).
int msk_input_desc(int kind, int row, int column, int width, int decimals, const str_obj* options,
                     const str_obj* picture, std::string& out);

} // namespace wolm
