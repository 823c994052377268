// INSERT that fails on an existing key, and READ that keeps the record lock.
#include "db/db_statement_save.h"

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_image.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"

namespace wolm {

int __db_insert(int raise_error_event, int file)
{
    if (!db_statement_ready(file))
        return 1;
    if (db_file[file].access_mode == 0) {
        db_set_status(st_read_only);
        return __db_after_hook(db_stmt_write, raise_error_event, file, 0);
    }
    char* record = db_record_buffer();
    db_dictionary.pack_record(1, file);
    db_build_key_list(file, key_buffer);
    db_file_ops.insert[file](file, record, key_buffer);
    db_unpack_selected(file, record);
    if (!db_status_ok())
        return __db_after_hook(db_stmt_write, raise_error_event, file, 0);
    db_raise_file_event(db_event_after_write, file);
    db_set_status(ok());
    return 1;
}

int __db_read_for_update(int raise_error_event, int file)
{
    if (!db_statement_ready(file))
        return 1;
    if (__db_before_hook(file) == 0)
        return 1;
    if (db_dictionary.build_key(file, 0, key_buffer) != 0) {
        db_set_status(st_no_secondary_key);
        return __db_after_hook(db_stmt_read, raise_error_event, file, 0);
    }
    // The engine keeps the lock of a record read to be rewritten (mode 2
    // with update-read, as WRITE's own re-read); such a read leaves the
    // remembered image alone, so it is remembered here once the switch is
    // back.
    const int saved = isam_update_read[file];
    isam_update_read[file] = 1;
    db_file_ops.read[file](2, file, db_record_buffer(), 0, key_buffer, key_work_buffer);
    isam_update_read[file] = saved;
    __db_keep_image(file, db_record_buffer());
    return __db_after_hook(db_stmt_read, raise_error_event, file, 0);
}

} // namespace wolm
