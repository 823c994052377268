// DELETE: removes the record whose primary key the variables hold.
//
// The record is first read for delete (under lock). On a file in optimistic
// shared mode it must be the record last read by this program (same key 0)
// and unchanged since (same text); otherwise the delete is refused with
// 1062/0 or 1065/926 and the locks the read took are released.
#include <cstring>

#include "db/db_file_ops.h"
#include "db/db_file_ops_image.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// The image check: true when the delete may go on. Leaves the variables
// showing the image when there is one.
bool image_allows_delete(int file, int raise_error_event, const char* stored)
{
    const char* image = db_file[file].record_image;
    const bool has_image = image != nullptr && image[0] != 0;
    old_key_buffer[0] = 0;
    if (has_image) {
        db_unpack_all(file, image);
        db_build_key0(file, old_key_buffer);
        db_unpack_selected(file, image);
    }
    if (!has_image || std::strcmp(old_key_buffer, key_buffer) != 0) {
        db_file_ops.unlock[file](file);
        db_set_status(st_not_locked);
        __db_after_hook(db_stmt_delete, raise_error_event, file, 0);
        return false;
    }
    if (std::strcmp(image, stored) != 0) {
        db_file_ops.unlock[file](file);
        db_set_status(st_changed_meanwhile);
        __db_after_hook(db_stmt_delete, raise_error_event, file, 0);
        db_clear_image(file);
        return false;
    }
    db_clear_image(file);
    return true;
}

} // namespace

int __db_delete(int raise_error_event, int file)
{
    if (!db_statement_ready(file))
        return 1;
    if (db_file[file].access_mode == 0) {
        db_set_status(st_read_only);
        return __db_after_hook(db_stmt_delete, raise_error_event, file, 0);
    }
    char* record = db_record_buffer();
    db_build_key0(file, key_buffer);
    db_file_ops.read[file](3, file, record, 0, key_buffer, key_work_buffer);
    if (!db_status_ok())
        return __db_after_hook(db_stmt_delete, raise_error_event, file, 0);
    if (db_image_check_active(file) && !image_allows_delete(file, raise_error_event, record))
        return 1;
    // The index entries to remove are those of the stored record.
    db_unpack_all(file, record);
    db_append_keys(file, key_buffer);
    db_unpack_selected(file, record);
    db_file_ops.del[file](file, record, key_buffer);
    if (!db_status_ok())
        return __db_after_hook(db_stmt_delete, raise_error_event, file, 0);
    if (db_raise_file_event(db_event_after_delete, file))
        db_set_status(ok());
    return 1;
}

} // namespace wolm
