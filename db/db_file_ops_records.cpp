/*
 * Turns each record operation into one engine command and leaves the outcome in the status pair;
 * the two counting operations and the find return op_result instead of 1. Reads that keep an image
 * pass the buffer to __db_keep_image, which tests the status pair, so nothing may change the pair
 * between the two calls.
 */
#include "db/db_file_ops_call.h"
#include "db/db_file_ops_front.h"
#include "db/db_file_ops_image.h"

namespace wolm {

int __db_op_unlock(int file)
{
    db_engine_call('U', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    return 1;
}

int __db_op_lock(int file)
{
    db_engine_call('L', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    return 1;
}

int __db_op_delete(int file, char* record, char* key_list)
{
    // The key list travels as the second text, the record in the record argument, and
    // commit_each_change in b.
    db_engine_call('D', file, 0, 0, commit_each_change, nullptr, key_list, record, 0, 0);
    return 1;
}

int __db_op_insert(int file, char* record, char* key_list)
{
    db_engine_call('I', file, 0, 0, commit_each_change, nullptr, key_list, record, 0, 0);
    return 1;
}

int __db_op_rewrite(int file, char* record, const char* old_key_list, char* new_key_list)
{
    // Both text arguments are used here: the old keys as the first, the new ones as the second.
    db_engine_call('R', file, 0, 0, commit_each_change, old_key_list, new_key_list, record, 0, 0);
    return 1;
}

int __db_op_read_next(int file, char* record_buffer, int k, char* work)
{
    db_engine_call('N', file, k + 1, 0, 0, nullptr, work, record_buffer, 0, 0);
    __db_keep_image(file, record_buffer);
    return 1;
}

int __db_op_read_previous(int file, char* record_buffer, int k, char* work)
{
    db_engine_call('P', file, k + 1, 0, 0, nullptr, work, record_buffer, 0, 0);
    __db_keep_image(file, record_buffer);
    return 1;
}

int __db_op_read(int mode, int file, char* record_buffer, int k, const char* key_value,
                 char* work)
{
    // The mode goes in the type argument, which the other reads here send as 0.
    db_engine_call('S', file, k + 1, mode, 0, key_value, work, record_buffer, 0, 0);
    // A read for delete does not replace the image the delete compares with.
    if (mode != 3)
        __db_keep_image(file, record_buffer);
    return 1;
}

int __db_op_start(int file, char* record_buffer, int k, const char* key_value, char* work)
{
    db_engine_call('G', file, k + 1, 0, 0, key_value, work, record_buffer, 0, 0);
    __db_keep_image(file, record_buffer);
    return 1;
}

int __db_op_reorganise(int file)
{
    db_engine_call('E', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    return 1;
}

int __db_op_users(int file)
{
    db_engine_call('V', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    // Here 1 is a count, not the fixed return value; refusal_to_replace depends on that.
    return op_result;
}

int __db_op_count(int file)
{
    db_engine_call('A', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    return op_result;
}

int __db_op_find(int start, int file, char* record_buffer, const char* values,
                 int case_sensitive, const char* separator, int further, char* field_list)
{
    // A null separator gives 0, the same as an empty one. The cast in the call keeps codes above
    // 127 positive: 250 stays 250 instead of becoming -6 where char is signed.
    const char separator_char = separator != nullptr ? separator[0] : 0;
    db_engine_call('F', file, start, 0, further, values, field_list, record_buffer,
                   case_sensitive, static_cast<unsigned char>(separator_char));
    __db_keep_image(file, record_buffer);
    return op_result;
}

} // namespace wolm
