// The delimited export: header, one line per record, written through a
// temporary file that replaces the output file only when complete.
#include "db/db_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "db/db_dictionary_hooks.h"
#include "db/db_export_line.h"
#include "db/db_export_value.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "db/record_pack_support.h"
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
    std::vector<char> pending;  // text not yet written: its first `used` bytes
    std::size_t used = 0;
    int error = 0;              // first errno met, 0 = none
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
    while (out.error == 0 && done < out.used) {
        const int64_t n = plat::file_write(out.handle, out.pending.data() + done, out.used - done);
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
    out.used = 0;
    busy_tick();  // the windows repaint during the export of a large file
}

// Where n more bytes of text go; they count once `used` is moved past
// them (done).
char* room(export_file& out, std::size_t n)
{
    if (out.used + n > out.pending.size()) {
        flush(out);
        if (n > out.pending.size())
            out.pending.resize(n);
    }
    return out.pending.data() + out.used;
}

void done(export_file& out, const char* end)
{
    out.used = static_cast<std::size_t>(end - out.pending.data());
    if (out.used >= flush_size)
        flush(out);
}

void write_line(export_file& out, const std::string& line)
{
    char* to = room(out, line.size() + 2);
    std::memcpy(to, line.data(), line.size());
    to += line.size();
    *to++ = '\r';
    *to++ = '\n';
    done(out, to);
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

// The form of the file's lines from the dictionary's fields; false when it
// has none. fits: whether they describe its record, so that lines can be
// made from the record's bytes.
bool form_of(int file, char separator, const char* picture, export_line_form& form, bool& fits)
{
    std::vector<const char*> descriptors;
    const int count = db_dictionary.field_count(file);
    for (int i = 1; i <= count; ++i)
        descriptors.push_back(db_dictionary.field_desc(file, i));
    fits = db_export_line_form(descriptors, db_file[file].type == 'D', db_file[file].record_length, separator,
                               picture, form);
    return !descriptors.empty();
}

std::string header_line(const export_line_form& form)
{
    std::string line;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        if (i > 0)
            line += form.separator;
        db_export_append_value(line, db_export_header_name(form.fields[i].field.name), form.separator);
    }
    return line;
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
int write_export(const std::string& output, const export_line_form& form, Records write_records)
{
    export_file out;
    out.pending.resize(flush_size + form.most);
    if (!create_temp(out, output))
        return write_failed(out.error);
    write_line(out, header_line(form));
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
    export_line_form form;
    bool fits = false;
    if (!form_of(file, separator_of(separator), "", form, fits))
        return db_export_no_fields;
    return write_export(text_of(output_name), form, [](export_file&) { return static_cast<int>(db_export_done); });
}

int __db_export_text(int file, int k, const str_obj* output_name, const str_obj* separator,
                     const str_obj* date_picture)
{
    if (!file_has_variables(file))
        return db_export_no_variables;
    if (k < 0)
        return db_export_bad_key;

    // A handler run after each read, or a selection of fields, may leave
    // the variables holding other than the record, and fields that do not
    // describe the record leave variables as they were: then the records
    // are read through the statements and each line is made from the
    // variables. Else the records are read into two buffers of their own
    // in turn (the one before a read that ends the key order is still at
    // hand) and each line is made from the record's bytes.
    export_line_form form;
    bool fits = false;
    const bool has_fields = form_of(file, separator_of(separator), text_of(date_picture).c_str(), form, fits);
    const bool through_variables = !has_fields || !fits || db_file_event_set(db_event_after_read, file)
                                   || record_selection_kept(file);
    str_obj** vars = db_dictionary.record_vars(file);
    const std::size_t length = static_cast<std::size_t>(std::max(db_file[file].record_length, 0)) + 1;
    std::vector<char> buffers(2 * length);
    char* record = buffers.data();
    char* last = record + length;
    if (through_variables)
        __db_start(1, file, k);
    else
        db_start_record(file, k, record);
    if (status_pair.code == db_bad_command)
        return db_export_bad_key;
    if (!db_status_ok())
        return db_export_read_failed;

    if (!has_fields)
        return db_export_no_fields;

    const char* shown = record;  // the last record read
    const auto write_records = [&](export_file& out) {
        // The first record was read by START; READ-NEXT ends with 1051 at
        // the end of the key order. Any other failure would leave a partial
        // export.
        for (;;) {
            if (through_variables)
                done(out, db_export_variables_line(room(out, db_export_variables_room(form, vars)), form, vars));
            else
                done(out, db_export_record_line(room(out, form.most), form, record));
            if (out.error != 0)
                break;
            std::swap(record, last);
            if (through_variables)
                __db_read_next(1, file, k);
            else
                db_read_next_record(file, k, record);
            if (!db_status_ok())
                break;
            shown = record;
        }
        return out.error == 0 && status_pair.code != db_not_found ? static_cast<int>(db_export_read_failed)
                                                                   : static_cast<int>(db_export_done);
    };
    const int result = write_export(text_of(output_name), form, write_records);
    if (!through_variables) {
        // The variables show the last record read, as after reading
        // through the file with the statements.
        const status_pair_t status = status_pair;
        db_unpack_selected(file, shown);
        status_pair = status;
    }
    return result;
}

} // namespace wolm
