// Data records: the dBASE III header byte for byte, the record count kept in
// the data file of both layouts, deletion marks, a read past the end, and
// the search into a text file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_data_records.h"
#include "db/isam_dbase_header.h"
#include "db/isam_record_count.h"
#include "db/isam_search.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "runtime/date_text.h"
#include "tests/support/db_field.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::set_db_field;

// Runs the data-record routines directly on one file slot, without the command entry or an index.
// make fills the slot by hand and points isam_work.file at it, so it has to run before any record,
// count or search call. Records appended with add are then checked through the raw bytes on disk,
// the count read back, or the text file a search leaves. In the dBASE layout records start at
// number 1 behind a header; in the own layout record 1 holds the highest record number and data
// starts at number 2.
constexpr int f_no = 13;

class data_records : public ::testing::Test {
protected:
    // A data file of the layout with record length r, highest record n.
    void make(bool dbase, int r)
    {
        isam_reset_file(f_no);
        isam_file_t& f = isam_files[f_no];
        std::strcpy(f.name, "x");
        std::strcpy(f.base_name, "ADRESSEN");
        f.dbase = dbase;
        f.record_length = r;
        f.writable = 1;
        f.data_handle = plat::file_open(dir.file("d"), plat::open_read | plat::open_write | plat::open_create);
        isam_work.file = f_no;
        // The own layout has no header, so its count record must exist before the first add: the
        // digit 1 and blanks at offset 0. With highest_record at 1, the next record written gets
        // number 2.
        if (!dbase) {
            std::string record1(static_cast<std::size_t>(r), ' ');
            record1[0] = '1';
            plat::file_write_at(f.data_handle, record1.data(), record1.size(), 0);
            f.highest_record = 1;
        }
    }
    // Appends under the next free number: highest_record is raised first and the new value is the
    // record number. The text is padded with blanks, or cut, to exactly record_length.
    void add(const std::string& text)
    {
        isam_file_t& f = isam_files[f_no];
        std::string rec = text;
        rec.resize(static_cast<std::size_t>(f.record_length), ' ');
        ASSERT_EQ(0, isam_write_record(++f.highest_record, rec.c_str()));
    }
    void TearDown() override
    {
        plat::file_close(isam_files[f_no].data_handle);
        isam_reset_file(f_no);
    }
    std::vector<unsigned char> bytes(int64_t offset, int n)
    {
        std::vector<unsigned char> b(static_cast<std::size_t>(n));
        plat::file_read_at(isam_files[f_no].data_handle, b.data(), b.size(), offset);
        return b;
    }
    std::string file_text(const std::string& name)
    {
        return test_support::read_file_bytes(name);
    }
    // Runs the search; returns the hits.
    int search(const char* text, const char* columns, int mode, int max_hits, int all_terms = 0,
               char separator = 0, int case_sensitive = 0)
    {
        int hits = max_hits;
        EXPECT_EQ(0, __isam_search_to_file(dir.file("out.txt").c_str(), text, columns, mode, &hits,
                                           case_sensitive, 0, separator, all_terms));
        return hits;
    }

    test_support::TempDir dir;
};

