#pragma once
// Helpers shared by the two record layouts' marshalling.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Whether field `field` (1-based) of data file `file` takes part in a
// transfer with the given select mode: always with select 0, otherwise when
// its bit in the file's field selection is set.
bool record_field_selected(int select, int file, int field);
// Whether the file has a field selection with any bit clear (else every
// field counts as selected in every mode).
bool record_selection_kept(int file);

// Makes the variable hold exactly n characters of its own buffer (growing a
// buffer that is too small; its text then is undefined) and returns its text.
char* record_var_sized(str_obj* var, int32_t n);

// Copies the variable's first n characters to out; a variable shorter than n
// is taken as if blank-padded to n (as a fixed-length assignment would).
void record_var_read(const str_obj* var, int32_t n, char* out);

} // namespace wolm
