/*
 * Reads or replaces a record as one text, going through functions and a shared buffer that are
 * installed from outside. Both directions pack first and then work on the buffer; setting also
 * unpacks it again.
 */
#include "runtime/record_text.h"

#include <cstring>

namespace wolm {

namespace {

record_text_seam installed;

bool seam_ready()
{
    // The buffer pointer is checked at both levels because the callers dereference it.
    return installed.pack != nullptr && installed.unpack != nullptr && installed.has_deletion_byte != nullptr
        && installed.buffer != nullptr && *installed.buffer != nullptr;
}

// Modes of dd_pack_record and dd_unpack_record.
constexpr int all_fields = 0;
constexpr int selected_fields = 1;

} // namespace

void db_set_record_text_seam(const record_text_seam& seam)
{
    installed = seam;
}

const record_text_seam& record_text_installed_seam() { return installed; }

str_obj* __db_record_text(int32_t file)
{
    if (file == 0 || !seam_ready())
        return &empty_str;
    installed.pack(selected_fields, file);
    const char* record = *installed.buffer + (installed.has_deletion_byte(file) ? 1 : 0);
    return __str_temp(record);
}

int __db_set_record_text(int32_t file, const str_obj* text, int32_t saved_index)
{
    if (file != 0 && seam_ready()) {
        char* buffer = *installed.buffer;
        installed.pack(all_fields, file);
        int32_t skip = installed.has_deletion_byte(file) ? 1 : 0;
        // The packed record sets the length: with 10 bytes, a text of 4 gets 6 blanks and a longer
        // one is cut.
        int32_t length = static_cast<int32_t>(std::strlen(buffer + skip));
        // Without a deletion byte this is the first text byte, which the steps below overwrite.
        buffer[0] = ' ';
        char* fields = buffer + skip;
        int32_t copy = text->len < length ? text->len : length;
        std::memmove(fields, text->data, static_cast<std::size_t>(copy));
        std::memset(fields + copy, ' ', static_cast<std::size_t>(length - copy));
        fields[length] = 0;
        installed.unpack(selected_fields, file, buffer);
    }
    // Restored even when nothing was stored.
    temp_pool.pool_index = saved_index;
    return 1;
}

} // namespace wolm