// The record length 317 is the deletion byte plus 300, 8 and 8. The header is one 32-byte block,
// three 32-byte descriptors and a closing byte, 129 in all.
TEST_F(data_records, dbase_header_and_descriptors_byte_for_byte)
{
    db_field_table.count = 3;
    set_db_field(0, "NAME", 'C', 300, 0);
    set_db_field(1, "RE_NETTO", 'N', 8, 2);
    set_db_field(2, "GEB_DAT", 'D', 8, 0);
    make(true, 317);
    const local_now fixed{2024, 2, 29, 12, 0, 0};
    dat_set_now(&fixed);  // the header's date comes from the runtime's clock
    ASSERT_EQ(1, __isam_write_dbase_header(isam_files[f_no].data_handle));
    dat_set_now(nullptr);
    EXPECT_EQ(129, isam_files[f_no].data_offset) << "32 * (3 + 1) + 1";
    EXPECT_EQ(129, plat::file_size(isam_files[f_no].data_handle)) << "no end-of-file byte";
    std::vector<unsigned char> h = bytes(0, 129);
    EXPECT_EQ(3, h[0]);
    EXPECT_EQ(124, h[1]) << "years since 1900, as dBASE readers expect";
    EXPECT_EQ(2, h[2]);
    EXPECT_EQ(29, h[3]);
    // Low byte first: four bytes of record count 0, the header length 129, then the record length
    // 0x013D, which is 1 * 256 + 61 = 317.
    EXPECT_EQ(std::vector<unsigned char>({0, 0, 0, 0, 129, 0, 0x3D, 1}), std::vector<unsigned char>(h.begin() + 4, h.begin() + 12));
    EXPECT_EQ(std::vector<unsigned char>(20, 0), std::vector<unsigned char>(h.begin() + 12, h.begin() + 32));
    std::vector<unsigned char> name(32, 0);
    std::memcpy(name.data(), "NAME", 4);
    name[11] = 'C';
    // A character field wider than 255 spreads its length over bytes 16 and 17: 300 = 1 * 256 +
    // 44. For the numeric field below, byte 17 holds the decimals instead.
    name[16] = 44;  // 300 as u16
    name[17] = 1;
    EXPECT_EQ(name, std::vector<unsigned char>(h.begin() + 32, h.begin() + 64));
    EXPECT_EQ('N', h[64 + 11]);
    EXPECT_EQ(8, h[64 + 16]);
    EXPECT_EQ(2, h[64 + 17]);
    EXPECT_EQ('D', h[96 + 11]);
    EXPECT_EQ(8, h[96 + 16]);
    EXPECT_EQ(0, h[96 + 17]);
    EXPECT_EQ(0x0D, h[128]);
    EXPECT_EQ(0, isam_check_dbase_fields(isam_files[f_no].data_handle));
    // Only the table in memory changes here, from N 8.2 to C 8, while the header on disk keeps the
    // old descriptor. The check must notice the difference and leave 1071/918 in isam_work.
    set_db_field(1, "RE_NETTO", 'C', 8, 0);
    EXPECT_EQ(-1, isam_check_dbase_fields(isam_files[f_no].data_handle));
    EXPECT_EQ(1071, isam_work.code);
    EXPECT_EQ(918, isam_work.sub_code);
}

TEST_F(data_records, ten_fields_give_a_header_of_353_bytes)
{
    db_field_table.count = 10;
    for (int i = 0; i < 10; ++i)
        set_db_field(i, "F", 'C', 1, 0);
    make(true, 11);
    ASSERT_EQ(1, __isam_write_dbase_header(isam_files[f_no].data_handle));
    EXPECT_EQ(353, isam_files[f_no].data_offset);
    // add counts up before it writes, so 0 makes the next record number 1, which lies directly
    // behind the header at offset 353 = 32 * (10 + 1) + 1.
    isam_files[f_no].highest_record = 0;
    add(" A");
    EXPECT_EQ(' ', bytes(353, 1)[0]) << "record 1 starts at the header length";
}

// With false a lower count is ignored: 5 after 7 still reads 7. With true the value is stored as
// given, so the count can fall to 5.
TEST_F(data_records, record_count_rises_only_and_close_sets_it)
{
    db_field_table.count = 1;
    set_db_field(0, "A", 'C', 4, 0);
    make(true, 5);
    ASSERT_EQ(1, __isam_write_dbase_header(isam_files[f_no].data_handle));
    ASSERT_EQ(0, isam_store_data_count(7, false));
    ASSERT_EQ(0, isam_store_data_count(5, false));
    uint32_t n = 0;
    ASSERT_EQ(0, isam_read_data_count(&n));
    EXPECT_EQ(7u, n);
    ASSERT_EQ(0, isam_store_data_count(5, true));
    ASSERT_EQ(0, isam_read_data_count(&n));
    EXPECT_EQ(5u, n);
}

