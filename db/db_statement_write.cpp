// WRITE: inserts the record of the variables, or rewrites the stored one.
//
// The INSERT is tried first, so a new record costs one engine call; only an
// existing primary key (1061) leads to the re-read, the checks and the
// REWRITE. In optimistic shared mode (image check active) a write that
// changes no key field skips the INSERT and goes straight to the re-read:
// that is how a record another program deleted meanwhile is recognised
// (1065/927) instead of being inserted again, and the re-read record is
// compared with the remembered image, so a change made meanwhile is refused
// (1065/926) instead of being overwritten.
//
// A partial write (some fields unselected in field_select_bits) first reads
// the stored record and writes only the selected fields over it; its key
// lists are those of that merged record.
#include <cstring>

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_image.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"
#include "runtime/val_bitmap.h"

namespace wolm {

namespace {

// The two outcomes the write asks about, both read from the status pair:
// the INSERT or REWRITE it issued went through, and the re-read for the
// rewrite (or the merge) found the stored record.
bool change_done()
{
    return db_status_ok();
}

bool stored_record_read()
{
    return db_status_ok();
}

bool has_image(int file)
{
    const char* image = db_file[file].record_image;
    return image != nullptr && image[0] != 0;
}

// Some field of the file is not selected.
bool partial_selection(int file)
{
    if (file < 1 || file > val_max_file)
        return false;
    const field_select_t& s = field_select_bits[file];
    for (int32_t i = 0; s.bits != nullptr && i < s.len; ++i) {
        if (s.bits[i] != 0xFF)
            return true;
    }
    return false;
}

// Reads the stored record by key 0 (in old_key_buffer) for the rewrite into
// the re-read buffer, without replacing the remembered image.
void reread_stored(int file)
{
    const int saved = isam_update_read[file];
    isam_update_read[file] = 1;
    db_file_ops.read[file](2, file, db_reread_buffer(), 0, old_key_buffer, key_work_buffer);
    isam_update_read[file] = saved;
}

// Ends a failed WRITE: the variables show the record it wanted to write.
int fail_write(int raise_error_event, int file)
{
    db_unpack_selected(file, db_record_buffer());
    return __db_after_hook(db_stmt_write, raise_error_event, file, 0);
}

// Ends a successful INSERT or REWRITE.
int finish_write(int raise_error_event, int file)
{
    db_unpack_selected(file, db_record_buffer());
    if (!change_done())
        return __db_after_hook(db_stmt_write, raise_error_event, file, 0);
    // What the handler's own statements leave is not this WRITE's outcome.
    db_raise_file_event(db_event_after_write, file);
    db_set_status(ok());
    return 1;
}

// Partial write: reads the stored record into the record buffer and packs
// the selected fields over it. The read's own image keeping is undone, so
// the image stays the one the routine read. False (status of the read,
// variables unchanged) when the stored record cannot be read: there is
// nothing to merge with.
bool merge_with_stored(int raise_error_event, int file)
{
    char* record = db_record_buffer();
    char* saved_image = db_reread_buffer();
    const bool had_image = has_image(file);
    if (had_image)
        std::strcpy(saved_image, db_file[file].record_image);
    db_build_key0(file, old_key_buffer);
    db_file_ops.read[file](2, file, record, 0, old_key_buffer, key_work_buffer);
    const bool read_ok = stored_record_read();
    if (had_image)
        std::strcpy(db_file[file].record_image, saved_image);
    else
        db_clear_image(file);
    if (!read_ok) {
        __db_after_hook(db_stmt_write, raise_error_event, file, 0);
        return false;
    }
    db_dictionary.pack_record(2, file);
    db_unpack_all(file, record);
    return true;
}

// The checks of the optimistic mode on the re-read record: it must be the
// record last read (same key 0) and unchanged since. True when the rewrite
// may go on; the variables then hold the stored record.
bool image_allows_rewrite(int raise_error_event, int file)
{
    const char* reread = db_reread_buffer();
    const bool image = has_image(file);
    key_work_buffer[0] = 0;
    if (image) {
        db_unpack_all(file, db_file[file].record_image);
        db_build_key0(file, key_work_buffer);
    }
    db_unpack_all(file, reread);
    db_build_key0(file, old_key_buffer);
    if (!image || std::strcmp(key_work_buffer, old_key_buffer) != 0) {
        db_file_ops.unlock[file](file);
        db_set_status(st_not_locked);
        fail_write(raise_error_event, file);
        return false;
    }
    if (std::strcmp(db_file[file].record_image, reread) != 0) {
        db_file_ops.unlock[file](file);
        db_set_status(st_changed_meanwhile);
        fail_write(raise_error_event, file);
        db_clear_image(file);
        return false;
    }
    db_clear_image(file);
    return true;
}

// REWRITE of the stored record (in the re-read buffer) with the record
// buffer.
int rewrite_stored(int raise_error_event, int file)
{
    if (db_image_check_active(file)) {
        if (!image_allows_rewrite(raise_error_event, file))
            return 1;
    } else {
        db_unpack_all(file, db_reread_buffer());
        db_build_key0(file, old_key_buffer);
    }
    db_append_keys(file, old_key_buffer);  // the variables hold the stored record
    db_file_ops.rewrite[file](file, db_record_buffer(), old_key_buffer, key_buffer);
    return finish_write(raise_error_event, file);
}

// Reads the stored record by the key 0 of the variables into the re-read
// buffer.
void reread_by_key0(int file)
{
    db_build_key0(file, old_key_buffer);
    reread_stored(file);
}

// Ends the write of a record another program deleted since it was read
// (1065/927); the remembered image is dropped.
void refuse_deleted_meanwhile(int raise_error_event, int file)
{
    db_file_ops.unlock[file](file);
    db_set_status(st_deleted_meanwhile);
    __db_after_hook(db_stmt_write, raise_error_event, file, 0);
    db_clear_image(file);
}

// In optimistic mode, whether the write is one of the record last read that
// changes no key field: the key lists of the record and of the remembered
// image agree. Once an image is compared, the variables hold the record.
bool rewrites_record_read(int file, const char* record)
{
    if (!db_image_check_active(file) || !has_image(file))
        return false;
    db_key_list_of_text(file, db_file[file].record_image, old_key_buffer);
    db_unpack_all(file, record);
    return std::strcmp(key_buffer, old_key_buffer) == 0;
}

// REWRITE of the record last read, without trying the INSERT: the stored
// record is re-read first, so one deleted meanwhile is refused instead of
// being inserted again.
int rewrite_record_read(int raise_error_event, int file, const char* record)
{
    reread_by_key0(file);
    if (stored_record_read())
        return rewrite_stored(raise_error_event, file);
    if (status_pair.code == db_not_found)
        refuse_deleted_meanwhile(raise_error_event, file);
    db_unpack_selected(file, record);
    return 1;
}

// INSERT of the record; a primary key that exists already (1061) turns it
// into the REWRITE of the stored record.
int insert_or_rewrite(int raise_error_event, int file, char* record)
{
    db_file_ops.insert[file](file, record, key_buffer);
    if (status_pair.code != db_duplicate)
        return finish_write(raise_error_event, file);
    reread_by_key0(file);
    if (!stored_record_read())
        return fail_write(raise_error_event, file);
    return rewrite_stored(raise_error_event, file);
}

// A file opened for reading only is not written (1063/0).
int refuse_read_only(int raise_error_event, int file)
{
    db_set_status(st_read_only);
    return __db_after_hook(db_stmt_write, raise_error_event, file, 0);
}

} // namespace

int __db_write(int raise_error_event, int file)
{
    if (!db_statement_ready(file))
        return 1;
    if (db_file[file].access_mode == 0)
        return refuse_read_only(raise_error_event, file);
    char* record = db_record_buffer();
    db_dictionary.pack_record(1, file);
    if (partial_selection(file) && !merge_with_stored(raise_error_event, file))
        return 1;
    db_build_key_list(file, key_buffer);
    if (rewrites_record_read(file, record))
        return rewrite_record_read(raise_error_event, file, record);
    return insert_or_rewrite(raise_error_event, file, record);
}

} // namespace wolm
