#pragma once
// The program variable bound to each field of the masks: texts "M,field,
// variable" ("5,1,H_MASKE$") ordered by mask and field, ended by a null
// entry; a field bound to a constant text has that text in double quotes.
// M1 has no fields; each mask of the program adds its fields with its builder.
#include "runtime/str_obj.h"

namespace qz4 {

extern const char* const mask_field_names[];

// The variable name of field `field` of mask Mm as a temporary; the empty
// text when the table has none.
wolm::str_obj* app_field_variable(int m, int field);

} // namespace qz4
