/*
 * Turns the file's variables into the key text that statements hand to the engine, by calling the
 * installed dictionary hooks. Keys are always built from the variables, so a record text must be
 * unpacked before its keys can be listed. The hooks are called unchecked, so db_statement_ready
 * has to succeed first.
 */
#include "db/db_statement_keys.h"

#include <cstring>

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_status_pairs.h"
#include "runtime/status_pair.h"

namespace wolm {

char key_buffer[db_key_list_size];
char old_key_buffer[db_key_list_size];
char key_work_buffer[db_key_list_size];

bool db_statement_ready(int file)
{
    if (file >= 0 && file <= db_file_max && db_dictionary_ready())
        return true;
    db_set_status(st_undefined_file);
    return false;
}

char* db_record_buffer()
{
    return db_dictionary.record_buffer != nullptr ? *db_dictionary.record_buffer : nullptr;
}

char* db_reread_buffer()
{
    return db_dictionary.reread_buffer != nullptr ? *db_dictionary.reread_buffer : nullptr;
}

void db_unpack_all(int file, const char* text)
{
    db_dictionary.unpack_record(0, file, text);
}

void db_unpack_selected(int file, const char* text)
{
    db_dictionary.unpack_record(1, file, text);
}

void db_build_key0(int file, char* out)
{
    // Without a key 0 the list starts with the separator: a key 1 of "B" gives "|B".
    if (db_dictionary.build_key(file, 0, out) != 0)
        out[0] = 0;
}

void db_append_keys(int file, char* out)
{
    // At most isam_max_keys keys of isam_max_key_len characters each: the
    // buffers are sized for that, so the list always fits.
    std::size_t len = std::strlen(out);
    char key[isam_max_key_len + 1];
    for (int k = 1; k < isam_max_keys; ++k) {
        if (db_dictionary.build_key(file, k, key) != 0)
            break;
        std::size_t n = 0;
        // The bound ends the scan for a key that fills its whole length without a NUL.
        while (n < static_cast<std::size_t>(isam_max_key_len) && key[n] != 0)
            ++n;
        out[len++] = '|';
        std::memcpy(out + len, key, n);
        len += n;
        out[len] = 0;
    }
}

void db_build_key_list(int file, char* out)
{
    db_build_key0(file, out);
    db_append_keys(file, out);
}

void db_key_list_of_text(int file, const char* text, char* out)
{
    // Unpacking every field first keeps values left from another record out of the keys.
    db_unpack_all(file, text);
    db_build_key_list(file, out);
    db_unpack_selected(file, text);
}

} // namespace wolm
