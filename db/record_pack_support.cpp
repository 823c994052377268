/*
 * Decides which fields a transfer touches, and moves text between string objects and fixed-width
 * places in a record.
 */
#include "db/record_pack_support.h"

#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"
#include "runtime/val_bitmap.h"

namespace wolm {

bool record_field_selected(int select, int file, int field)
{
    return select == 0 || val_field_selected(file, field) != 0;
}

bool record_selection_kept(int file)
{
    // Must precede the indexing of field_select_bits; a file out of range, or with len 0, counts
    // as having no selection.
    if (file < 1 || file > val_max_file)
        return false;
    const field_select_t& select = field_select_bits[file];
    for (int32_t i = 0; i < select.len; ++i)
        if (select.bits[i] != 0xFF)
            return true;
    return false;
}

char* record_var_sized(str_obj* var, int32_t n)
{
    if (var->data == nullptr || var->capacity < n) {
        // Same growth as an assignment: the old buffer goes, a new one of
        // n + 2 bytes comes, the capacity becomes exactly n.
        std::free(var->data);
        var->data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(n) + 2));
        var->capacity = n;
    }
    var->len = n;
    var->data[n] = 0;
    return var->data;
}

void record_var_read(const str_obj* var, int32_t n, char* out)
{
    // A null or empty variable gives n blanks, and longer text is cut at n: "abc" with n = 5
    // yields "abc" and two blanks. No NUL is written, so the byte after the field stays untouched.
    int32_t have = var->data != nullptr && var->len > 0 ? var->len : 0;
    if (have > n)
        have = n;
    if (have > 0)
        std::memcpy(out, var->data, static_cast<std::size_t>(have));
    std::memset(out + have, ' ', static_cast<std::size_t>(n - have));
}

} // namespace wolm
