/*
 * Keeps one growable bit field per data file; a file or field without a stored bit counts as
 * selected, so callers need no selection to exist.
 */
#include "runtime/val_bitmap.h"

#include <cstring>

#include "runtime/sys_fatal.h"
#include "runtime/val_alloc.h"

namespace wolm {

field_select_t field_select_bits[val_max_file + 1];

int __val_alloc_bitmap(int32_t file, int32_t fields)
{
    if (vars_allocated != 0 || file < 1 || file > val_max_file || fields < 0)
        return 1;
    field_select_t& select = field_select_bits[file];
    // Seven fields take 1 byte, eight already take 2.
    int32_t len = fields / 8 + 1;
    if (select.bits == nullptr || select.len < len)
        select.bits = static_cast<uint8_t*>(sys_xrealloc(select.bits, static_cast<std::size_t>(len)));
    select.len = len;
    std::memset(select.bits, 0xFF, static_cast<std::size_t>(len));
    return 1;
}

int val_field_selected(int32_t file, int32_t field)
{
    if (file < 1 || file > val_max_file || field < 1)
        return 1;
    const field_select_t& select = field_select_bits[file];
    // Field 10 is bit 1 of byte 1: 9 / 8 = 1 and 9 % 8 = 1.
    int32_t byte = (field - 1) / 8;
    if (select.bits == nullptr || byte >= select.len)
        return 1;
    return (select.bits[byte] >> ((field - 1) % 8)) & 1;
}

} // namespace wolm
