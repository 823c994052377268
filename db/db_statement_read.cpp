// READ, START, READ-NEXT, READ-PREVIOUS and the statements' common ending.
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_image.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// READ and START: build key k from the variables, then position on it.
int keyed_read(int statement, int raise_error_event, int file, int k)
{
    if (!db_statement_ready(file))
        return 1;
    if (__db_before_hook(file) == 0)
        return 1;
    if (k < 0 || db_dictionary.build_key(file, k, key_buffer) != 0) {
        db_set_status(st_no_secondary_key);
    } else if (statement == db_stmt_read) {
        db_file_ops.read[file](0, file, db_record_buffer(), k, key_buffer, key_work_buffer);
    } else {
        db_file_ops.start[file](file, db_record_buffer(), k, key_buffer, key_work_buffer);
    }
    return __db_after_hook(statement, raise_error_event, file, k);
}

// READ-NEXT and READ-PREVIOUS continue from the file's position in key k.
int step_read(int statement, int raise_error_event, int file, int k)
{
    if (!db_statement_ready(file))
        return 1;
    if (__db_before_hook(file) == 0)
        return 1;
    db_op_step_fn step = statement == db_stmt_read_next ? db_file_ops.read_next[file]
                                                        : db_file_ops.read_previous[file];
    step(file, db_record_buffer(), k, key_work_buffer);
    return __db_after_hook(statement, raise_error_event, file, k);
}

} // namespace

int __db_read(int raise_error_event, int file, int k)
{
    return keyed_read(db_stmt_read, raise_error_event, file, k);
}

int __db_start(int raise_error_event, int file, int k)
{
    return keyed_read(db_stmt_start, raise_error_event, file, k);
}

int __db_read_next(int raise_error_event, int file, int k)
{
    return step_read(db_stmt_read_next, raise_error_event, file, k);
}

int __db_read_previous(int raise_error_event, int file, int k)
{
    return step_read(db_stmt_read_previous, raise_error_event, file, k);
}

int __db_after_hook(int statement, int raise_error_event, int file, int k)
{
    (void)raise_error_event;
    (void)k;
    const bool is_read = statement >= db_stmt_read && statement <= db_stmt_read_previous;
    if (!is_read || file < 0 || file > db_file_max)
        return 1;
    if (db_status_ok()) {
        if (!db_dictionary_ready())
            return 1;
        db_unpack_selected(file, db_record_buffer());
        // What the handler's own statements leave is not this read's outcome.
        if (db_raise_file_event(db_event_after_read, file))
            db_set_status(ok());
        return 1;
    }
    // A failed read leaves nothing to compare a later WRITE or DELETE with.
    if (db_image_check_active(file))
        db_clear_image(file);
    return 1;
}

} // namespace wolm
