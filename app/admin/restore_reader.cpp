// The restore readers: one data file loaded again from its CSV file.
//
// A reader works in three steps, so that a file it cannot reload keeps its
// records: it reads the whole CSV file into a record file beside the data
// file (each line packed as the record the data file will hold; a later
// line with a primary key already seen takes the earlier one's place),
// then hands that record file to the engine's load, which builds the new
// data and index files and commits them in one step, and finally removes
// the record file.
#include <cerrno>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/csv_set_reader.h"
#include "app/admin/m61_restore.h"
#include "app/admin/list_rows.h"
#include "app/data_dictionary.h"
#include "app/dd_layouts.h"
#include "app/record_fields.h"
#include "app/startup_folders.h"
#include "app/startup_text.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_export_value.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/isam_command.h"
#include "plat/codepage.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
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

// The record file a reader fills: whole packed records, one after the
// other, each primary key once.
class record_file {
public:
    explicit record_file(int file) : file_(file), length_(wolm::db_file[file].record_length) {}
    ~record_file()
    {
        if (handle_ >= 0)
            plat::file_close(handle_);
        if (!path_.empty())
            plat::remove_file(path_);
    }
    record_file(const record_file&) = delete;
    record_file& operator=(const record_file&) = delete;

    // Creates it beside the data file: 0 or the system error number.
    int create(const std::string& name)
    {
        path_ = text_of(data_dir) + name + ".rld";
        const int h = plat::file_open(path_, plat::open_read | plat::open_write | plat::open_create |
                                                 plat::open_truncate | plat::open_private);
        if (h < 0) {
            path_.clear();
            return -h;
        }
        handle_ = h;
        return 0;
    }

    // Adds the record of the record variables; 0 or the system error number.
    int add()
    {
        dd_pack_record(0, file_);
        char key[wolm::isam_max_key_len + 1] = {};
        dd_build_key(file_, 0, key);
        const auto [at, added] = positions_.try_emplace(std::string(key, sizeof key), count_);
        const uint32_t position = at->second;
        if (added)
            ++count_;
        const int64_t n = plat::file_write_at(handle_, *wolm::db_dictionary.record_buffer,
                                              static_cast<std::size_t>(length_),
                                              static_cast<int64_t>(position) * length_);
        if (n < 0)
            return static_cast<int>(-n);
        return n < length_ ? ENOSPC : 0;
    }

    // Syncs and closes it; 0 or the system error number.
    int finish()
    {
        int r = plat::file_sync(handle_);
        const int closed = plat::file_close(handle_);
        handle_ = -1;
        if (r == 0)
            r = closed;
        return r < 0 ? -r : 0;
    }

    const std::string& path() const { return path_; }

private:
    int file_;
    int32_t length_;
    int handle_ = -1;
    std::string path_;
    uint32_t count_ = 0;
    std::unordered_map<std::string, uint32_t> positions_;
};

std::string write_failure(const backup_member& member, int code, int sub_code)
{
    return "Fehler " + std::to_string(code) + ", " + std::to_string(sub_code) + member.write_failure;
}

// Reads the CSV file into the record file. true when every line was read;
// otherwise the failure has been shown.
bool read_csv(const backup_member& member, const std::string& path, csv_set_reader& csv, record_file& records)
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
bool load(const backup_member& member, record_file& records)
{
    if (const int err = records.finish()) {
        wait_message(write_failure(member, 2000 + err, 0));
        return false;
    }
    const int result = wolm::db_load_file(member.file, records.path().c_str());
    if (result == 1)
        return true;
    if (result == -4)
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
    record_file records(member.file);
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
