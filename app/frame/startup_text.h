#pragma once
// Small text helpers of the start-up routines: program variables to and
// from std::string, and reading one setting.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// The variable's text ("" for a variable never assigned).
std::string text_of(const wolm::str_obj& v);

// v := text (through the temporary pool, which is reset afterwards).
void set_text(wolm::str_obj& v, const std::string& text);

// The value of key in section of the settings file, read into a buffer of
// n blanks as the INI statement does (at most n - 1 characters arrive),
// trailing blanks cut; "" for a missing key or file.
std::string read_setting(const char* file, const char* section, const char* key, int n);

// Writes key = value into section of the settings file. 1, or 0 when it
// could not be written.
int write_setting(const char* file, const char* section, const char* key, const std::string& value);

} // namespace qz4
