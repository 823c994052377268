#pragma once
// The statements' shared key buffers and the key lists they build.
//
// A key list is the text of key 0 followed, for every further key n = 1, 2,
// ... that the dictionary can build, by "|" and the text of key n; the
// first key number the dictionary answers with -1 ends it. The engine gets
// key lists with INSERT, DELETE and REWRITE and keeps every index in step.
//
// The buffers are shared by every statement (and by event handlers that run
// inside one). Each holds the longest key list: isam_max_keys keys of at
// most isam_max_key_len characters, their separators and the NUL.
#include <cstdint>

#include "db/isam_command.h"

namespace wolm {

constexpr int32_t db_key_list_size = isam_max_keys * (isam_max_key_len + 1) + 1;

extern char key_buffer[db_key_list_size];       // key 0, or the key list being written
extern char old_key_buffer[db_key_list_size];   // key 0 or key list of the stored record
extern char key_work_buffer[db_key_list_size];  // one key at a time; the engine's scratch

// Whether a statement can run on the file: its number is 0-250 and the
// dictionary is installed. Otherwise sets 1031/919 (as for an undefined
// file) and answers false.
bool db_statement_ready(int file);

// The dictionary's shared record buffers (null while not installed).
char* db_record_buffer();
char* db_reread_buffer();

// Unpacks text into the file's variables: every field / selected fields.
void db_unpack_all(int file, const char* text);
void db_unpack_selected(int file, const char* text);

// Key 0 of the variables into out; out becomes "" when the file has none.
void db_build_key0(int file, char* out);

// Appends "|" and keys 1, 2, ... of the variables to the text in out.
void db_append_keys(int file, char* out);

// The key list of the variables into out.
void db_build_key_list(int file, char* out);

// The key list of a record text into out: the text is unpacked completely,
// the keys built, and the text unpacked again selectively, so the variables
// end up showing it as a read would.
void db_key_list_of_text(int file, const char* text, char* out);

} // namespace wolm
