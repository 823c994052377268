#pragma once
// One CSV file of a backup set read and checked whole into a fresh record
// set of its data file (app/frame/record_load_file.h) before anything of the
// data file changes. A file is taken only when
//   - its header names fields of the data file (KUEG's columns are taken
//     by position: as many as it has fields; VODOCR, VOTODO and VORG2 also
//     take "Firma" for BEMPF and "Filiale" for BER$), every field of the
//     primary key among them, none twice;
//   - every line has as many values as the header has columns;
//   - every number and date is valid for its field (restore_values.h);
//   - no two lines have the same primary key.
//   - every field of the data file is named by a column (the backup writes
//     them all: a column missing is damage);
//   - no key or status number is negative, no text is longer than its
//     field, and no value holds a NUL byte; a file whose first line holds
//     one, or that begins as UTF-16 does, is no text file.
// Its text is read as UTF-8 or Windows-1252 (app/frame/exchange_text.h) into the
// program's code page. Each line becomes one record as it was backed up.
#include <string>

namespace qz4 {

struct backup_member;
class record_load_file;

// Reads the member's CSV file (program path) into records, which the caller
// has created: "" when the whole file was taken; otherwise the message
// that names the file by the path the system writes, the line and the
// column, and what is wrong in words (code page 850).
std::string restore_read_set_file(const backup_member& member, const std::string& path, record_load_file& records);

// The start of the message of a fault in a file: "Fehler in der Datei " +
// the system's path + ", Zeile " + line (+ ", Spalte " + column when above
// 0, + " (" + name + ")" when given) + ": ".
std::string restore_fault_at(const std::string& path, int line, int column = 0, const std::string& name = "");

} // namespace qz4
