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
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/busy_work.h"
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

// Writes the gathered text as it stands: the line ends are in it already,
// and a quoted value keeps its own CR and LF bytes (text-mode writing
// would turn a value's LF into CR LF and so change the value).
void flush(export_file& out)
{
    std::size_t done = 0;
    while (out.error == 0 && done < out.pending.size()) {
        const int64_t n = plat::file_write(out.handle, out.pending.data() + done, out.pending.size() - done);
        if (n < 0)
            out.error = static_cast<int>(-n);
        else if (n == 0)
            out.error = ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    // On its way to the disk while the next lines are made; the sync at
    // the end then waits for less.
    if (out.error == 0)
        plat::file_start_writeback(out.handle);
    out.pending.clear();
    busy_tick();  // the windows repaint during the export of a large file
}

void write_line(export_file& out, const std::string& line)
{
    out.pending += line;
    out.pending += "\r\n";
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

// Appends the record's line (the values of the record variables) to the
// text gathered for the file, with its line end; a line that comes out
// empty is left out.
void append_record_line(export_file& out, int file, const std::vector<export_field>& fields, char separator,
                        const char* picture)
{
    str_obj** vars = db_dictionary.record_vars(file);
    const std::size_t start = out.pending.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.pending += separator;
        db_export_append_field(out.pending, fields[i], vars[i + 1], picture, separator);
    }
    if (out.pending.size() == start)
        return;
    out.pending += "\r\n";
    if (out.pending.size() >= flush_size)
        flush(out);
}

// The fields of a file from the dictionary; empty for a file without.
std::vector<export_field> fields_of(int file)
{
    std::vector<export_field> fields;
    const int count = db_dictionary.field_count(file);
    for (int i = 1; i <= count; ++i)
        fields.push_back(db_export_parse_field(db_dictionary.field_desc(file, i)));
    return fields;
}

bool file_has_variables(int file)
{
    return file > 0 && file <= db_file_max && db_dictionary_ready() && db_dictionary.record_vars(file) != nullptr;
}

char separator_of(const str_obj* separator)
{
    const std::string text = text_of(separator);
    return text.empty() ? ';' : text[0];
}

// Writes the export file: the header line, then what write_records puts
// in (db_export_done when complete, else the result to give, the status
// pair already set), then the file is put in place.
template <typename Records>
int write_export(const std::string& output, const std::vector<export_field>& fields, char sep,
                 Records write_records)
{
    export_file out;
    if (!create_temp(out, output))
        return write_failed(out.error);
    write_line(out, header_line(fields, sep));
    const int result = write_records(out);
    if (result != db_export_done) {
        const status_pair_t status = status_pair;
        finish(out, output, false);
        status_pair = status;
        return result;
    }
    if (!finish(out, output, true))
        return write_failed(out.error);
    return db_export_done;
}

} // namespace

int db_export_header(int file, const str_obj* output_name, const str_obj* separator)
{
    if (!file_has_variables(file))
        return db_export_no_variables;
    const std::vector<export_field> fields = fields_of(file);
    if (fields.empty())
        return db_export_no_fields;
    return write_export(text_of(output_name), fields, separator_of(separator),
                        [](export_file&) { return static_cast<int>(db_export_done); });
}

int __db_export_text(int file, int k, const str_obj* output_name, const str_obj* separator,
                     const str_obj* date_picture)
{
    if (!file_has_variables(file))
        return db_export_no_variables;
    if (k < 0)
        return db_export_bad_key;
    const char sep = separator_of(separator);
    const std::string picture = text_of(date_picture);

    __db_start(1, file, k);
    if (status_pair.code == db_bad_command)
        return db_export_bad_key;
    if (!db_status_ok())
        return db_export_read_failed;

    const std::vector<export_field> fields = fields_of(file);
    if (fields.empty())
        return db_export_no_fields;
    return write_export(text_of(output_name), fields, sep, [&](export_file& out) {
        // The first record was read by START; READ-NEXT ends with 1051 at
        // the end of the key order. Any other failure would leave a partial
        // export.
        do {
            append_record_line(out, file, fields, sep, picture.c_str());
            __db_read_next(1, file, k);
        } while (db_status_ok() && out.error == 0);
        return out.error == 0 && status_pair.code != db_not_found ? static_cast<int>(db_export_read_failed)
                                                                   : static_cast<int>(db_export_done);
    });
}

} // namespace wolm
