/*
 * Keeps one text copy per file of the record last read successfully, for the delete check to
 * compare with, while the file's sharing flags call for it.
 */
#include "db/db_file_ops_image.h"

#include <cstring>

#include "db/db_file_ops.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"
#include "runtime/sys_fatal.h"

namespace wolm {

bool db_image_check_active(int file)
{
    if (file < 0 || file > db_file_max)
        return false;
    return db_file[file].shared == 1 && isam_lock_on_read[file] != 0
           && isam_update_read[file] == 0 && isam_lock_mode[file] == 1;
}

int __db_keep_image(int file, const char* text)
{
    // After a failed read the previous image stays as it was.
    if (!db_status_ok() || !db_image_check_active(file))
        return 1;
    db_file_t& d = db_file[file];
    const int32_t length = d.record_length > 0 ? d.record_length : 0;
    if (d.record_image == nullptr)
        d.record_image = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(length) + 1));
    // The search stops at length, so an unterminated text is cut there; with length 10, "ABC"
    // gives n = 3.
    const void* end = std::memchr(text, 0, static_cast<std::size_t>(length));
    const int32_t n = end != nullptr ? static_cast<int32_t>(static_cast<const char*>(end) - text) : length;
    std::memcpy(d.record_image, text, static_cast<std::size_t>(n));
    d.record_image[n] = 0;
    return 1;
}

void db_clear_image(int file)
{
    if (file < 0 || file > db_file_max)
        return;
    // The delete check takes an empty first byte as no image.
    if (db_file[file].record_image != nullptr)
        db_file[file].record_image[0] = 0;
}

} // namespace wolm
