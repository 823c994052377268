/*
 * Copies fields between record text and variables byte for byte at their widths, without
 * converting numbers or dates. One loop serves both directions, and its running offset also
 * advances past unselected fields, so each field keeps its place.
 */
#include <cstring>

#include "db/record_pack.h"
#include "db/record_pack_support.h"

namespace wolm {

int __db_record_fields_own(int select, int file, int32_t record_length, int direction,
                           int first_field, int32_t offset, str_obj* const* vars,
                           char* record, int field_count, const int32_t* widths)
{
    if (direction != record_dir_unpack && direction != record_dir_pack)
        return 0;
    if (direction == record_dir_pack && select == 1) {
        bool any_unselected = false;
        for (int i = 1; i <= field_count; ++i)
            any_unselected = any_unselected || !record_field_selected(1, file, first_field + i);
        // Blanking starts at this chunk's offset, so earlier chunks keep their bytes: with
        // record_length 20 and offset 8, bytes 8 to 19 are cleared.
        if (any_unselected && record_length > offset)
            std::memset(record + offset, ' ', static_cast<std::size_t>(record_length - offset));
    }
    int32_t p = offset;
    for (int i = 1; i <= field_count; ++i) {
        const int32_t w = widths[i - 1] > 0 ? widths[i - 1] : 0;
        str_obj* var = vars[first_field + i];
        const bool selected = record_field_selected(select, file, first_field + i);
        if (direction == record_dir_unpack) {
            if (selected)
                std::memcpy(record_var_sized(var, w), record + p, static_cast<std::size_t>(w));
            else if (var->data != nullptr)
                std::memset(var->data, ' ', static_cast<std::size_t>(var->len));
        } else if (selected) {
            record_var_read(var, w, record + p);
        }
        p += w;
    }
    // Widths 3 and 5 from offset 8 put the NUL at 16, one byte past the last field.
    if (direction == record_dir_pack)
        record[p] = 0;
    return 0;
}

} // namespace wolm
