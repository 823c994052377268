// Registering and opening the data files, and INIT RECORD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/field_table.h"
#include "db/isam_command.h"
#include "dd_test_support.h"
#include "runtime/record_text.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"

using namespace qz4;
using dd_test::set_var;
using dd_test::var;

namespace {

// One call as record_open received it. The texts are copied into strings, so the later checks
// don't depend on the caller's pointers.
struct open_call {
    int create_allowed, file, dbase_flag, key_count, page_size;
    std::string key_description, key_flags;
    int access;
    int table_file;  // the field table's file at the time of the call
};
// Shared by the tests of this fixture, so SetUp empties it before each one.
std::vector<open_call> open_calls;

// Takes the place of the engine's open in the operation table: it notes the arguments, touches no
// disk and reports success through both the status pair and the result.
int record_open(int create_allowed, int file, int dbase_flag, int key_count, int page_size,
                const char* key_description, const char* key_flags, int access)
{
    open_calls.push_back({create_allowed, file, dbase_flag, key_count, page_size,
                          key_description, key_flags, access, wolm::db_field_table.file});
    wolm::status_set(0, 0);
    return 1;
}

class DdRegister : public ::testing::Test {
protected:
    // Runs before each test, so the open entries one test replaces are registered anew for the
    // next. The tables are initialised before dd_define_files fills them, and a failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::db_init_file_tables();
        open_calls.clear();
        ASSERT_EQ(dd_define_files(), 1);
    }
};

} // namespace

TEST_F(DdRegister, FilesAreRegisteredWithNamesTypesAndOperations)
{
    EXPECT_EQ(wolm::db_file_ops.engine, &wolm::__isam_entry);
    for (int n = 1; n <= dd_file_count; ++n) {
        SCOPED_TRACE(n);
        EXPECT_STREQ(wolm::db_file[n].name, dd_file(n)->name);
        EXPECT_EQ(wolm::db_file[n].type, n == dd_preisz ? 'E' : 'D');
        // Every file is shared, ABRBF included: the data folder is shared
        // between programs.
        EXPECT_EQ(wolm::db_file[n].shared_request, 1);
        EXPECT_EQ(wolm::db_file_ops.open[n], &wolm::__db_op_open);
        EXPECT_EQ(wolm::db_file_ops.read_block[n], &wolm::__db_op_read_block);
        EXPECT_EQ(wolm::db_file_ops.count[n], &wolm::__db_op_count);
        ASSERT_NE(dd_record_vars(n), nullptr);
        // Variables are indexed from 1, so the entry at the field count is the last field's.
        EXPECT_NE(dd_record_vars(n)[dd_field_count(n)], nullptr);
    }
    // Names are padded with blanks to eight characters: BEMPF gets three, PVTARBER none.
    EXPECT_STREQ(wolm::db_file[3].name_padded, "BEMPF   ");
    EXPECT_STREQ(wolm::db_file[27].name_padded, "PVTARBER");
    EXPECT_EQ(wolm::db_file_ops.open[32], nullptr);
    EXPECT_EQ(wolm::db_file[32].type, 0);
    EXPECT_EQ(dd_record_vars(0), nullptr);
    EXPECT_EQ(dd_record_vars(32), nullptr);
}

TEST_F(DdRegister, OpenHandsTheEngineTheFilesDescription)
{
    // Must come after SetUp, whose registration puts the engine's own open in these entries.
    for (int n = 1; n <= dd_file_count; ++n)
        wolm::db_file_ops.open[n] = &record_open;
    for (int n = 1; n <= dd_file_count; ++n)
        EXPECT_EQ(dd_open_file(n), 1);
    // Fatal on purpose: the loop below indexes the calls by n - 1 and would run past the end if
    // one were missing.
    ASSERT_EQ(open_calls.size(), 31u);
    for (int n = 1; n <= dd_file_count; ++n) {
        const open_call& c = open_calls[static_cast<size_t>(n - 1)];
        SCOPED_TRACE(dd_file(n)->name);
        EXPECT_EQ(c.file, n);
        EXPECT_EQ(c.create_allowed, 1);
        EXPECT_EQ(c.dbase_flag, n == dd_preisz ? 0 : 1);
        EXPECT_EQ(c.key_count, dd_file(n)->key_count);
        EXPECT_EQ(c.page_size, 1024);
        EXPECT_EQ(c.access, 1);
        EXPECT_EQ(c.key_description, dd_compiled(n).key_desc);
        EXPECT_EQ(c.key_flags, dd_file(n)->key_flags);
        if (n != dd_preisz) {
            // Holds only if dd_open_file loads the field table before it calls open. PREISZ is
            // left out because it has no dBASE fields and leaves the table with the previous file.
            EXPECT_EQ(c.table_file, n);  // the dBASE fields to write or check
        }
        EXPECT_EQ(wolm::db_file[n].record_length, dd_file(n)->record_length);
        EXPECT_STREQ(wolm::db_file[n].key_kinds, dd_file(n)->key_kinds);
        EXPECT_STREQ(wolm::db_file[n].key_layout, dd_compiled(n).key_layout);
    }
    // Each key reads as total length, then position}width per segment: the third is 17 long, 8
    // bytes at 69 and 9 at 2. The literal is split after \x7F because a following digit would be
    // read as part of the hex escape.
    EXPECT_EQ(open_calls[0].key_description, "121|9\x7F" "2}9|50\x7F" "11}50|17\x7F" "69}8\x7F" "2}9");
    // File 4 has six keys: the first is flagged X, the next five N, and the 15 unused places X
    // again.
    EXPECT_EQ(open_calls[3].key_flags, "XNNNNNXXXXXXXXXXXXXXX");

    EXPECT_EQ(dd_open_file(32), -1);
    EXPECT_EQ(wolm::status_pair.code, 1031);
    EXPECT_EQ(wolm::status_pair.sub_code, 919);
}

TEST_F(DdRegister, RecordTextServiceUsesTheDictionary)
{
    set_var(dd_scan, scan::lfd, "000000123");
    set_var(dd_scan, scan::ber_s, "ehe");
    const wolm::str_obj* text = wolm::__db_record_text(dd_scan);
    ASSERT_EQ(text->len, 120);
    // The record text shows leading zeros as blanks; setting the variables from it below brings
    // the zeros back.
    EXPECT_EQ(std::string(text->data, 9), "      123");
    EXPECT_EQ(std::string(text->data + 85, 3), "ehe");

    // Empties the variables first, so the values checked afterwards must come from the text.
    app_init_record(dd_scan);
    wolm::__db_set_record_text(dd_scan, text, wolm::temp_pool.pool_index);
    EXPECT_EQ(var(dd_scan, scan::lfd), "000000123");
    EXPECT_EQ(var(dd_scan, scan::ber_s), "ehe");
}
