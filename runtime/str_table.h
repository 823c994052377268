#pragma once
// Lookups in the application's constant tables.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Entry n of a counted table whose entry 0 holds the count; 0 when n < 1 or
// n exceeds the count.
int32_t __str_list_item(const int32_t* table, int32_t n);

// table: plain texts ended by an empty text (or a null entry), each
// "a,b,value" (such as "5,1,H_MASKE$": mask number, field number, variable).
// The value (everything behind the second comma) of the first entry whose
// two integers equal a and b, as a temporary; empty_str when none matches.
// Entries without two commas are skipped.
str_obj* __str_lookup_triple(const char* const* table, int32_t a, int32_t b);

} // namespace wolm
