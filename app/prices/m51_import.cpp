// M51, routine 375: the ICD-10 catalogue replaced by the chosen file
// (icd10_mask.h).
#include <string>
#include <vector>

#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/record_load_file.h"
#include "app/frame/startup_text.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/import_file.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int column_count = 28;
constexpr int key_column = 8;
constexpr std::size_t key_width = 5;

// The field of each column, in column order.
constexpr int column_fields[column_count] = {
    icd10::ebene_s,    icd10::ort_s,       icd10::art_s,      icd10::kap_nr_s,    icd10::grvon_s,
    icd10::code_s,     icd10::norm_code_s, icd10::icd_s,      icd10::bez_s,       icd10::dreistel_s,
    icd10::vierstel_s, icd10::fuenfstel_s, icd10::p295_s,     icd10::p301_s,      icd10::mort1_c_s,
    icd10::mort2_c_s,  icd10::mort3_c_s,   icd10::mort4_c_s,  icd10::mort_c_s,    icd10::sex_c_s,
    icd10::sex_feh_t_s, icd10::alt_unt_s,  icd10::alt_ob_s,   icd10::alt_fe_t_s,  icd10::exot_s,
    icd10::belegt_s,   icd10::ifsg_meld_s, icd10::ifsg_lab_s,
};

// A code line names its classification level (3, 4 or 5) in column 1.
bool code_line(const std::vector<std::string>& columns)
{
    const std::string level = trimmed(import_column(columns, 1));
    return level == "3" || level == "4" || level == "5";
}

// Reads and checks the file into the record set; false after the message
// of a failure. The progress line counts the data lines read ("KEY" lines
// included); the set holds each code once.
bool read_codes(const std::string& name, record_load_file& records)
{
    int counter = 0;
    const bool read = read_import_file(name, [&](int line, const std::string& raw, import_fault& fault) {
        const std::vector<std::string> columns = import_columns(import_text(raw));
        if (line == 1 && !code_line(columns))
            return true;  // the header
        ++counter;
        show_import_progress("Satz Nummer = ", counter);
        const std::string key = trimmed(import_column(columns, key_column));
        if (key == "KEY")
            return true;
        if (key.empty() || key.size() > key_width) {
            fault = {line, "ICD-Code <" + key + "> muss 1 bis 5 Zeichen haben"};
            return false;
        }
        if (!import_value_present(columns, column_count, "Spalte", line, fault, true)) {
            fault.text = "die Zeile endet nach Spalte " + std::to_string(columns.size()) + " von " +
                         std::to_string(column_count);
            return false;
        }
        for (int c = 1; c <= column_count; ++c)
            if (!import_text_fits(import_column(columns, c), c, nullptr, dd_icd10, column_fields[c - 1], line, fault))
                return false;
        app_init_record(dd_icd10);
        for (int c = 1; c <= column_count; ++c)
            set_field(dd_icd10, column_fields[c - 1], import_column(columns, c));
        if (const int err = records.add()) {
            fault = {line, write_error_text(2000 + err, 0, " bei write <icd10>!")};
            return false;
        }
        return true;
    });
    if (!read)
        return false;
    show_import_progress("Satz Nummer = ", counter, true);
    if (records.count() == 0) {
        // Not one code line (a header alone, another separator, another
        // file): the catalogue is not emptied.
        import_fault fault;
        fault.whole_file = true;
        fault.text = "Die Datei <" + name +
                     "> enthält keine ICD-10-Codezeile!\r\nEs wurde nichts eingelesen, der Katalog bleibt unverändert!"_cp850;
        show_import_fault(name, fault);
        return false;
    }
    return true;
}

} // namespace

int m51_import_icd10()
{
    const int answer =
        md_ask_centred("Einlesen gesicherte Datensätze>"_cp850,
                       "Vorhandene Datensätze, werden dabei gelöscht!\r\nSoll dennoch eingelesen werden?"_cp850, 2);
    if (answer != 1) {
        md_wait("Vorgang wurde abgebrochen!");
        app_refuse_input();
        return 1;
    }
    const std::string name = trimmed(text_of(M51_PFAD_s));
    record_load_file records(dd_icd10);
    if (const int err = records.create("icd10")) {
        md_wait(write_error_text(2000 + err, 0, " bei write <icd10>!"));
    } else if (read_codes(name, records)) {
        // The message counts the codes stored: a "KEY" line is not stored,
        // and a repeated code replaces its earlier line.
        const int result = records.load();
        if (result == 1)
            md_wait("ICD10 erfolgreich eingelesen für - "_cp850 + std::to_string(records.count()) + " Sätze!"_cp850);
        else
            show_load_failure(result, records, "icd10");
    }
    app_refuse_input();
    return 1;
}

} // namespace qz4
