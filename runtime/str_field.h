#pragma once
// Delimited fields: a text split at each occurrence of a delimiter of one or
// more bytes, scanned left to right; the last field runs to the end. Field
// numbers are 1-based and a number of 1 or less means field 1. An empty
// delimiter makes the whole text field 1 with no further fields.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Field n of s as a temporary; empty_str when s has fewer than n fields.
str_obj* __str_field(const str_obj* s, const str_obj* delimiter, int32_t n);

// The same field as a newly allocated plain text that the caller frees with
// std::free; a missing field gives a newly allocated empty text. Out of
// memory ends the program.
char* __str_field_c(const char* s, const char* delimiter, int32_t n);

// s with field n replaced by value, as a temporary. When s has fewer than n
// fields, delimiters are appended until field n exists and value becomes
// that field: field 4 of "a;b" set to "x" gives "a;b;;x".
str_obj* __str_set_field(const str_obj* s, const str_obj* delimiter, int32_t n, const str_obj* value);

} // namespace wolm
