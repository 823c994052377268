/*
 * Replaces all records of a file, by emptying it or by loading a record file, and fills a file's
 * row of the operation tables. Both replacements pass the same refusal check first, then send one
 * engine command and forget the image, whose record may no longer exist.
 */
#include "db/db_file_ops_call.h"
#include "db/db_file_ops_front.h"
#include "db/db_file_ops_image.h"

namespace wolm {

namespace {

// Whether all records of the file may be replaced now: 0, or the result
// that refuses it (-1, -2, -4 as __db_clear_file). Replacing them under
// another program's feet would pull its records away.
int refusal_to_replace(int file)
{
    // The range test comes first because the next test indexes db_file with the number.
    if (file < 1 || file > db_file_max)
        return -1;
    if (db_file[file].type != 'D' && db_file[file].type != 'E')
        return -2;
    // A count of 1 passes, 2 gives -4. The query goes through the engine and overwrites op_result.
    return __db_op_users(file) > 1 ? -4 : 0;
}

} // namespace

int __db_clear_file(int file)
{
    if (const int refused = refusal_to_replace(file))
        return refused;
    // Replaces the user count the check left here, so 1 is returned unless the engine stores
    // another value.
    op_result = 1;
    db_engine_call('B', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    db_clear_image(file);
    return op_result;
}

int db_load_file(int file, const char* record_file)
{
    if (const int refused = refusal_to_replace(file))
        return refused;
    db_engine_call('E', file, 0, 0, 0, record_file, nullptr, nullptr, 0, 0);
    db_clear_image(file);
    return status_pair.code == 0 ? 1 : -5;
}

void db_define_file_ops(int file)
{
    if (file < 1 || file > db_file_max)
        return;
    db_file_ops.open[file] = &__db_op_open;
    db_file_ops.close[file] = &__db_op_close;
    db_file_ops.unlock[file] = &__db_op_unlock;
    db_file_ops.lock[file] = &__db_op_lock;
    db_file_ops.del[file] = &__db_op_delete;
    db_file_ops.read_next[file] = &__db_op_read_next;
    db_file_ops.read_previous[file] = &__db_op_read_previous;
    db_file_ops.read[file] = &__db_op_read;
    db_file_ops.search_to_file[file] = &__db_op_search_to_file;
    db_file_ops.rewrite[file] = &__db_op_rewrite;
    db_file_ops.start[file] = &__db_op_start;
    db_file_ops.insert[file] = &__db_op_insert;
    db_file_ops.reorganise[file] = &__db_op_reorganise;
    db_file_ops.users[file] = &__db_op_users;
    db_file_ops.count[file] = &__db_op_count;
    db_file_ops.find[file] = &__db_op_find;
    db_file_ops.read_block[file] = &__db_op_read_block;
}

} // namespace wolm
