#pragma once
// The seventeen operations of a defined data file: each turns its arguments
// into one engine command (db/isam_command.h) through the engine entry of
// db_file_ops and leaves the outcome in the status pair.
//
// Common contract: the file number is 1-250 and its row was filled by
// db_define_file_ops (the operations are reached through db_file_ops).
// Key numbers k count from 0; the engine gets k + 1. Buffers are the
// statement layer's: a record buffer holds the file's record length + 1
// bytes, a work buffer at least the longest key + 1 bytes. Every operation
// returns 1 unless stated otherwise; the outcome is the status pair. Reads
// (READ except in mode 3, START, READ-NEXT, READ-PREVIOUS, FIND) remember
// the record read as the file's image (db_file_ops_image.h).
#include "db/db_file_ops.h"

namespace wolm {

// Stores the seventeen operations below in the file's row (the engine entry
// is stored by the caller). A number outside 1-250 is ignored.
void db_define_file_ops(int file);

// OPEN: opens the file's data, index and definition files through the
// engine ('O'); when they do not exist yet (1071/904), create_allowed is 1
// and the access is 1 (read/write), creates and opens them ('C'). An open
// file is left as it is (status 0/0). The first OPEN fixes the file's
// access mode; later calls take it from there. A missing file with
// create_allowed 0 gives 1071/2 without a message; every other failure is
// shown as "Fehler bei Datei-OPEN <directory><name> <code> <sub-code>." with
// the pair's text, after a beep, and stays in the status pair.
int __db_op_open(int create_allowed, int file, int dbase_flag, int key_count, int page_size,
                 const char* key_description, const char* key_flags, int access);
// CLOSE ('K'): forgets the image; a failure is shown like OPEN's with
// "Fehler bei Datei-CLOSE ". open_state is left to the caller.
int __db_op_close(int file);
int __db_op_unlock(int file);   // 'U': records no longer kept locked, all released
int __db_op_lock(int file);     // 'L': records read for update stay locked
// DELETE, INSERT ('D', 'I'): record text and key list ("key0|key1|..."),
// with commit_each_change. op_result then holds the record's number.
int __db_op_delete(int file, char* record, char* key_list);
int __db_op_insert(int file, char* record, char* key_list);
// REWRITE ('R'): the stored record's key list and the new one.
int __db_op_rewrite(int file, char* record, const char* old_key_list, char* new_key_list);
int __db_op_read_next(int file, char* record_buffer, int k, char* work);      // 'N'
int __db_op_read_previous(int file, char* record_buffer, int k, char* work);  // 'P'
// READ ('S'): the record whose key k equals key_value; mode 0 plain read,
// 2 read for rewrite, 3 read for delete (no image is kept).
int __db_op_read(int mode, int file, char* record_buffer, int k, const char* key_value,
                 char* work);
// START ('G'): the first record whose key k is not less than key_value.
int __db_op_start(int file, char* record_buffer, int k, const char* key_value, char* work);
int __db_op_reorganise(int file);  // 'E': rebuild keeping the live records
int __db_op_users(int file);       // 'V': number of programs that have the file open
int __db_op_count(int file);       // 'A': number of live records
// FIND ('F'): the arguments passed on unchanged (start flag as a, further
// as b, values as text 1, field list as text 2, separator's first character
// as d); returns the record number found.
int __db_op_find(int start, int file, char* record_buffer, const char* values,
                 int case_sensitive, const char* separator, int further, char* field_list);
// READ-BLOCK ('M'): reads up to n records in the order of key k, forwards
// (direction 1) or backwards, from the file's position; element i of the
// array (i = 1..m, the array has at least n + 1 elements) receives record i
// (record length characters, the element grows when too small). Returns m;
// -2 for n below 1 (the engine is not called), -1 when the file is not
// open, -3 for a key number the file does not have. A step that fails
// (end of the key order) leaves its status beside the records read.
int __db_op_read_block(int direction, int file, int k, str_obj* const* array, int n,
                       char* work);
// SEARCH-TO-FILE ('H'): writes the records that contain (match 1) or do not
// contain (match 0) the search text to a text file. work (the record
// buffer) receives the column range; an output name that is empty after
// cutting trailing blanks becomes a fresh temporary file whose name is
// handed back in output_name. *hits receives the number of hits, or -1.
int __db_op_search_to_file(int file, int match, str_obj* output_name, str_obj* search_text,
                           int max_hits, int case_sensitive, int count_only, char* work,
                           int* hits, const str_obj* separator, int all_terms,
                           int no_line_feed, int first_column, int last_column);

// Empties the file ('B'). 1 done; -1 file number outside 1-250; -2 the
// file's type is neither 'D' nor 'E'; -4 another program has the file open;
// -5 the engine failed (also when the file is not open). Forgets the image.
int __db_clear_file(int file);

// Loads the file anew from a record file ('E' with the record file): its
// records (whole records of the file's record length, one after the other,
// as the dictionary packs them; db/reorg_run.h) replace every record, the
// indexes are built from them, and the new set takes the old one's place
// in one commit, so a crash leaves either set whole (db/reorg_commit.h).
// 1 done; -1 file number outside 1-250; -2 the file's type is neither 'D'
// nor 'E'; -4 another program has the file open (nothing is changed); -5
// the engine failed (the status tells why; the old set is kept unless the
// commit was reached). The file is open again afterwards as before.
// Forgets the image.
int db_load_file(int file, const char* record_file);

} // namespace wolm
