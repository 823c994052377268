// The backup's export of every data file, byte for byte: each of the 31
// files holds records of hostile values (separators, quotes, CR LF, a lone
// LF and CR, umlauts, the euro sign, texts and numbers of their greatest
// length, negative amounts, empty dates, 29.02.2024). Their export must be
// the text checked in (backup_export_golden.h: what the backup wrote when
// it read every record through the statements into the record variables),
// and, with records whose number and date fields hold bytes no program
// would write added, the text the records give when read through the
// statements and written by the value rules, spelled out here once more.
#include "backup_fixture.h"

#include <random>

#include "backup_export_golden.h"

#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/record_buffers.h"
#include "db/db_export.h"
#include "db/db_file_ops.h"
#include "db/db_statement_keys.h"
#include "plat/codepage.h"
#include "runtime/num_text.h"

namespace {

using namespace backup_test;
using namespace qz4;
using namespace wolm::literals;

// The value of a field whose variable holds `held`, as the backup writes
// it (db/db_export_value.h), before its conversion and quoting.
std::string value_of(const wolm::export_field& field, std::string held, const std::string& picture)
{
    switch (field.type) {
    case 'N':
        if (field.decimals > 0) {
            char number[wolm::num_text_size];
            const int32_t n =
                wolm::num_text15(0, wolm::__num_field_to_double(held.c_str(), field.decimals), number);
            return std::string(number, static_cast<std::size_t>(n));
        }
        while (held.size() > 1 && held[0] == '0')
            held.erase(0, 1);
        return held;
    case 'D':
        if (!held.empty() && held.find_first_not_of(' ') == std::string::npos)
            held.assign(held.size(), '0');
        return picture.empty() ? held : wolm::db_export_date(held, picture.c_str());
    default:
        while (!held.empty() && held.back() == ' ')
            held.pop_back();
        return held;
    }
}

// The variables of a file as texts.
std::vector<std::string> variables(int file)
{
    std::vector<std::string> texts;
    for (int field = 1; field <= dd_file(file)->field_count; ++field) {
        const wolm::str_obj* v = dd_record_vars(file)[field];
        texts.emplace_back(v->data, static_cast<std::size_t>(v->len));
    }
    return texts;
}

// The export the file's records give, read through the statements in the
// order of key 1; the variables then show the last record.
std::string expected_export(int file, const std::string& picture)
{
    const dd_file_row& row = *dd_file(file);
    std::string text;
    for (int field = 1; field <= row.field_count; ++field) {
        if (field > 1)
            text += ';';
        wolm::db_export_append_value(
            text, wolm::db_export_header_name(wolm::db_export_parse_field(dd_field_desc(file, field)).name), ';');
    }
    text += "\r\n";
    app_init_record(file);
    wolm::__db_start(1, file, 0);
    while (wolm::status_pair.code == 0) {
        const std::vector<std::string> held = variables(file);
        for (int field = 1; field <= row.field_count; ++field) {
            if (field > 1)
                text += ';';
            const wolm::export_field f = wolm::db_export_parse_field(dd_field_desc(file, field));
            wolm::db_export_append_value(text, plat::cp850_to_ansi(value_of(f, held[field - 1], picture)), ';');
        }
        text += "\r\n";
        wolm::__db_read_next(1, file, 0);
    }
    return text;
}

// Whether a field is part of any key of the file.
bool in_a_key(int file, int field)
{
    const dd_compiled_file& c = dd_compiled(file);
    for (int k = 0; k < dd_file(file)->key_count; ++k)
        for (int s = 0; s < c.keys[k].segment_count; ++s)
            if (c.keys[k].segments[s].field == field)
                return true;
    return false;
}

class BackupExportBytes : public BackupFiles {
protected:
    // The file's export as the backup writes it, from cleared variables.
    std::string export_of(int file, const std::string& picture)
    {
        app_init_record(file);
        const std::string path = dir.file(backup_csv_name(file) + ".csv");
        EXPECT_EQ(wolm::__db_export_text(file, 0, wolm::__str_temp(path.c_str()), wolm::__str_temp(";"),
                                         wolm::__str_temp(picture.c_str())),
                  1)
            << dd_file(file)->name;
        return read_file_bytes(path);
    }

