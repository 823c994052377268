#pragma once
// The engine commands behind the letters of __isam_entry, for the current
// file (isam_work.file). Each returns 0 or -1 with the status in isam_work.
#include <cstdint>

namespace wolm {

// 'S' (mode 0, 2, 3) and 'G': position in key, then read the record.
int isam_cmd_read_key(char letter, int key, int mode, const char* key_text, char* record, int* result);
// 'N' / 'P': step in key, then read the record (unless read-with-key is off).
int isam_cmd_step(bool forward, int key, char* record, int* result);
// 'M': up to count records in key order into block (count * record length).
int isam_cmd_read_block(int key, bool forward, int count, char* block, int* result);

// 'I': inserts the record with its "|"-joined key list; *result = record number.
int isam_cmd_insert(const char* key_list, const char* record, int commit, int* result);
// 'D': deletes the record of the key list; *result = record number.
int isam_cmd_delete(const char* key_list, int commit, int* result);
// 'R': rewrites the record found by key 1 of the old list.
int isam_cmd_rewrite(const char* old_list, const char* new_list, const char* record, int commit, int* result);

// A test's view of a change command's progress: called with the letter and
// the step just done, where a test may end its process to leave exactly
// that state behind. Steps: 'I' key k entered (k = 1 writes the record
// too); 'D' key k removed, then 0 once the record is marked deleted; 'R'
// 0 once the record is written, then key k moved.
using isam_change_step_fn = void (*)(char letter, int step);
isam_change_step_fn isam_set_change_step_hook(isam_change_step_fn fn);

// Splits a "|"-joined key list into the file's key count of parts.
// 0, or -1 with 1041/909.
int isam_split_keys(const char* list, char parts[][129]);

} // namespace wolm
