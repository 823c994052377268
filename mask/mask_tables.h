#pragma once
// The five tables that describe the fields of one mask, as the builder
// declares them. Every table is 1-based (entry 0 unused) and owned by the
// declaring side; the mask engine keeps references only.
#include "mask/field_desc.h"
#include "runtime/str_obj.h"

namespace wolm {

// The variable a field shows: a string object (texts, field digits, dates,
// control values) or, for a kind-H number or date field, a number cell.
struct field_var {
    str_obj* text = nullptr;
    double* number = nullptr;
};

struct mask_tables {
    field_desc* desc = nullptr;     // field number -> descriptor
    str_obj** option = nullptr;     // field number -> option text (may be null)
    field_var* var = nullptr;       // field number -> variable
    int* tab_order = nullptr;       // tab position -> field number (0 = none)
    int* tab_position = nullptr;    // field number -> tab position
};

} // namespace wolm