TEST_F(data_records, own_layout_keeps_the_highest_number_in_record_1)
{
    make(false, 20);
    uint32_t n = 0;
    ASSERT_EQ(0, isam_read_data_count(&n));
    EXPECT_EQ(1u, n) << "a new file: \"1\" and blanks";
    ASSERT_EQ(0, isam_store_data_count(1234, false));
    // The digits end with a zero byte and the blanks after it stay as they were, so only the first
    // five bytes of record 1 change for 1234.
    std::vector<unsigned char> want = {'1', '2', '3', '4', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(want, bytes(0, 12));
    ASSERT_EQ(0, isam_read_data_count(&n));
    EXPECT_EQ(1234u, n);
}

TEST_F(data_records, deleting_marks_or_zeroes_and_reading_past_the_end_fails)
{
    make(false, 6);
    add("ABCDEF");
    ASSERT_EQ(0, isam_mark_record_deleted(2));
    // Record 2 starts at (2 - 1) * 6 = 6. This layout has no deletion byte, so the whole record is
    // zeroed, whereas the dBASE record further down only gets '*' in its first byte.
    EXPECT_EQ(std::vector<unsigned char>(6, 0), bytes(6, 6));
    char buf[8];
    // Two records of 6 bytes end at offset 12, just where record 3 would begin, so there is
    // nothing to read.
    EXPECT_EQ(-1, isam_read_record_at(3, buf));
    EXPECT_EQ(2000 + EIO, isam_work.code) << "the index points past the data: no blank record as success";
    // The next make overwrites data_handle and TearDown closes just the handle stored last, so
    // this one is closed here.
    plat::file_close(isam_files[f_no].data_handle);
    db_field_table.count = 1;
    set_db_field(0, "A", 'C', 5, 0);
    make(true, 6);
    ASSERT_EQ(1, __isam_write_dbase_header(isam_files[f_no].data_handle));
    add(" HALLO");
    ASSERT_EQ(0, isam_mark_record_deleted(1));
    ASSERT_EQ(0, isam_read_record_at(1, buf));
    EXPECT_STREQ("*HALLO", buf);
}

TEST_F(data_records, search_writes_matching_records_as_lines)
{
    db_field_table.count = 1;
    set_db_field(0, "T", 'C', 9, 0);
    make(true, 10);
    ASSERT_EQ(1, __isam_write_dbase_header(isam_files[f_no].data_handle));
    isam_files[f_no].highest_record = 0;
    add(" Meier Bad");
    add(" Huber Ulm");
    add(" MEIER Ulm");
    add(" Schulz");
    add(" Meier Ulm");
    ASSERT_EQ(0, isam_mark_record_deleted(5));
    EXPECT_EQ(2, search("meier", "0;0", 1, 0)) << "the deleted record is not a hit";
    EXPECT_EQ(" Meier Bad\n MEIER Ulm\n", file_text(dir.file("out.txt")));
    EXPECT_EQ(1, search("meier", "", 1, 1)) << "the maximum stops the search";
    EXPECT_EQ(2, search("meier", "", 0, 0)) << "mode bit 0 clear: records without the text";
    EXPECT_EQ(" Huber Ulm\n Schulz   \n", file_text(dir.file("out.txt")));
    // Byte 0 is the deletion byte, so in " Meier Bad" bytes 3 to 5 are "ier". The whole word does
    // not fit into that range, but "ier" does, in records 1 and 3.
    EXPECT_EQ(0, search("meier", "3;5", 1, 0)) << "columns 3 to 5 are record bytes 3 to 5";
    EXPECT_EQ(2, search("ier", "3;5", 1, 0));
    // Record 3 alone has both words. With any term, records 1, 2 and 3 count; record 5 has both
    // words too but is deleted.
    EXPECT_EQ(1, search("meier;ulm", "", 1, 0, 1, ';')) << "all terms";
    EXPECT_EQ(3, search("meier;ulm", "", 1, 0, 0, ';')) << "any term";
    EXPECT_EQ(1, search("MEIER", "", 3, 0, 0, 0, 1)) << "case-sensitive, no line feed";
    EXPECT_EQ(" MEIER Ulm", file_text(dir.file("out.txt")));
}

TEST_F(data_records, search_of_own_layout_skips_record_1_and_zeroed_records)
{
    make(false, 6);
    add("abc");
    add("abd");
    ASSERT_EQ(0, isam_mark_record_deleted(3));
    // Without a deletion byte, column 1 is the first byte of the record, so columns 1 to 2 of
    // "abc" are "ab".
    EXPECT_EQ(1, search("ab", "1;2", 1, 0));
    EXPECT_EQ("abc   \n", file_text(dir.file("out.txt")));
    make(false, 6);
    EXPECT_EQ(0, search("", "", 1, 0)) << "no data records";
}

} // namespace
