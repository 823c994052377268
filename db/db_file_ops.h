#pragma once
// The per-file operation tables and file settings.
//
// Every data file is addressed by its number 1-250. For each number there is
// a row of seventeen operations (db_file_ops) and a set of settings
// (db_file). The database statements, the application's start-up and end and
// the browse lists call a file's operation through its row, never the engine
// directly; the operation turns its arguments into one engine command and
// calls the engine entry stored in the table. A number without a definition
// answers every operation but OPEN and READ-BLOCK with 1031/919 (" Ungültige
// Dateinummer.") instead of failing.
//
// The tables are filled once at start-up: db_init_file_tables sets the
// defaults for all 251 numbers, then the data dictionary stores the
// operations of db_file_ops_front.h and the engine entry for its files
// (db_define_file_ops) and gives each file its name and type. Tests may
// install their own functions in any slot.
#include <cstdint>
#include <string>

#include "db/isam_command.h"
#include "runtime/str_obj.h"

namespace wolm {

constexpr int db_file_max = 250;       // file numbers 1..250
constexpr int db_file_slots = db_file_max + 1;
constexpr int db_file_name_max = 8;    // characters of a file's base name

// Signatures of the seventeen operations. Key numbers k count from 0 (the
// application's numbering); the operations send k + 1 to the engine.
using db_op_open_fn = int (*)(int create_allowed, int file, int dbase_flag, int key_count,
                              int page_size, const char* key_description,
                              const char* key_flags, int access);
using db_op_file_fn = int (*)(int file);  // CLOSE UNLOCK LOCK REORGANISE USERS COUNT
using db_op_change_fn = int (*)(int file, char* record, char* key_list);  // DELETE INSERT
using db_op_step_fn = int (*)(int file, char* record_buffer, int k, char* work);       // READ-NEXT/-PREVIOUS
using db_op_read_fn = int (*)(int mode, int file, char* record_buffer, int k,
                              const char* key_value, char* work);
using db_op_search_fn = int (*)(int file, int match, str_obj* output_name,
                                str_obj* search_text, int max_hits, int case_sensitive,
                                int count_only, char* work, int* hits,
                                const str_obj* separator, int all_terms, int no_line_feed,
                                int first_column, int last_column);
using db_op_rewrite_fn = int (*)(int file, char* record, const char* old_key_list,
                                 char* new_key_list);
using db_op_start_fn = int (*)(int file, char* record_buffer, int k, const char* key_value,
                               char* work);
// FIND's "further" value travels in the engine's integer argument b.
using db_op_find_fn = int (*)(int start, int file, char* record_buffer, const char* values,
                              int case_sensitive, const char* separator, int further,
                              char* field_list);
using db_op_read_block_fn = int (*)(int direction, int file, int k, str_obj* const* array,
                                    int n, char* work);

struct db_file_ops_t {
    db_op_open_fn open[db_file_slots];                // 1  'O', then 'C'
    db_op_file_fn close[db_file_slots];               // 2  'K'
    db_op_file_fn unlock[db_file_slots];              // 3  'U'
    db_op_file_fn lock[db_file_slots];                // 4  'L'
    db_op_change_fn del[db_file_slots];               // 5  'D'
    db_op_step_fn read_next[db_file_slots];           // 6  'N'
    db_op_step_fn read_previous[db_file_slots];       // 7  'P'
    db_op_read_fn read[db_file_slots];                // 8  'S'
    db_op_search_fn search_to_file[db_file_slots];    // 9  'H'
    db_op_rewrite_fn rewrite[db_file_slots];          // 10 'R'
    db_op_start_fn start[db_file_slots];              // 11 'G'
    db_op_change_fn insert[db_file_slots];            // 12 'I'
    db_op_file_fn reorganise[db_file_slots];          // 13 'E'
    db_op_file_fn users[db_file_slots];               // 14 'V'
    db_op_file_fn count[db_file_slots];               // 15 'A'
    db_op_find_fn find[db_file_slots];                // 16 'F'
    db_op_read_block_fn read_block[db_file_slots];    // 17 'M'
    isam_command engine;                              // the engine entry of every file
};

extern db_file_ops_t db_file_ops;

// Settings of one data file.
struct db_file_t {
    char name[db_file_name_max + 1];  // base name, upper case; empty = none
    str_obj name_object;              // the name blank-padded to 8 (text in name_padded)
    char name_padded[db_file_name_max + 1];
    bool directory_set;               // false: the current directory is used
    std::string directory;            // ends in "\" or ":" when not empty
    char type;                        // 'D' dBASE layout (".dbf"), 'E' engine's own layout
    int shared_request;               // 1 open for several users, 0 exclusive
    int shared;                       // the sharing in force after OPEN
    int open_state;                   // 1 once opened through OPEN
    int access_mode;                  // -1 unset, 0 read-only, 1 read/write
    int32_t record_length;            // with the deletion byte of type 'D'
    const char* key_kinds;            // dictionary text, one digit per key; null = none
    const char* key_layout;           // dictionary text of the key segments; null = none
    char* record_image;               // text of the record last read; null or "" = none
};

extern db_file_t db_file[db_file_slots];

// 1 (start value): every DELETE, INSERT and REWRITE is committed at once;
// the application sets 0 around bulk imports.
extern int commit_each_change;

// The engine's result argument of every operation; operations that return a
// value read it after the engine call.
extern int op_result;

// The default operations of a number without a definition: status 1031/919.
// The operations that report a value (USERS, COUNT, FIND) return 0 (no users,
// no records, nothing found) and SEARCH-TO-FILE reports -1 hits; every other
// default returns 1, as every operation does.
int __db_no_file_hook2(int file);
int __db_no_file_hook2(int file, char* record, char* key_list);
int __db_no_file_hook2(int file, char* record_buffer, int k, char* work);
int __db_no_file_hook2(int mode, int file, char* record_buffer, int k, const char* key_value,
                       char* work);
int __db_no_file_hook2(int file, int match, str_obj* output_name, str_obj* search_text,
                       int max_hits, int case_sensitive, int count_only, char* work, int* hits,
                       const str_obj* separator, int all_terms, int no_line_feed,
                       int first_column, int last_column);
int __db_no_file_hook2(int file, char* record, const char* old_key_list, char* new_key_list);
int __db_no_file_hook2(int file, char* record_buffer, int k, const char* key_value, char* work);
int db_no_file_value(int file);  // USERS, COUNT
int __db_no_file_hook(int start, int file, char* record_buffer, const char* values,
                      int case_sensitive, const char* separator, int further, char* field_list);
int __db_no_file_hook(char letter, int file, int a, int* result, int type, int b,
                      const char* text1, char* text2, char* record, int c, int d, int* code,
                      int* sub_code, int extra);

// Start state of every number 0-250: the default operations in slots 2-16
// and the engine entry, OPEN and READ-BLOCK empty (null); settings: no name
// (name object 8 blanks), no directory, not open, access mode -1, not shared,
// no record image; the engine's switches: records not kept locked (lock mode
// 1), lock-on-read on, update-read off; commit_each_change 1. Frees the record images of an
// earlier call, so tests may call it to start clean.
void db_init_file_tables();

// Gives a file its name: at most 8 characters, a-z upper-cased; the name
// object holds it blank-padded to 8. A file number outside 0-250 is ignored.
void db_set_file_name(int file, const char* name);

} // namespace wolm
