// The restore readers: one data file loaded again from its CSV file.
//
// A reader reads the whole CSV file into a fresh record set of the data
// file (app/record_load_file.h) and then loads it in one commit, so that a
// file it cannot reload keeps its records.
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/csv_set_reader.h"
#include "app/admin/m61_restore.h"
#include "app/admin/list_rows.h"
#include "app/data_dictionary.h"
#include "app/dd_layouts.h"
#include "app/record_fields.h"
#include "app/record_load_file.h"
#include "db/db_export_value.h"
#include "runtime/cp850_text.h"
#include "runtime/field_digits.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"
#include "runtime/status_pair.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int progress_every = 250;  // lines between two progress texts

void wait_message(const std::string& text) { wolm::msg_emit(wolm::msg_wait, text.c_str()); }

// The field (from 1) of each column of the header, 0 for a column that
// fills none: by name, or by position for a member that reads so.
std::vector<int> fields_of_columns(const backup_member& member, const std::vector<std::string>& header)
{
    const dd_file_row* row = dd_file(member.file);
    std::vector<int> fields(header.size(), 0);
    for (std::size_t k = 0; k < header.size(); ++k) {
        if (member.by_position) {
            fields[k] = static_cast<int>(k) < row->field_count ? static_cast<int>(k) + 1 : 0;
            continue;
        }
        std::string name = header[k];
        if (member.company_columns && name == "Firma")
            name = "Bempf";
        else if (member.company_columns && name == "Filiale")
            name = "Ber";
        for (int i = 0; i < row->field_count; ++i)
            if (wolm::db_export_header_name(row->fields[i].var) == name)
                fields[k] = i + 1;
    }
    return fields;
}

// A date as the sets write it: yyyymmdd, or DD.MM.YYYY from the backup of
// M51; the empty text is no date.
std::string date_digits(const std::string& value)
{
    if (value.size() == 10 && value[2] == '.' && value[5] == '.')
        return value.substr(6, 4) + value.substr(3, 2) + value.substr(0, 2);
    return value;
}

// Stores a value (code page 850) into a field of the record variables.
void store_value(int file, int field, const std::string& value)
{
    const dd_field_row& f = dd_file(file)->fields[field - 1];
    wolm::str_obj* var = dd_record_vars(file)[field];
    switch (f.type) {
    case 'N':
        wolm::__num_store_field(var, var->len, f.decimals, wolm::__num_val(value.c_str()));
        break;
    case 'D':
        wolm::__num_store_field(var, var->len, 0, wolm::__num_val(date_digits(value).c_str()));
        break;
    default:
        set_field(file, field, value);
        break;
    }
}

std::string write_failure(const backup_member& member, int code, int sub_code)
{
    return "Fehler " + std::to_string(code) + ", " + std::to_string(sub_code) + member.write_failure;
}

// Reads the CSV file into the record file. true when every line was read;
// otherwise the failure has been shown.
bool read_csv(const backup_member& member, const std::string& path, csv_set_reader& csv, record_load_file& records)
{
    std::vector<std::string> header;
    csv_set_reader::outcome o = csv.next(header);
    if (o == csv_set_reader::outcome::read_error) {
        wait_message("Fehler beim Lesen der Datei " + path + " " + std::to_string(csv.error()));
        return false;
    }
    if (o != csv_set_reader::outcome::record) {
        wait_message("Fehler beim Lesen der Datei " + path + ": Kopfzeile fehlt!");
        return false;
    }
    const std::vector<int> fields = fields_of_columns(member, header);
    std::vector<std::string> values;
    int number = 0;
    while ((o = csv.next(values)) == csv_set_reader::outcome::record) {
        ++number;
        if (number % progress_every == 1) {
            const std::string progress = "Satz Nummer = " + std::to_string(number);
            wolm::msg_emit(wolm::msg_line, progress.c_str());
            wolm::__key_inkey();
        }
        app_init_record(member.file);
        for (std::size_t k = 0; k < values.size() && k < fields.size(); ++k) {
            if (fields[k] == 0)
                continue;
            std::string value = values[k];
            restore_line_to_oem(value);
            store_value(member.file, fields[k], value);
        }
        if (const int err = records.add()) {
            wait_message(write_failure(member, 2000 + err, 0));
            return false;
        }
    }
    if (o == csv_set_reader::outcome::read_error) {
        wait_message("Fehler beim Lesen der Datei " + path + " " + std::to_string(csv.error()));
        return false;
    }
    if (o == csv_set_reader::outcome::open_quote) {
        wait_message("Fehler beim Lesen der Datei " + path + ": Anführungszeichen ab Zeile "_cp850 +
                     std::to_string(csv.line()) + " nicht geschlossen!"_cp850);
        return false;
    }
    const std::string progress = "Satz Nummer = " + std::to_string(number);
    wolm::msg_emit(wolm::msg_line, progress.c_str());
    return true;
}

// Puts the records in place; true when the file was loaded.
bool load(const backup_member& member, record_load_file& records)
{
    const int result = records.load();
    if (result == 1)
        return true;
    if (result == -6)
        wait_message(write_failure(member, 2000 + records.error(), 0));
    else if (result == -4)
        wait_message("Die Datei <" + std::string(member.name) +
                     "> ist in einem anderen Programm geöffnet und wurde nicht zurückgesichert!"_cp850);
    else
        wait_message(write_failure(member, wolm::status_pair.code, wolm::status_pair.sub_code));
    return false;
}

} // namespace

int restore_reader(const backup_member& member)
{
    if (list_row_column(restore_row, 3) != "X")
        return 1;
    const std::string path = restore_set_folder + list_row_column(restore_row, 1) + ".csv";
    csv_set_reader csv;
    if (const int err = csv.open(path)) {
        wait_message("Fehler beim Öffnen der Datei "_cp850 + path + " " + std::to_string(err) + " 0");
        return 1;
    }
    record_load_file records(member.file);
    if (const int err = records.create(member.name)) {
        wait_message(write_failure(member, 2000 + err, 0));
        return 1;
    }
    const bool read = read_csv(member, path, csv, records);
    if (csv.close() != 0)
        wait_message(member.close_failure);
    if (read && load(member, records))
        ++restored_files_count;
    return 1;
}

} // namespace qz4
