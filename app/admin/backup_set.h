#pragma once
// The backup CSV set: one dated folder beneath the data folder's
// "Dateisicherung" holding one CSV file per data file, named after the
// data file in lower case ("abr.csv"), written by the backups of M61 and
// M51 and read back by the restore readers.
//
// A CSV file (Windows-1252, lines ended by CR LF):
//   line 1   the header: the field names of the data file in dictionary
//            order ("Erf_sb" for ERF.SB$), joined by ";", not converted
//   line 2.. one record per line in the order of key 1, its values joined
//            by ";": texts without trailing blanks, numbers with decimals
//            as STR$ ("12.5", "-.5"), whole numbers without leading zeros
//            ("-0000012" keeps its form), dates as yyyymmdd (M61) or
//            DD.MM.YYYY (M51); a value holding ";", a double quote, CR or
//            LF stands between double quotes with its quotes doubled, so
//            it may span lines
// A data file without records gets the header line alone.
#include <cstdint>
#include <string>
#include <vector>

namespace qz4 {

constexpr int backup_file_count = 31;

// A data file of the set and its restore reader.
struct backup_member {
    const char* name;            // the CSV name: the data file's name in lower case
    int file;                    // data file number
    const char* title;           // its text in the file lists (code page 850)
    int reader;                  // routine number of its restore reader
    const char* write_failure;   // ends the reader's write-failure message
    const char* close_failure;   // the reader's close-failure message
    bool by_position;            // columns taken by position, the header passed over
    bool company_columns;        // "Firma" also fills BEMPF, "Filiale" BER$
};

// The members in name order (the order of the file lists and the restore).
extern const backup_member backup_members[backup_file_count];

// The member of a CSV name; null when none has it.
const backup_member* backup_member_named(const std::string& name);

// The CSV name of data file n: its dictionary name, trailing blanks cut,
// in lower case.
std::string backup_csv_name(int file);

// The set folder of a date (yyyymmdd): backup_dir + the date's digits +
// "\" (program path).
std::string backup_set_folder(int32_t date);

// The CSV files in the set folder of a date, with their full paths (none
// when the folder is missing).
std::vector<std::string> backup_set_csv_files(int32_t date);

// Today as yyyymmdd.
int32_t backup_today();

} // namespace qz4
