#include "app/admin/restore_set_file.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/csv_set_reader.h"
#include "app/admin/restore_links.h"
#include "app/admin/restore_values.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/field_text_fit.h"
#include "app/dictionary/record_buffers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/record_load_file.h"
#include "db/db_export_value.h"
#include "db/record_pack.h"
#include "plat/file.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int progress_every = 250;  // lines between two progress texts

// The fields (from 1) of the primary key: the fields whose place in the
// record begins a segment of key 1's layout ("N,69,8,N,2,9").
std::vector<int> primary_key_fields(const dd_file_row& row)
{
    std::vector<int> fields;
    std::stringstream parts(row.keys[0].layout);
    std::string type, position, length;
    while (std::getline(parts, type, ',') && std::getline(parts, position, ',') && std::getline(parts, length, ','))
        for (int i = 0; i < row.field_count; ++i)
            if (row.fields[i].position == std::stoi(position))
                fields.push_back(i + 1);
    return fields;
}

// The field (from 1) of each header column, or the message of a header the
// file's fields do not explain.
std::string fields_of_columns(const backup_member& member, const std::string& path,
                              const std::vector<std::string>& header, exchange_charset charset, std::vector<int>& fields)
{
    const dd_file_row& row = *dd_file(member.file);
    fields.assign(header.size(), 0);
    if (member.by_position) {
        if (static_cast<int>(header.size()) != row.field_count)
            return restore_fault_at(path, 1) + "die Kopfzeile hat " + std::to_string(header.size()) + " Spalten, die Datei " +
                   std::to_string(row.field_count) + " Felder";
        for (std::size_t k = 0; k < header.size(); ++k)
            fields[k] = static_cast<int>(k) + 1;
        return "";
    }
    std::vector<int> column_of_field(static_cast<std::size_t>(row.field_count) + 1, 0);
    for (std::size_t k = 0; k < header.size(); ++k) {
        std::string name = header[k];
        if (member.company_columns && name == "Firma")
            name = "Bempf";
        else if (member.company_columns && name == "Filiale")
            name = "Ber";
        for (int i = 0; i < row.field_count; ++i)
            if (wolm::db_export_header_name(row.fields[i].var) == name)
                fields[k] = i + 1;
        const int column = static_cast<int>(k) + 1;
        const std::string shown = exchange_to_cp850(header[k], charset);
        if (fields[k] == 0)
            return restore_fault_at(path, 1, column) + "\"" + shown + "\" ist kein Feld der Datei <" + member.name + ">";
        if (const int before = column_of_field[static_cast<std::size_t>(fields[k])])
            return restore_fault_at(path, 1, column) + "\"" + shown + "\" steht schon in Spalte " + std::to_string(before);
        column_of_field[static_cast<std::size_t>(fields[k])] = column;
    }
    for (const int key : primary_key_fields(row))
        if (column_of_field[static_cast<std::size_t>(key)] == 0)
            return restore_fault_at(path, 1) + "die Kopfzeile nennt das Schlüsselfeld "_cp850 +
                   wolm::db_export_header_name(row.fields[key - 1].var) + " nicht";
    // The backup writes every field: a column missing is damage, never a
    // field to leave blank.
    for (int i = 1; i <= row.field_count; ++i)
        if (column_of_field[static_cast<std::size_t>(i)] == 0)
            return restore_fault_at(path, 1) + "die Kopfzeile nennt das Feld " +
                   wolm::db_export_header_name(row.fields[i - 1].var) + " nicht";
    return "";
}

// Whether a number field holds a key or a status: never negative.
bool never_negative(const dd_file_row& row, const std::vector<int>& key_fields, int field)
{
    const std::string name = row.fields[field - 1].var;
    const bool status = name == "STAT" || (name.size() > 5 && name.compare(name.size() - 5, 5, ".STAT") == 0);
    return status || std::find(key_fields.begin(), key_fields.end(), field) != key_fields.end();
}

// Where the values of one column go: the field, its type and decimals, and
// its variable (the record variables stay in place for the whole file). In
// a dBASE file each value is packed straight into its place in the record;
// only the fields of the primary key go through their variables too (the
// key is built from them).
struct column_plan {
    int field = 0;
    char type = 'A';
    int decimals = 0;
    wolm::str_obj* var = nullptr;
    const wolm::record_field_spec* spec = nullptr;  // null: through the variable and the packer
    int32_t offset = 0;                             // the field's first byte in the record
    bool key = false;
    bool never_negative = false;                    // a key or status number
};

