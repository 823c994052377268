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

// Splits a "|"-joined key list into the file's key count of parts.
// 0, or -1 with 1041/909.
int isam_split_keys(const char* list, char parts[][129]);

} // namespace wolm
