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

// Where a read leaves its record: the shared record buffer (record null),
// whose record the ending unpacks into the variables, or a reader's own
// buffer, whose record stays there (only a failure's ending runs).
struct read_target {
    char* record;
    bool to_variables;
};

constexpr read_target shared_buffer{nullptr, true};

int read_ending(const read_target& target, int statement, int raise_error_event, int file, int k)
{
    if (!target.to_variables && db_status_ok())
        return 1;
    return __db_after_hook(statement, raise_error_event, file, k);
}

// READ and START: build key k from the variables, then position on it.
int keyed_read(int statement, int raise_error_event, int file, int k, read_target target)
{
    if (!db_statement_ready(file))
        return 1;
    if (__db_before_hook(file) == 0)
        return 1;
    if (target.record == nullptr)
        target.record = db_record_buffer();
    if (k < 0 || db_dictionary.build_key(file, k, key_buffer) != 0) {
        db_set_status(st_no_secondary_key);
    } else if (statement == db_stmt_read) {
        db_file_ops.read[file](0, file, target.record, k, key_buffer, key_work_buffer);
    } else {
        db_file_ops.start[file](file, target.record, k, key_buffer, key_work_buffer);
    }
    return read_ending(target, statement, raise_error_event, file, k);
}

// READ-NEXT and READ-PREVIOUS continue from the file's position in key k.
int step_read(int statement, int raise_error_event, int file, int k, read_target target)
{
    if (!db_statement_ready(file))
        return 1;
    if (__db_before_hook(file) == 0)
        return 1;
    if (target.record == nullptr)
        target.record = db_record_buffer();
    db_op_step_fn step = statement == db_stmt_read_next ? db_file_ops.read_next[file]
                                                        : db_file_ops.read_previous[file];
    step(file, target.record, k, key_work_buffer);
    return read_ending(target, statement, raise_error_event, file, k);
}

} // namespace

int __db_read(int raise_error_event, int file, int k)
{
    return keyed_read(db_stmt_read, raise_error_event, file, k, shared_buffer);
}

int __db_start(int raise_error_event, int file, int k)
{
    return keyed_read(db_stmt_start, raise_error_event, file, k, shared_buffer);
}

int __db_read_next(int raise_error_event, int file, int k)
{
    return step_read(db_stmt_read_next, raise_error_event, file, k, shared_buffer);
}

int __db_read_previous(int raise_error_event, int file, int k)
{
    return step_read(db_stmt_read_previous, raise_error_event, file, k, shared_buffer);
}

int db_start_record(int file, int k, char* record)
{
    return keyed_read(db_stmt_start, 1, file, k, {record, false});
}

int db_read_next_record(int file, int k, char* record)
{
    return step_read(db_stmt_read_next, 1, file, k, {record, false});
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
