// Control slots of fields.
#include "win/field_kind.h"
#include "win/win_control_slot.h"

#include <cstring>

namespace wolm {
namespace {

// Turns a field number into a window position by walking the fields up to it and adding up the
// windows their controls own.
bool is_control(char kind) { return kind != '\0' && kind != ' ' && std::strchr("BPCORLIET", kind) != nullptr; }

} // namespace

int __fld_control_slot(int n, const void* descriptors, const int* index_table, field_kind_reader kind_of)
{
    if (n < 1 || !index_table || !kind_of)
        return 0;
    int slot = 0;
    for (int field = 1; field <= n; ++field) {
        const char kind = kind_of(descriptors, index_table[field]);
        if (!is_control(kind))
            continue;
        ++slot;
        // Field n's own second window is not counted: kinds E, L, B give slots 1, 2 and 4.
        if (field < n && (kind == field_kind_combo || kind == field_kind_list))
            ++slot;
    }
    return slot;
}

} // namespace wolm
