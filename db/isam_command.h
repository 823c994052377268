#pragma once
// The single entry of the ISAM engine and the switches it shares with the
// statement layer.
//
// Every per-file operation turns its call into one engine command: an
// operation letter, the file number and a fixed set of further arguments
// whose meaning depends on the letter (table below). The entry checks the
// file number and the file's state, runs the command and leaves the outcome
// in *code / *sub_code (0/0 = success) and in *result.
//
// Arguments by letter:
//   a      key number from 1 ('S','G','N','P','M'); program-file flag ('O','C');
//          start flag ('F'); first character of the separator ('H');
//          cache size ('Z')
//   result in/out: sharing request ('O','C': 0 exclusive, 1 shared,
//          2 exclusive for a rebuild); record number ('S','G','N','P','F',
//          'I','D'); count ('A','V','M'); maximum hits in, hits out ('H');
//          1 or -5 ('B'). The entry sets it to 0 before every command except
//          'C', 'O' and 'H', which read it.
//   type   key count ('O','C'); read mode ('S': 0 plain, 2 for rewrite,
//          3 for delete); direction ('M': 1 forwards); mode bits ('H')
//   b      page size ('C'); commit_each_change ('I','D','R'); count ('M');
//          all-terms flag ('H')
//   text1  full file name ('O','C'); key value ('S','G'); old key list ('R');
//          output file name ('H'); search values ('F'); record file to load
//          the file from ('E'; null or empty: rebuild from its own records)
//   text2  compiled key description ('O','C'); work buffer ('S','G','N','P',
//          'M'); key list ('I','D'); new key list ('R'); search text ('H');
//          field list ('F')
//   record key flags ('O','C'); record buffer ('S','G','N','P','I','D','R',
//          'F'; record length + 1 bytes); block buffer ('M'); column range
//          text "from;to" ('H')
//   c      access mode ('O','C'); case-sensitive flag ('H','F')
//   d      dBASE flag ('O','C'); count-only flag ('H'); separator ('F')
//   code, sub_code  where the status pair goes (never null)
//   extra  0 from every operation; kept for the command
//
// Letters: 'A' count live records, 'B' empty the file, 'C' create, 'D' delete
// record, 'E' reorganise, 'F' find by field values, 'G' start, 'H' search to
// file, 'I' insert, 'K' close, 'L' keep records locked, 'M' read block,
// 'N' read next, 'O' open, 'P' read previous, 'R' rewrite, 'S' read by key,
// 'U' do not keep records locked, 'V' count users, 'Z' set the page-cache
// size (only with a file number outside 1-250). Any other letter: 1041/910.
// 'F' finds by field values (isam_find.h); b carries the operation's further
// value, which the search does not use.
//
// Returns 1 when the command ran, 0 when it was refused before running or
// was 'L', 'U' or 'Z'; callers take the outcome from code, sub_code and
// result only. The engine is not re-entrant and raises no events.
#include <cstdint>

namespace wolm {

constexpr int isam_max_file = 250;   // file numbers 1..250
constexpr int isam_max_keys = 21;    // keys per file
constexpr int isam_max_key_len = 100; // declared characters of one key

int __isam_entry(char letter, int file, int a, int* result, int type, int b,
                 const char* text1, char* text2, char* record, int c, int d,
                 int* code, int* sub_code, int extra);

// The type of the entry, as the per-file operation tables store it.
using isam_command = int (*)(char letter, int file, int a, int* result, int type,
                             int b, const char* text1, char* text2, char* record,
                             int c, int d, int* code, int* sub_code, int extra);

// Per-file switches shared with the statements (index = file number 0-250).
//   isam_lock_mode: 1 (default, and after 'U') records are not kept locked
//     after a read; 0 (after 'L') records read for update stay locked.
//   isam_lock_on_read: 1 (default) a read of a shared file waits for the
//     record lock; the browse lists switch it off while they page through.
//   isam_update_read: 1 while a record is read in order to rewrite it
//     (WRITE's re-read, READ in mode 3); 0 otherwise.
extern int isam_lock_mode[isam_max_file + 1];
extern int isam_lock_on_read[isam_max_file + 1];
extern int isam_update_read[isam_max_file + 1];

// 1 (default): READ-NEXT and READ-PREVIOUS read the record the key points to;
// the browse lists set 0 while they need keys only.
extern int isam_read_with_key;

// 1 (default): a definition that does not match the program, or a sign of an
// interrupted run, leads to a rebuild instead of a failure.
extern int isam_auto_reorganise;

} // namespace wolm
