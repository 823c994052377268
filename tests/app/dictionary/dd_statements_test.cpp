// The 31 data files through the database statements: the set created in an
// empty folder, one record per file written with WRITE and read back with
// READ by every key, the set closed and reopened against the dictionary,
// and the dBASE files read by an independent reader (python3-dbfread) with
// the dictionary's fields and the values written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_layouts.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "dd_test_support.h"
#include "mask/mask_state.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"

using namespace qz4;
using dd_test::set_var;
using dd_test::var;

namespace {

// One field of the record written to a file: the variable's text when
// written, its text after a READ, and the value dbfread shows for it.
struct field_value {
    std::string written;
    std::string read;
    std::string dbf;
};

std::string zero_filled(long value, int digits)
{
    std::string s = std::to_string(value);
    return std::string(static_cast<size_t>(digits) - s.size(), '0') + s;
}

std::string text_value(int n, int i, int width)
{
    // Umlauts and ß, so the code page 850 bytes are checked on both sides.
    std::string s = (i % 2 == 1 ? "M\x81ller-" : "\x8E" "rger\xE1-") + std::to_string(n) + "-"
                    + std::to_string(i);
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

field_value number_value(int n, int i, const dd_field_row& f, char storage)
{
    const int decimals = f.decimals > 0 ? f.decimals : 0;
    // The variable's digits: one place fewer when the record holds a point.
    const int digits = storage == 'D' && decimals > 0 ? f.width - 1 : f.width;
    const bool negative = storage == 'D' && i % 2 == 1 && digits >= 2;
    const int room = negative ? digits - 1 : digits;
    long limit = 1;
    for (int d = 0; d < room && d < 6; ++d)
        limit *= 10;
    long units = (n * 37L + i * 11L + 5) % limit;
    if (units == 0)
        units = 1;  // "-0" is no value a reader shows
    field_value v;
    v.written = (negative ? "-" : "") + zero_filled(units, room);
    v.read = v.written;
    long scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    v.dbf = (negative ? "-" : "") + std::to_string(units / scale);
    if (decimals > 0)
        v.dbf += "." + zero_filled(units % scale, decimals);
    return v;
}

field_value record_field(int n, int i)
{
    const dd_file_row& file = *dd_file(n);
    const dd_field_row& f = file.fields[i - 1];
    field_value v;
    if (f.type == 'A') {
        v.written = text_value(n, i, f.width);
        v.read = v.written;
        v.dbf = v.written.substr(0, v.written.find_last_not_of(' ') + 1);
    } else if (f.type == 'N') {
        v = number_value(n, i, f, file.storage);
    } else if (file.storage == 'D' && i % 3 == 0) {
        // No date: stored as blanks, read back as blanks, none for dbfread.
        v.written = "00000000";
        v.read = "        ";
    } else {
        v.written = "2024" + zero_filled(1 + n % 12, 2) + zero_filled(1 + i % 28, 2);
        v.read = v.written;
        v.dbf = v.written;
    }
    return v;
}

std::vector<field_value> record_of(int n)
{
    std::vector<field_value> fields;
    for (int i = 1; i <= dd_field_count(n); ++i)
        fields.push_back(record_field(n, i));
    return fields;
}

bool status_ok()
{
    return wolm::status_pair.code == 0 && wolm::status_pair.sub_code == 0;
}

std::string status_text()
{
    return std::to_string(wolm::status_pair.code) + "/" + std::to_string(wolm::status_pair.sub_code);
}

// Registers the files in the folder and opens (creates) all of them.
void open_set(const std::string& folder)
{
    for (int n = 1; n <= dd_file_count; ++n) {
        wolm::db_file[n].directory = folder + "/";
        wolm::db_file[n].directory_set = true;
        dd_open_file(n);
        EXPECT_TRUE(status_ok()) << dd_file(n)->name << " " << status_text();
    }
}

void close_set()
{
    for (int n = 1; n <= dd_file_count; ++n) {
        wolm::db_file_ops.close[n](n);
        wolm::db_file[n].open_state = 0;
    }
}

// A fresh program state with the dictionary registered, the 31 files
// created in the folder and one record written to each.
void create_and_write(const std::string& folder)
{
    wolm::str_pool_init();
    wolm::db_init_file_tables();
    ASSERT_EQ(dd_define_files(), 1);
    open_set(folder);
    for (int n = 1; n <= dd_file_count; ++n) {
        const std::vector<field_value> record = record_of(n);
        app_init_record(n);
        for (int i = 1; i <= dd_field_count(n); ++i)
            set_var(n, i, record[static_cast<size_t>(i) - 1].written);
        wolm::__db_write(1, n);
        EXPECT_TRUE(status_ok()) << dd_file(n)->name << " " << status_text();
    }
}

// Lists each file's record count, fields and the values of its records, as
// dbfread reads them; text in code page 850, numbers with their field's
// decimals, dates as yyyymmdd, no value as nothing.
const char* const dbfread_lister = R"(
import sys, dbfread
folder, out = sys.argv[1], sys.argv[2]
with open(out, 'wb') as f:
    for name in sys.argv[3:]:
        t = dbfread.DBF(folder + '/' + name + '.dbf', encoding='cp850',
                        char_decode_errors='strict', load=True)
        f.write(('FILE %s %d\n' % (name, len(t.records))).encode())
        for fl in t.fields:
            f.write(('FIELD %s %s %d %d\n' % (fl.name, fl.type, fl.length,
                                               fl.decimal_count)).encode())
        for r in t.records:
            for fl in t.fields:
                v = r[fl.name]
                if v is None:
                    s = ''
                elif fl.type == 'N':
                    s = '%.*f' % (fl.decimal_count, v)
                elif fl.type == 'D':
                    s = v.strftime('%Y%m%d')
                else:
                    s = v
                f.write(('VALUE %s %s\n' % (fl.name, s)).encode('cp850'))
)";

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The dBASE name of a field: "." as "_", no "$".
std::string dbase_name(const char* var)
{
    std::string name;
    for (const char* p = var; *p != 0; ++p)
        if (*p != '$')
            name += *p == '.' ? '_' : *p;
    return name;
}

// What the lister must show for file n after create_and_write.
std::string expected_listing(int n)
{
    const dd_file_row& file = *dd_file(n);
    std::string s = "FILE " + lower(file.name) + " 1\n";
    for (int i = 0; i < file.field_count; ++i) {
        const dd_field_row& f = file.fields[i];
        const char type = f.type == 'A' ? 'C' : f.type;
        s += "FIELD " + dbase_name(f.var) + " " + type + " " + std::to_string(f.width) + " "
             + std::to_string(f.type == 'N' ? f.decimals : 0) + "\n";
    }
    const std::vector<field_value> record = record_of(n);
    for (int i = 0; i < file.field_count; ++i)
        s += "VALUE " + dbase_name(file.fields[i].var) + " " + record[static_cast<size_t>(i)].dbf
             + "\n";
    return s;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Clears the variables, sets those of key k from the record and READs by
// key k.
void read_by_key(int n, int k, const std::vector<field_value>& record)
{
    app_init_record(n);
    const dd_compiled_key& key = dd_compiled(n).keys[k];
    for (int s = 0; s < key.segment_count; ++s) {
        const int i = key.segments[s].field;
        set_var(n, i, record[static_cast<size_t>(i) - 1].written);
    }
    wolm::__db_read(1, n, k);
}

// The first text field of file n that is part of no key; 0 when none is.
int unkeyed_text_field(int n)
{
    const dd_file_row& file = *dd_file(n);
    for (int i = 1; i <= file.field_count; ++i) {
        bool keyed = file.fields[i - 1].type != 'A';
        for (int k = 0; k < file.key_count && !keyed; ++k)
            for (int s = 0; s < dd_compiled(n).keys[k].segment_count; ++s)
                keyed = keyed || dd_compiled(n).keys[k].segments[s].field == i;
        if (!keyed)
            return i;
    }
    return 0;
}

} // namespace

TEST(DdStatements, WriteReopenAndReadByEveryKey)
{
    test_support::TempDir dir;
    create_and_write(dir.path());
    // Reopening checks every dBASE header and definition file against the
    // dictionary.
    close_set();
    open_set(dir.path());

    for (int n = 1; n <= dd_file_count; ++n) {
        const std::vector<field_value> record = record_of(n);
        const dd_file_row& file = *dd_file(n);
        for (int k = 0; k < file.key_count; ++k) {
            SCOPED_TRACE(std::string(file.name) + " key " + std::to_string(k));
            wolm::redisplay_after_routine = 0;
            read_by_key(n, k, record);
            ASSERT_TRUE(status_ok()) << status_text();
            EXPECT_EQ(wolm::redisplay_after_routine, 1);
            for (int i = 1; i <= file.field_count; ++i)
                EXPECT_EQ(var(n, i), record[static_cast<size_t>(i) - 1].read)
                    << dd_field_desc(n, i);
        }
        // A key the file does not have is refused.
        app_init_record(n);
        wolm::__db_read(1, n, file.key_count);
        EXPECT_EQ(status_text(), "1041/921") << file.name;

        // WRITE of the record read replaces it, through the re-read of the
        // stored record and the check that nobody changed it meanwhile.
        const int changed = unkeyed_text_field(n);
        if (changed == 0)
            continue;
        SCOPED_TRACE(dd_field_desc(n, changed));
        read_by_key(n, 0, record);
        const std::string new_text(static_cast<size_t>(file.fields[changed - 1].width), 'Z');
        set_var(n, changed, new_text);
        wolm::__db_write(1, n);
        EXPECT_TRUE(status_ok()) << status_text();
        read_by_key(n, 0, record);
        EXPECT_TRUE(status_ok()) << status_text();
        EXPECT_EQ(var(n, changed), new_text);
    }
    close_set();
}

TEST(DdStatements, DbaseFilesReadByDbfread)
{
    test_support::TempDir dir;
    create_and_write(dir.path());
    close_set();

    std::vector<std::string> args = {dir.path(), dir.file("listing")};
    std::string expected;
    for (int n = 1; n <= dd_file_count; ++n) {
        if (dd_file(n)->storage != 'D')
            continue;  // PREISZ is no dBASE file
        args.push_back(lower(dd_file(n)->name));
        expected += expected_listing(n);
    }
    int code = 0;
    test_support::run_python(dbfread_lister, args, &code);
    ASSERT_EQ(code, 0) << "python3-dbfread could not read the files (its messages above)";
    std::ifstream in(dir.file("listing"), std::ios::binary);
    std::stringstream listing;
    listing << in.rdbuf();

    const std::vector<std::string> got = lines_of(listing.str());
    const std::vector<std::string> want = lines_of(expected);
    ASSERT_EQ(got.size(), want.size());
    for (size_t l = 0; l < want.size(); ++l)
        EXPECT_EQ(got[l], want[l]);
}
