#pragma once
// Reading the text files of the imports (fee schedules, HKP and ZE price
// lists, the ICD-10 catalogue, the test receipts and partners).
//
// A file is read line by line from its bytes: lines end at LF, a CR before
// the LF is dropped, a last line without LF is a line too, and a UTF-8
// byte-order mark at the start of the file is passed over. The file is
// read whole when it is opened, and its character set (UTF-8 or
// Windows-1252) is the whole file's (app/frame/exchange_text.h). The text ends
// at a Ctrl-Z that only Ctrl-Z bytes follow (the old end-of-text mark). A
// file is refused, with the number of the line where it shows, when a line
// is longer than import_line_max bytes or when the file holds a NUL byte
// or a Ctrl-Z inside the text (a binary file, not a text file).
//
// The imports read and check the whole file before they write anything:
// read_import_file hands every line to the caller's check and stops at the
// first fault, after showing the message. Only a file read to its end
// without a fault is imported.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/exchange_text.h"

namespace qz4 {

constexpr std::size_t import_line_max = 64 * 1024;

// What is wrong with a line: its number in the file (from 1) and the fault
// in the program's code page.
struct import_fault {
    int line = 0;
    std::string text;
    bool whole_file = false;  // a fault of the whole file: text is the message itself
};

// The file's lines one by one.
class import_file {
public:
    enum class outcome { line, end, too_long, not_text, read_error };

    import_file() = default;
    import_file(const import_file&) = delete;
    import_file& operator=(const import_file&) = delete;

    // Opens and reads the file (program path, never handed to a shell): 0,
    // or the system error number of the open (a read that fails shows as
    // read_error at the first next()).
    int open(const std::string& path);
    // Takes the bytes of a file (no file is read).
    void open_bytes(const std::string& bytes);
    // The next line (without its LF and the CR before it).
    outcome next(std::string& line);
    // The number of the line last handed out or refused (from 1).
    int line_number() const { return line_number_; }
    exchange_charset charset() const { return charset_; }
    // The system error number of a read_error.
    int error() const { return error_; }

private:
    bool fill();
    outcome finish_line(std::string& line);
    outcome end_of_text(std::string& line);

    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    int error_ = 0;
    int line_number_ = 0;
    exchange_charset charset_ = exchange_charset::windows_1252;
};

// The columns of a line split at ";" (a line without ";" is one column).
std::vector<std::string> import_columns(const std::string& line);
// Column n (from 1); "" when the line has fewer columns.
std::string import_column(const std::vector<std::string>& columns, int n);

// A value the line must have: false with the fault "Spalte n (caption)
// fehlt" when the line ends before column n, or "... ist leer" when the
// value is blank (only when it must not be).
bool import_value_present(const std::vector<std::string>& columns, int n, const char* caption, int line,
                          import_fault& fault, bool may_be_blank = false);

// A value of column n that goes into text field field of data file file:
// false with the fault "Spalte n (caption): Text mit ... zu lang für das
// Feld FILE.VAR (w Zeichen)" ("Spalte n: ..." when caption is null) when it
// is longer than the field
// (app/dictionary/field_text_fit.h), so that no text is cut on its way in.
bool import_text_fits(const std::string& text, int n, const char* caption, int file, int field, int line,
                      import_fault& fault);

// Reads the file named name (trailing blanks already cut) and hands each
// line with its number to take, which returns false with the fault filled
// in to stop. Shows the message of an open failure ("Fehler beim Öffnen
// der Datei ..."), of a read failure ("Fehler beim Lesen der Datei ...")
// or of a fault (show_import_fault). true when every line was taken.
bool read_import_file(const std::string& name,
                      const std::function<bool(int line, const std::string& text, import_fault& fault)>& take);

// The character set of the file read_import_file is reading (for its
// take), and a line of it in the program's code page, from UTF-8 or from
// Windows-1252 as the file's character set is.
exchange_charset import_charset();
std::string import_text(const std::string& raw);

// A file read without a fault that holds no line to import (an empty file,
// a header alone): "Die Datei <name> enthält keine Datenzeile!" + CR LF +
// "Es wurde nichts eingelesen!", waiting for RETURN. An import never
// replaces what is stored by nothing.
void show_no_data_lines(const std::string& name);

// "Fehler in Zeile n der Datei <name>: " + fault + CR LF + "Es wurde nichts
// eingelesen!", waiting for RETURN; a fault of the whole file shows its
// text alone.
void show_import_fault(const std::string& name, const import_fault& fault);

// The progress of a run: "Import für Satz Nummer: " + n in the message line
// (every 100th record and the last one, so a long file is not slowed by
// drawing), and one look at the keyboard, so the window stays responsive.
void show_import_progress(const char* prefix, int n, bool last = false);

class record_load_file;

// The message of a replacing import whose fresh record set could not be
// put in place (result of record_load_file::load other than 1); tag names
// the file as the program's messages do ("icd10", "abr"). With
// nothing_read the message says that nothing was imported.
void show_load_failure(int result, const record_load_file& records, const char* tag, bool nothing_read = true);

// While it lives, the engine does not commit each insert on its own (the
// bulk switch of the imports); afterwards every insert commits again.
struct bulk_insert_scope {
    bulk_insert_scope();
    ~bulk_insert_scope();
    bulk_insert_scope(const bulk_insert_scope&) = delete;
    bulk_insert_scope& operator=(const bulk_insert_scope&) = delete;
};

// A whole number of at most digits digits (blanks around it allowed); ""
// gives 0. false for anything else ("12x", "1.5", "-3").
bool whole_number(const std::string& text, int digits, long long& value);

// An amount written with "," as the decimal mark and "." every three
// digits ("1.234,56"), as units of the given decimals (decimals beyond
// them are dropped); "" gives 0. false for anything that is no amount.
bool comma_amount(const std::string& text, int decimals, long long& units);

// A date written as eight digits yyyymmdd that names a real day.
bool date_digits_valid(const std::string& text, int& date);

} // namespace qz4
