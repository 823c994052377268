/*
 * Holds the table of operations and settings for each file number, and the default functions that
 * answer for numbers without a definition. A call through such a row sets the undefined-file
 * status and returns the value its operation uses for failure or for nothing found.
 * db_init_file_tables has to run before the first call through a row, since the static tables
 * start as null, and before db_set_file_name, since it wipes the names.
 */
#include "db/db_file_ops.h"

#include "db/db_status_pairs.h"
#include <cstdlib>
#include <cstring>

#include "runtime/status_pair.h"

namespace wolm {

db_file_ops_t db_file_ops;
db_file_t db_file[db_file_slots];
int commit_each_change = 1;
int op_result = 0;

namespace {

// 1031/919: the file number has no definition.
int answer_undefined(int value)
{
    db_set_status(st_undefined_file);
    return value;
}

// The name object shows the blank-padded name; its text lives in the row.
void reset_name(db_file_t& d)
{
    d.name[0] = 0;
    std::memset(d.name_padded, ' ', db_file_name_max);
    d.name_padded[db_file_name_max] = 0;
    // The object points at text inside its own row, so a copied row would still show the name of
    // the old one. Later changes to name_padded show through it without another assignment.
    d.name_object = str_obj{db_file_name_max, db_file_name_max, d.name_padded};
}

} // namespace

// The overloads share one name so that each assignment in db_init_file_tables picks the one with
// the slot's signature.
int __db_no_file_hook2(int)
{
    return answer_undefined(1);
}

int __db_no_file_hook2(int, char*, char*)
{
    return answer_undefined(1);
}

int __db_no_file_hook2(int, char*, int, char*)
{
    return answer_undefined(1);
}

int __db_no_file_hook2(int, int, char*, int, const char*, char*)
{
    return answer_undefined(1);
}

int __db_no_file_hook2(int, int, str_obj*, str_obj*, int, int, int, char*, int* hits,
                       const str_obj*, int, int, int, int)
{
    // The search found nothing; a caller reading the hit count sees no hits.
    if (hits != nullptr)
        *hits = -1;
    return answer_undefined(1);
}

int __db_no_file_hook2(int, char*, const char*, char*)
{
    return answer_undefined(1);
}

int __db_no_file_hook2(int, char*, int, const char*, char*)
{
    return answer_undefined(1);
}

int db_no_file_value(int)
{
    return answer_undefined(0);
}

int __db_no_file_hook(int, int, char*, const char*, int, const char*, int, char*)
{
    return answer_undefined(0);
}

// Takes the place of the engine entry and reports through the caller's code and sub_code, which
// must not be null. The result argument is not written, so op_result keeps its old value when it
// is passed there.
int __db_no_file_hook(char, int, int, int*, int, int, const char*, char*, char*, int, int,
                      int* code, int* sub_code, int)
{
    *code = 1031;
    *sub_code = 919;
    return 1;
}

void db_init_file_tables()
{
    for (int f = 0; f < db_file_slots; ++f) {
        db_file_ops.open[f] = nullptr;
        db_file_ops.close[f] = &__db_no_file_hook2;
        db_file_ops.unlock[f] = &__db_no_file_hook2;
        db_file_ops.lock[f] = &__db_no_file_hook2;
        db_file_ops.del[f] = &__db_no_file_hook2;
        db_file_ops.read_next[f] = &__db_no_file_hook2;
        db_file_ops.read_previous[f] = &__db_no_file_hook2;
        db_file_ops.read[f] = &__db_no_file_hook2;
        db_file_ops.search_to_file[f] = &__db_no_file_hook2;
        db_file_ops.rewrite[f] = &__db_no_file_hook2;
        db_file_ops.start[f] = &__db_no_file_hook2;
        db_file_ops.insert[f] = &__db_no_file_hook2;
        db_file_ops.reorganise[f] = &__db_no_file_hook2;
        db_file_ops.users[f] = &db_no_file_value;
        db_file_ops.count[f] = &db_no_file_value;
        db_file_ops.find[f] = &__db_no_file_hook;
        db_file_ops.read_block[f] = nullptr;

        db_file_t& d = db_file[f];
        // On the first call the pointer is null and free does nothing. On later calls it releases
        // the old image, so images must come from malloc.
        std::free(d.record_image);
        d.record_image = nullptr;
        reset_name(d);
        d.directory_set = false;
        d.directory.clear();
        d.type = 0;
        d.shared_request = 0;
        d.shared = 0;
        // Only the settings are reset; no CLOSE is sent to the engine for a file that is still
        // open.
        d.open_state = 0;
        d.access_mode = -1;
        d.record_length = 0;
        d.key_kinds = nullptr;
        d.key_layout = nullptr;
        isam_lock_mode[f] = 1;
        isam_lock_on_read[f] = 1;
        isam_update_read[f] = 0;
    }
    db_file_ops.engine = &__db_no_file_hook;
    commit_each_change = 1;
    op_result = 0;
}

void db_set_file_name(int file, const char* name)
{
    if (file < 0 || file > db_file_max)
        return;
    db_file_t& d = db_file[file];
    // Blanks the whole name first, so a shorter name keeps no tail of a longer one.
    reset_name(d);
    int n = 0;
    for (; n < db_file_name_max && name[n] != 0; ++n) {
        char c = name[n];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Both forms are filled together: "kunden" gives "KUNDEN" in name and "KUNDEN" with two
        // blanks in name_padded, the form __db_file_number compares.
        d.name[n] = c;
        d.name_padded[n] = c;
    }
    d.name[n] = 0;
}

} // namespace wolm
