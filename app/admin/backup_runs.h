#pragma once
// The backup runs of M61 and M51 and their bookkeeping.
//
// A run writes the set of today (backup_set.h): every data file in
// file-number order, each exported by key 1 into the set folder; a data
// file without records gets its header alone, so a file emptied since an
// earlier run of the same day is restored empty. Bookkeeping records, each
// written only when its key is missing (kind "BHDTS" for M61, "ZADTS" for
// M51):
//   TYP1  "SYDTS"                       "System Datensicherung"
//   TYP2  "SYDTS"/"BHDTS" or "ZADTS"    "Beihilfe Datensicherung" / "ZAR-Datensicherung"
//   INFO  "SYDTS"/kind/date             KZ$ "X", WERT1$ "Beihilfe-Datensicherung" (M61) or empty
//   INFO2 "SYDTS"/kind/date/file name   "Datensicherung", stamped
// The INFO records of kind "BHDTS" are the backups M61 lists, deletes and
// restores from.
#include <string>

namespace qz4 {

constexpr const char* backup_kind_m61 = "BHDTS";
constexpr const char* backup_kind_m51 = "ZADTS";

// Routine 377: the M61 run, after a question when it overwrites a set of
// today; 374: the M51 run, at once,
// dates written as DD.MM.YYYY, SICH_DAT left alone. Each 1.
int m61_backup_all();
int m51_backup_files();

// Routines 732 and 728: the TYP1, TYP2 (and for M61 INFO) records of a run;
// 733 and 729: the record(s) of the file being backed up, named by
// backup_file_being_saved. Each 1.
int m61_backup_bookkeeping_start();
int m61_backup_file_record();
int m51_backup_bookkeeping_start();
int m51_backup_file_record();

// Where the running backup is: the CSV name of the file it is at.
struct backup_run_progress {
    std::string backup_file_being_saved;
};
extern backup_run_progress backup_progress;

} // namespace qz4
