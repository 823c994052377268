// The delimited export: header, one line per record, written through a
// temporary file that replaces the output file only when complete.
#include "db/db_export.h"

#include <cerrno>
#include <string>
#include <vector>

#include "db/db_dictionary_hooks.h"
#include "db/db_export_value.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/db_status_pairs.h"
#include "plat/codepage.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/text_file.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

constexpr std::size_t flush_size = 64 * 1024;  // bytes gathered before a write
constexpr int temp_name_tries = 100;

std::string text_of(const str_obj* s)
{
    if (s == nullptr || s->data == nullptr || s->len <= 0)
        return {};
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

// The export file being written under its temporary name.
struct export_file {
    int handle = -1;
    std::string temp_name;
    std::string pending;  // text not yet written
    int error = 0;        // first errno met, 0 = none
};

// Creates a fresh file beside the output file (exclusively, so a second
// export to the same name never writes into this one). Files of the export
// hold personal data: owner-only.
bool create_temp(export_file& out, const std::string& output_name)
{
    for (int n = 0; n < temp_name_tries; ++n) {
        std::string name = output_name + ".tmp";
        if (n > 0)
            name += std::to_string(n);
        const int h = plat::file_open(name, plat::open_write | plat::open_create
                                                | plat::open_exclusive | plat::open_private);
        if (h >= 0) {
            out.handle = h;
            out.temp_name = name;
            return true;
        }
        if (h != -EEXIST) {
            out.error = -h;
            return false;
        }
    }
    out.error = EEXIST;
    return false;
}

void flush(export_file& out)
{
    if (out.error == 0 && !out.pending.empty()) {
        const int64_t n = plat::text_write(out.handle, out.pending.data(), out.pending.size());
        if (n < 0)
            out.error = static_cast<int>(-n);
    }
    out.pending.clear();
}

void write_line(export_file& out, const std::string& line)
{
    out.pending += line;
    out.pending += '\n';
    if (out.pending.size() >= flush_size)
        flush(out);
}

// Closes the temporary file and, when everything was written, puts it in
// place of the output file; otherwise removes it. True when in place.
bool finish(export_file& out, const std::string& output_name, bool complete)
{
    flush(out);
    if (complete && out.error == 0) {
        const int r = plat::file_sync(out.handle);
        if (r < 0)
            out.error = -r;
    }
    const int closed = plat::file_close(out.handle);
    if (closed < 0 && out.error == 0)
        out.error = -closed;
    if (complete && out.error == 0) {
        const int r = plat::rename_file(out.temp_name, output_name);
        if (r == 0)
            return true;
        out.error = -r;
    }
    plat::remove_file(out.temp_name);
    return false;
}

int write_failed(int error)
{
    last_errno = error;
    status_set(error, 0);
    return db_export_write_failed;
}

std::string header_line(const std::vector<export_field>& fields, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        db_export_append_value(line, db_export_header_name(fields[i].name), separator);
    }
    return line;
}

std::string record_line(int file, const std::vector<export_field>& fields, char separator,
                        const char* picture)
{
    str_obj** vars = db_dictionary.record_vars(file);
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        // Converted before quoting, so the quoting sees the bytes written.
        const std::string value =
            plat::cp850_to_ansi(db_export_value(fields[i], vars[i + 1], picture));
        db_export_append_value(line, value, separator);
    }
    return line;
}

} // namespace

int __db_export_text(int file, int k, const str_obj* output_name, const str_obj* separator,
                     const str_obj* date_picture)
{
    if (file <= 0 || file > db_file_max || !db_dictionary_ready()
        || db_dictionary.record_vars(file) == nullptr)
        return db_export_no_variables;
    if (k < 0)
        return db_export_bad_key;
    const std::string separator_text = text_of(separator);
    const char sep = separator_text.empty() ? ';' : separator_text[0];
    const std::string picture = text_of(date_picture);

    __db_start(1, file, k);
    if (status_pair.code == db_bad_command)
        return db_export_bad_key;
    if (!db_status_ok())
        return db_export_read_failed;

    const int count = db_dictionary.field_count(file);
    if (count <= 0)
        return db_export_no_fields;
    std::vector<export_field> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back(db_export_parse_field(db_dictionary.field_desc(file, i)));

    export_file out;
    const std::string output = text_of(output_name);
    if (!create_temp(out, output))
        return write_failed(out.error);
    write_line(out, header_line(fields, sep));
    // The first record was read by START; READ-NEXT ends with 1051 at the
    // end of the key order. Any other failure would leave a partial export.
    do {
        const std::string line = record_line(file, fields, sep, picture.c_str());
        if (!line.empty())
            write_line(out, line);
        __db_read_next(1, file, k);
    } while (db_status_ok() && out.error == 0);
    if (out.error == 0 && status_pair.code != db_not_found) {
        const status_pair_t read_status = status_pair;
        finish(out, output, false);
        status_pair = read_status;
        return db_export_read_failed;
    }
    if (!finish(out, output, true))
        return write_failed(out.error);
    return db_export_done;
}

} // namespace wolm
