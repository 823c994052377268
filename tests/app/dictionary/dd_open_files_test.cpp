// The 31 data files on disk: created by the engine from the dictionary's
// descriptions, reopened against them, and a record stored and read back by
// its keys.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_buffers.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "dd_test_support.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace qz4;
using dd_test::set_var;
using dd_test::var;

namespace {

// Only A to Z change and every other byte stays as it is, so "ABR" gives "abr", the stem of
// abr.dbf on disk.
std::string lower_name(const char* name)
{
    std::string s = name;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The status pair is global and the next open overwrites it, so it is checked inside the loop.
// EXPECT lets the remaining files open after one has failed.
void open_all()
{
    for (int n = 1; n <= dd_file_count; ++n) {
        dd_open_file(n);
        EXPECT_EQ(wolm::status_pair.code, 0) << dd_file(n)->name << " "
                                             << wolm::status_pair.sub_code;
    }
}

// Closes through each file's entry in the operation table, then marks it closed here, so that the
// second open_all starts from closed entries.
void close_all()
{
    for (int n = 1; n <= dd_file_count; ++n) {
        wolm::db_file_ops.close[n](n);
        wolm::db_file[n].open_state = 0;
    }
}

// Every key of the current ABR record joined by "|", as WRITE sends it.
std::string key_list(int n)
{
    std::string list;
    char key[128];
    // The loop ends at the first key number dd_build_key refuses with a nonzero result. The
    // separator goes before every key but the first, so three keys give k1|k2|k3.
    for (int k = 0; dd_build_key(n, k, key) == 0; ++k)
        list += (k > 0 ? "|" : "") + std::string(key);
    return list;
}

} // namespace

TEST(DdOpenFiles, CreateReopenAndReadByKey)
{
    test_support::TempDir dir;
    wolm::str_pool_init();
    wolm::db_init_file_tables();
    dd_define_files();
    for (int n = 1; n <= dd_file_count; ++n) {
        // The directories must be in place before open_all, because the checks below look for the
        // files in this temporary folder.
        wolm::db_file[n].directory = dir.path() + "/";
        wolm::db_file[n].directory_set = true;
    }
    open_all();
    EXPECT_TRUE(exists(dir.file("abr.dbf")));
    EXPECT_TRUE(exists(dir.file("abr.i1")));
    EXPECT_TRUE(exists(dir.file("preisz")));
    EXPECT_EQ(wolm::db_file[dd_abrbf].shared, 1);
    // Each dBASE file's header, as the engine wrote it, gives the layout's
    // record length and one field descriptor per field.
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row& file = *dd_file(n);
        if (file.storage != 'D')
            continue;
        const std::string head = test_support::read_file_bytes(dir.file(lower_name(file.name) + ".dbf")).substr(0, 32);
        ASSERT_EQ(head.size(), 32u) << file.name;
        // Plain char may be signed, and a byte from 0x80 up would then spoil the numbers put
        // together below.
        const auto byte = [&](int i) { return static_cast<unsigned char>(head[static_cast<size_t>(i)]); };
        EXPECT_EQ(byte(10) | byte(11) << 8, file.record_length) << file.name;
        const int header_length = byte(8) | byte(9) << 8;
        // The header is 32 fixed bytes, 32 per field and one end byte: for the 53 fields of ABR,
        // 53 * 32 + 33 = 1729, and (1729 - 33) / 32 = 53.
        EXPECT_EQ((header_length - 33) / 32, file.field_count) << file.name;
    }

    set_var(dd_abr, abr::bel_kj, "2024");
    set_var(dd_abr, abr::bel_nr, "0000000017");
    // The variable holds digits without a point; with the field's two decimals this is -12.50.
    set_var(dd_abr, abr::re_netto, "-00001250");
    set_var(dd_abr, abr::b_name_s, "M\x81ller" + std::string(19, ' '));
    dd_pack_record(0, dd_abr);
    std::string keys = key_list(dd_abr);
    wolm::__db_op_insert(dd_abr, record_buffer, keys.data());
    ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;

    // Reopening checks every dBASE header against the field table.
    close_all();
    open_all();

    // Only the two fields of the first key are set, so the key is built from them alone.
    app_init_record(dd_abr);
    set_var(dd_abr, abr::bel_kj, "2024");
    set_var(dd_abr, abr::bel_nr, "0000000017");
    char key[128], work[128];
    ASSERT_EQ(dd_build_key(dd_abr, 0, key), 0);
    // Cleared again once the key is built, so the values checked below come from the unpacked
    // record and not from variables set earlier.
    app_init_record(dd_abr);
    wolm::__db_op_read(0, dd_abr, record_buffer, 0, key, work);
    ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
    dd_unpack_record(0, dd_abr, record_buffer);
    EXPECT_EQ(var(dd_abr, abr::bel_nr), "0000000017");
    EXPECT_EQ(var(dd_abr, abr::re_netto), "-00001250");
    EXPECT_EQ(var(dd_abr, abr::b_name_s), "M\x81ller" + std::string(19, ' '));
    close_all();
}
