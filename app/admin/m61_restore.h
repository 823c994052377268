#pragma once
// The restore side of M61: the file lists, the marks, the restore run and
// its readers.
//
// The file lists are array lists over text_array_large[1..31], one row per
// data file in name order: the selection list's rows "name;X;mark;title"
// (mark empty, "X" marked or " " unmarked again), the display list's rows
// "name;title". Opening either list builds the rows anew, so marks made
// before are gone; the mark count is reset by the selection list and the
// mask's init only.
//
// A reader loads one data file from its CSV file in the set of SICH_DAT.
// It reads and checks the whole CSV file first and then puts its records
// in place in one step (the engine's load, db_file_ops_front.h); a file
// whose CSV file is missing, unreadable or damaged, that another program
// holds open, or whose load fails keeps its records and is named in a
// message. Each line becomes one record exactly as it was backed up:
// every field starts blank, the columns are taken by the header's names
// (KUEG's by position; VODOCR, VOTODO and VORG2 also take "Firma" into
// BEMPF and "Filiale" into BER$), a column named twice gives the later
// value, and of several lines with one primary key the later one stays.
// Dates are read as yyyymmdd or DD.MM.YYYY.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

struct backup_member;

// The number of rows marked "X" in the selection list.
extern int restore_marked_count;
// Files the running restore has loaded.
extern int restored_files_count;
// The row of the file list the restore run is at (the reader's row).
extern int restore_row;
// The set folder of the running restore (program path, ends with "\").
extern std::string restore_set_folder;
// The line a reader has read, converted by routine 880.
extern wolm::str_obj restore_line;

// Routines 380, 381, 382, 734-738, 879 and 880. Each 1.
int m61_select_restore_files();
int m61_show_backup_files();
int m61_restore();
int m61_restore_list();
int m61_restore_mark_one();
int m61_restore_mark_all();
int m61_restore_mark_none();
int m61_take_backup_file();
int m61_sort_file_list();
int m61_line_to_oem();

// The reader of a member (routines 739-771 run it for their file). 1.
int restore_reader(const backup_member& member);

// Registers the readers (routines 739-771).
void restore_readers_register();

} // namespace qz4
