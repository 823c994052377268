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
// The restore run reads and checks every marked file whole before the
// first is loaded (restore_set_file.h): a set with a file missing, empty
// or damaged anywhere, a record naming a parent that neither the files
// restored together nor the data folder hold (restore_links.h), or a file
// another program holds open, is refused with a message naming the file,
// line and column, and nothing changes.
// Then the files to be replaced are kept (restore_keep.h), and each reader
// puts its records in place in one step (the engine's load,
// db_file_ops_front.h). A load that fails (a full disk, a file grown to
// its limit) ends the run: every file loaded before it is put back from
// the kept files, and the message says why nothing was restored. Each line
// becomes one record exactly as it was backed up, every field named by the
// header (a column missing is damage): the columns are taken by the
// header's names (KUEG's by position; VODOCR, VOTODO and VORG2 also take
// "Firma" into BEMPF and "Filiale" into BER$). Dates are read as yyyymmdd
// or DD.MM.YYYY.
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

struct backup_member;

// What the user chose in the file lists: the rows marked "X" in the
// selection list (reset by that list and the mask's init) and the file
// chosen in the display list ("" when none; reset when that list opens).
struct restore_choice {
    int restore_marked_count = 0;
    std::string chosen_backup_file;
};
extern restore_choice restore_chosen;

// The running restore, reset when it begins: the count of files it has
// loaded, the row of the file list it is at (the reader's row), its set
// folder (program path, ends with "\"), the data files it has loaded, and
// the message of the load that failed ("" while none has): the run then
// loads no further file and puts back every file it loaded.
struct restore_run_state {
    int restored_files_count = 0;
    int restore_row = 0;
    std::string restore_set_folder;
    std::vector<int> restore_loaded;
    std::string restore_failure;
};
extern restore_run_state restore_run;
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

// When the working folder has no record of a backup (SICH_DAT 0): the set
// folder the user chooses among the dated sets of the backup folder or in
// the folder browser (program path, ends with "\"); "" when the user
// leaves the choice.
std::string m61_choose_set_folder();

// The reader of a member (routines 739-771 run it for their file). 1.
int restore_reader(const backup_member& member);

// Reads and checks the member's CSV file for the running restore: "" when
// it can be loaded, else the message (code page 850). The record sets read
// wait for the readers until restore_drop_prepared.
std::string restore_prepare(const backup_member& member);
void restore_drop_prepared();
// The closing line of a refused restore.
extern const char* const restore_nothing_done;

// Registers the readers (routines 739-771).
void restore_readers_register();

} // namespace qz4