std::vector<column_plan> plan_columns(int file, const std::vector<int>& fields)
{
    const dd_file_row& row = *dd_file(file);
    std::vector<int32_t> offsets(static_cast<std::size_t>(row.field_count) + 1, 0);
    const wolm::record_field_spec* specs = dd_compiled(file).conversion_list;
    int32_t at = 1;  // after the deletion byte
    for (int i = 0; i < row.field_count; ++i) {
        offsets[static_cast<std::size_t>(i) + 1] = at;
        at += specs[i].width > 0 ? specs[i].width : 0;
    }
    const dd_compiled_key& key = dd_compiled(file).keys[0];
    const std::vector<int> key_fields = primary_key_fields(row);
    std::vector<column_plan> plan;
    for (const int field : fields) {
        const dd_field_row& f = row.fields[field - 1];
        column_plan c{field, f.type, f.decimals, dd_record_vars(file)[field]};
        c.never_negative = f.type == 'N' && never_negative(row, key_fields, field);
        if (row.storage == 'D') {
            c.spec = &specs[field - 1];
            c.offset = offsets[static_cast<std::size_t>(field)];
            for (int s = 0; s < key.segment_count; ++s)
                c.key = c.key || key.segments[s].field == field;
        }
        plan.push_back(c);
    }
    return plan;
}

// Puts a text into a field's variable, cut or padded with blanks to its
// width (as set_field does, without its temporaries: a restore puts every
// field of every record).
void put_field(int file, const column_plan& column, std::string_view text)
{
    wolm::str_obj* var = column.var;
    if (var->data == nullptr || var->capacity < var->len) {
        set_field(file, column.field, std::string(text));
        return;
    }
    const std::size_t width = static_cast<std::size_t>(var->len);
    const std::size_t n = std::min(width, text.size());
    std::memcpy(var->data, text.data(), n);
    std::memset(var->data + n, ' ', width - n);
    var->data[width] = 0;
}

bool plain_ascii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

// Puts a field's text (cut or padded to the variable's width) into the
// record being built, and into the variable where the column takes it.
void place(int file, const column_plan& column, std::string_view text, char* record)
{
    if (column.spec == nullptr || column.key)
        put_field(file, column, text);
    if (column.spec == nullptr)
        return;
    // The text as the variable would hold it, packed as the packer packs
    // the variable.
    wolm::str_obj held;
    held.data = const_cast<char*>(text.data());
    held.len = static_cast<int32_t>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(column.var->len)));
    held.capacity = held.len;
    wolm::__db_pack_field(record + column.offset, &held, *column.spec, column.type == 'D');
}

// Stores a value into its field: "" or what is wrong. converted and
// digits are the caller's, kept for the next value.
std::string store_value(int file, const column_plan& column, std::string_view value, exchange_charset charset,
                        std::string& converted, std::string& digits, char* record)
{
    if (value.find('\0') != std::string_view::npos)
        return "der Wert enthält ein Binärzeichen (NUL)"_cp850;
    // ASCII is the same in either character set and in the code page.
    std::string_view text = value;
    if (!plain_ascii(value)) {
        converted = exchange_to_cp850(value, charset);
        text = converted;
    }
    std::string fault;
    switch (column.type) {
    case 'N':
        fault = restore_number(text, column.var->len, column.decimals, digits);
        if (fault.empty() && column.never_negative && digits[0] == '-')
            fault = "\"" + std::string(text) + "\" ist negativ, ein Schlüssel oder Status ist nie kleiner als 0"_cp850;
        break;
    case 'D':
        fault = restore_date(text, digits);
        break;
    default:
        if (std::string too_long = text_too_long(text.size(), column.var->len); !too_long.empty())
            return too_long;
        place(file, column, text, record);
        return "";
    }
    if (fault.empty())
        place(file, column, digits, record);
    return fault;
}

} // namespace

