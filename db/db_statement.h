#pragma once
// The database statements: READ, START, READ-NEXT, READ-PREVIOUS, DELETE and
// WRITE by file number, and the search that writes the hits of a sequential
// scan to a text file.
//
// A statement moves data between the file's record variables and the shared
// record buffer through the data dictionary (db/db_dictionary_hooks.h),
// calls the file's slot in the operation tables (db/db_file_ops.h) and runs
// the file's events around the call (db/db_statement_events.h). Every
// statement returns 1; its outcome is the status pair, which the calling
// routine tests:
//   0/0        success
//   1031/919   file number outside 0-250, or no data dictionary installed
//   1041/921   READ or START of a key the file does not have
//   1062/0     DELETE or WRITE of a record that was not read (shared files)
//   1063/0     DELETE or WRITE on a file opened read-only
//   1065/926   the record was changed by another program since it was read
//   1065/927   the record was deleted by another program since it was read
//   1098/0     the file's before-event refused the statement
//   else       as the operation left it (1051 not found / end, 1901 ...)
// Failures never change the record on disk. Key numbers k count from 0 (key
// 0 is the unique primary key). raise_error_event is 1 at every call site
// and changes nothing.
//
// Optimistic sharing (the image check, db/db_file_ops_image.h): a shared
// file whose records are not kept locked remembers the text of the record
// last read; DELETE and WRITE re-read the stored record and compare, so a
// change another program made meanwhile is refused (1065) instead of being
// overwritten.
//
// Preconditions: the operation tables are initialised
// (db_init_file_tables) and the file's row is filled for files that are
// used. Event handlers run inside the statement and may issue statements of
// their own; they share the statement buffers.
#include "runtime/str_obj.h"

namespace wolm {

// Statement numbers, the first argument of the after-hook.
enum db_statement_number : int {
    db_stmt_read = 1,
    db_stmt_start = 2,
    db_stmt_read_next = 3,
    db_stmt_read_previous = 4,
    db_stmt_delete = 5,
    db_stmt_write = 6,
};

// READ: the record whose key k equals the key built from the variables. On
// success the variables hold the record (selective unpack) and the
// after-read event has run; on failure they are unchanged.
int __db_read(int raise_error_event, int file, int k);
// START: the first record whose key k is not less than the built key.
int __db_start(int raise_error_event, int file, int k);
// READ-NEXT / READ-PREVIOUS: the next / previous record in the order of key
// k, which must be the key last positioned by READ or START (else 1021/0).
int __db_read_next(int raise_error_event, int file, int k);
int __db_read_previous(int raise_error_event, int file, int k);

// START and READ-NEXT for a reader that takes every record of a file
// straight from its own buffer (the delimited export): each runs as the
// statement does (the file's before-event, the key built from the
// variables, the file's operation with its locks, key checks and kept
// image, and a failure's ending), but the record read stays in `record`
// (the file's record length + 1 bytes): the variables are not unpacked and
// no after-read event runs.
int db_start_record(int file, int k, char* record);
int db_read_next_record(int file, int k, char* record);

// DELETE: the record whose primary key is built from the variables. In
// optimistic shared mode the record must be the one last read, unchanged.
// On success the after-delete event runs.
int __db_delete(int raise_error_event, int file);

// WRITE: inserts the record of the variables; when its primary key exists,
// re-reads the stored record and rewrites it after checking (shared files)
// that nobody changed or deleted it meanwhile. With some fields unselected
// in field_select_bits (a partial write) only the selected fields replace
// those of the stored record; a partial write of a record that cannot be
// re-read fails with the re-read's status. On success the variables show
// the record as written (selective) and the after-write event has run; a
// failure leaves them showing the record the routine wanted to write.
int __db_write(int raise_error_event, int file);

// Writes the records of the file that contain (match 1) or do not contain
// (match 0) the search text to a text file, through the file's
// SEARCH-TO-FILE operation with the shared record buffer as work buffer.
// max_hits 0 = no limit; count_only writes no file; separator's first
// character separates several search terms (empty: one term); all_terms 1:
// every term must occur; first/last column bound the part of the record
// searched. An output name that is empty after cutting its trailing blanks
// becomes a fresh temporary file whose name is handed back in output_name.
// Returns the number of hits, -1 on failure (status pair as left).
int __db_search_to_file(int file, int match, str_obj* search_text, int max_hits,
                        int case_sensitive, int count_only, str_obj* output_name,
                        const str_obj* separator, int all_terms, int no_line_feed,
                        int first_column, int last_column);

// Runs the file's before-event: 1 when the statement may proceed, 0 when the
// handler refused (status 1098/0 set).
int __db_before_hook(int file);

// The common ending of the statements (statement number s = 1..6). For a
// read (s = 1..4) that succeeded: unpacks the record buffer into the
// variables (selective) and runs the after-read event, after which the
// status is 0/0 whatever the handler did. For a read that failed: forgets
// the file's remembered image. The browse lists call it after their own
// reads. Returns 1.
int __db_after_hook(int statement, int raise_error_event, int file, int k);

} // namespace wolm