    // The hostile values of record i of a file: every field not in the
    // primary key as long as it can be, or holding line breaks alone.
    static named_values hostile(int file, int i)
    {
        named_values values;
        const dd_file_row& row = *dd_file(file);
        for (int field = 1; field <= row.field_count; ++field) {
            if (in_primary_key(file, field))
                continue;
            const dd_field_row& f = row.fields[field - 1];
            const std::string name = wolm::db_export_header_name(f.var);
            const int digits = dd_record_vars(file)[field]->len;
            if (f.type == 'A') {
                const std::string pattern = i % 2 == 0 ? "€;\"ÄÖÜäöüß'"_cp850 : "Zeile\nzwei\rdrei\r\n"_cp850;
                std::string text;
                while (static_cast<int>(text.size()) < f.width)
                    text += pattern;
                text.resize(static_cast<std::size_t>(f.width));
                text.back() = '"';
                values[name] = text;
            } else if (f.type == 'D') {
                values[name] = i % 2 == 0 ? "20240229" : "0";
            } else {
                // The greatest amount the field holds, negative in every
                // other record (the "-" takes a place).
                const int places = i % 2 == 0 ? digits : digits - 1;
                std::string number(static_cast<std::size_t>(std::min(places, 15)), '9');
                if (f.decimals > 0 && static_cast<int>(number.size()) > f.decimals)
                    number.insert(number.size() - static_cast<std::size_t>(f.decimals), ".");
                values[name] = (i % 2 == 0 ? "" : "-") + number;
            }
        }
        return values;
    }

    // Writes record i with the generated values and then overwrites, in
    // the record as stored, the bytes of every number and date field that
    // belongs to no key with bytes drawn from `bytes`.
    static void put_damaged(int file, int i, std::mt19937& rng)
    {
        // No NUL: a record holding one is no record to the engine (damage),
        // which its own tests show.
        static const std::string bytes = "0123456789 -+.A;\"\r\n\x80\x84";
        const dd_file_row& row = *dd_file(file);
        app_init_record(file);
        for (int field = 1; field <= row.field_count; ++field)
            set_value(file, field, generated_value(file, field, i));
        dd_pack_record(0, file);
        std::string record(record_buffer, static_cast<std::size_t>(row.record_length) + 1);
        int32_t at = row.storage == 'D' ? 1 : 0;
        for (int field = 1; field <= row.field_count; ++field) {
            const dd_field_row& f = row.fields[field - 1];
            if ((f.type == 'N' || f.type == 'D') && !in_a_key(file, field))
                for (int b = 0; b < f.width; ++b)
                    record[static_cast<std::size_t>(at + b)] = bytes[rng() % bytes.size()];
            at += f.width;
        }
        char keys[wolm::db_key_list_size];
        wolm::db_build_key_list(file, keys);
        wolm::db_file_ops.insert[file](file, record.data(), keys);
        ASSERT_EQ(wolm::status_pair.code, 0) << row.name << " damaged record " << i;
    }
};

TEST_F(BackupExportBytes, HostileRecordsExportAsCheckedIn)
{
    for (int file = 1; file <= backup_file_count; ++file) {
        for (int i = 1; i <= 5; ++i)
            put(file, i);
        put(file, 6, hostile(file, 6));
        put(file, 7, hostile(file, 7));
    }
    int compared = 0;
    for (int file = 1; file <= backup_file_count; ++file)
        for (const std::string picture : {"", "TT.MM.JJJJ"}) {
            const std::string name = backup_csv_name(file) + (picture.empty() ? "" : " " + picture);
            const std::string written = export_of(file, picture);
            ASSERT_EQ(written.size(), backup_export_golden::text(name).size()) << name;
            ASSERT_TRUE(written == backup_export_golden::text(name)) << name;
            ASSERT_TRUE(written == expected_export(file, picture)) << name;
            compared += 1;
        }
    EXPECT_EQ(compared, 2 * backup_file_count);
}

TEST_F(BackupExportBytes, EveryFilesExportIsTheTextOfItsRecords)
{
    std::mt19937 rng(52);
    for (int file = 1; file <= backup_file_count; ++file) {
        for (int i = 1; i <= 5; ++i)
            put(file, i);
        put(file, 6, hostile(file, 6));
        put(file, 7, hostile(file, 7));
        for (int i = 8; i <= 40; ++i)
            put_damaged(file, i, rng);
    }
    int compared = 0;
    for (int file = 1; file <= backup_file_count; ++file)
        for (const std::string picture : {"", "TT.MM.JJJJ"}) {
            const std::string expected = expected_export(file, picture);
            const std::vector<std::string> last = variables(file);
            const std::string written = export_of(file, picture);
            ASSERT_EQ(written.size(), expected.size()) << dd_file(file)->name << " " << picture;
            ASSERT_TRUE(written == expected) << dd_file(file)->name << " " << picture;
            EXPECT_EQ(variables(file), last) << dd_file(file)->name << ": the variables show the last record";
            compared += 1;
        }
    EXPECT_EQ(compared, 2 * backup_file_count);
}

} // namespace
