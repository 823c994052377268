// The variables of the masks' fields.
#include "app/masks_field_names.h"

#include "runtime/str_table.h"

namespace qz4 {

const char* const mask_field_names[] = {
    nullptr,
};

wolm::str_obj* app_field_variable(int m, int field) { return wolm::__str_lookup_triple(mask_field_names, m, field); }

} // namespace qz4