std::string restore_fault_at(const std::string& path, int line, int column, const std::string& name)
{
    std::string text = "Fehler in der Datei " + plat::shown_path(path) + ", Zeile " + std::to_string(line);
    if (column > 0)
        text += ", Spalte " + std::to_string(column);
    if (!name.empty())
        text += " (" + name + ")";
    return text + ": ";
}

std::string restore_read_set_file(const backup_member& member, const std::string& path, record_load_file& records)
{
    const std::string shown_path = plat::shown_path(path);
    csv_set_reader csv;
    if (const int err = csv.open(path))
        return "Fehler beim Öffnen der Datei "_cp850 + shown_path + ": " + plat::error_text(err);
    if (const int err = csv.close())
        return member.close_failure + std::string(": ") + plat::error_text(err);
    std::vector<std::string> header;
    csv_set_reader::outcome o = csv.next(header);
    if (o == csv_set_reader::outcome::end)
        return restore_fault_at(path, 1) + "die Datei ist leer, die Kopfzeile fehlt";
    // A binary file (an image, a file saved as UTF-16) holds NUL bytes
    // from its first line on.
    if (o == csv_set_reader::outcome::record && csv.binary_start())
        return restore_fault_at(path, 1) + "die Datei ist keine Textdatei (Binärzeichen)"_cp850;
    std::vector<int> fields;
    if (o == csv_set_reader::outcome::record)
        if (std::string fault = fields_of_columns(member, path, header, csv.charset(), fields); !fault.empty())
            return fault;
    restore_links_file(member.file, fields, path);
    std::vector<std::string> values;
    std::vector<int> line_of_place;
    std::string converted;
    std::string digits;
    int number = 0;
    // Every field starts blank; each line then puts every field its header
    // names, whole, so the fields it does not name stay blank.
    app_init_record(member.file);
    const std::vector<column_plan> columns = plan_columns(member.file, fields);
    // The record of blank fields, which each line's values go over.
    dd_pack_record(0, member.file);
    const std::string blank_record(record_buffer, static_cast<std::size_t>(dd_file(member.file)->record_length) + 1);
    std::string record = blank_record;
    const bool packed = dd_file(member.file)->storage == 'D';
    while (o == csv_set_reader::outcome::record && (o = csv.next(values)) == csv_set_reader::outcome::record) {
        // The temporaries of a line end with it, however many lines come.
        const wolm::pool_frame frame;
        ++number;
        if (number % progress_every == 1) {
            const std::string progress = "Satz Nummer = " + std::to_string(number);
            wolm::msg_emit(wolm::msg_line, progress.c_str());
            wolm::__key_inkey();
        }
        if (values.size() != header.size()) {
            const std::size_t first = std::min(values.size(), header.size());
            return restore_fault_at(path, csv.line(), static_cast<int>(first) + 1) + "die Zeile hat " +
                   std::to_string(values.size()) + " Werte, die Kopfzeile " + std::to_string(header.size()) +
                   " Spalten";
        }
        record.assign(blank_record);
        for (std::size_t k = 0; k < values.size(); ++k)
            if (std::string fault =
                    store_value(member.file, columns[k], values[k], csv.charset(), converted, digits, record.data());
                !fault.empty())
                return restore_fault_at(path, csv.line(), static_cast<int>(k) + 1,
                                        exchange_to_cp850(header[k], csv.charset())) +
                       fault;
        if (const int err = packed ? records.add_packed(record.data()) : records.add())
            return write_error_text(2000 + err, 0, member.write_failure);
        if (records.last_replaced())
            return restore_fault_at(path, csv.line()) + "derselbe Schlüssel wie in Zeile "_cp850 +
                   std::to_string(line_of_place[records.last_place()]);
        line_of_place.push_back(csv.line());
        restore_links_note(values, csv.charset(), csv.line());
    }
    if (o == csv_set_reader::outcome::read_error)
        return "Fehler beim Lesen der Datei " + shown_path + ": " + plat::error_text(csv.error());
    if (o == csv_set_reader::outcome::open_quote)
        return restore_fault_at(path, csv.line()) + "das Anführungszeichen wird nicht geschlossen"_cp850;
    const std::string progress = "Satz Nummer = " + std::to_string(number);
    wolm::msg_emit(wolm::msg_line, progress.c_str());
    return "";
}

} // namespace qz4
