// F3 and F4 in an entry field page through its data file by the field's key:
// real data and index files in a temporary folder, the database statements
// over the ISAM engine, the field editor in a headless mask dialogue.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/db_statement.h"
#include "db/field_table.h"
#include "db/isam_command.h"
#include "mask/edit_browse.h"
#include "mask/edit_display.h"
#include "mask/edit_field.h"
#include "mask_script.h"
#include "runtime/status_pair.h"
#include "tests/db/db_statement_fixture.h"
#include "tests/support/db_field.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
using mask_test::script;
using test_support::set_db_field;

// Record: deletion byte, ID (4, key 0), NAME (10, key 1).
const char* const key_description = "15|4\x7f" "2}4|10";
const std::string key_flags(21, 'N');

std::string last_shown;

class EditBrowseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stmt_test::test_file = 7;
        stmt_test::install_dictionary({{{"A004;T.ID$", 4, -1}, {"A010;T.NAME$", 10, -1}}, {{1}, {2}}});
        db_init_file_tables();
        db_define_file_ops(7);
        db_file_ops.engine = &__isam_entry;
        db_set_file_name(7, "KUNDE");
        db_file_t& d = db_file[7];
        d.directory_set = true;
        d.directory = dir.path() + "/";
        d.type = 'D';
        d.shared_request = 1;
        d.record_length = 15;
        db_field_table.file = 7;
        db_field_table.count = 2;
        set_db_field(0, "T_ID", 'C', 4);
        set_db_field(1, "T_NAME", 'C', 10);
        __db_op_open(1, 7, 1, 2, 1024, key_description, key_flags.c_str(), 1);
        ASSERT_EQ(status_pair.code, 0);
        for (const char* id : {"A001", "A002", "A003"}) {
            stmt_test::set_text(1, id);
            stmt_test::set_text(2, std::string("Name ") + id);
            __db_write(1, 7);
            ASSERT_EQ(status_pair.code, 0);
        }
        msk_edit_forget_browse();
    }

    void TearDown() override
    {
        if (db_file[7].open_state == 1) {
            __db_op_close(7);
            db_file[7].open_state = 0;
        }
        edit_display.show_field = nullptr;
    }

    // Runs a mask whose one entry field shows T.ID$ of file 7 by key 0, with
    // the keys given and the exit key after them.
    std::vector<std::string> run(const std::string& start, std::initializer_list<int> keys)
    {
        script s;
        mask_hooks.edit_field = &__msk_edit_field;
        abort_key = key_escape;
        last_shown.clear();
        edit_display.show_field = [](int, const char* text, int, int, int) { last_shown = text; };
        std::string desc = mask_test::entry_field(1, 10, 4);
        desc.replace(fd_file, 2, "07");
        s.masks[1] = mask_test::mask_def({{desc, start}}, 900);
        // The field shows the record variable itself.
        s.routines[900] = [] { script::active->built.at(1).vars[1].text = stmt_test::dict_vars[1]; };
        stmt_test::set_text(1, start);
        for (int k : keys)
            key_push_code(k);
        key_push_code(key_escape);
        s.run(dialog_nested);
        std::vector<std::string> texts;
        for (const auto& m : s.messages)
            texts.push_back(m.second);
        return texts;
    }

    test_support::TempDir dir;
};

constexpr int f3 = key_f1 + 2, f4 = key_f1 + 3;
const std::string primary = "Prim\x84r-Key";

TEST_F(EditBrowseTest, ForwardToTheEndShowsFileEndAndStaysOnTheLastRecord)
{
    const auto messages = run("A002", {f3, f3, f3});
    EXPECT_EQ(messages, (std::vector<std::string>{primary, primary, "Datei-Ende"}));
    EXPECT_EQ(stmt_test::var(1), "A003");
    EXPECT_EQ(last_shown, "A003");
    EXPECT_EQ(stmt_test::var(2), "Name A003 ");
}

TEST_F(EditBrowseTest, AFailedStepIsUndoneSoTheNextStepStartsFromTheRecordShown)
{
    // Without the undoing read the file would stand behind its end and F4
    // would find the last record again.
    const auto messages = run("A002", {f3, f3, f3, f4});
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2], "Datei-Ende");
    EXPECT_EQ(stmt_test::var(1), "A002");
    EXPECT_EQ(last_shown, "A002");
}

TEST_F(EditBrowseTest, BackwardsFromTheFirstRecordShowsFileEnd)
{
    const auto messages = run("A001", {f4});
    EXPECT_EQ(messages, (std::vector<std::string>{"Datei-Ende"}));
    EXPECT_EQ(stmt_test::var(1), "A001");
}

TEST_F(EditBrowseTest, BrowsingElsewhereThanAnEntryFieldIsRefused)
{
    script s;
    mask_hooks.edit_field = &__msk_edit_field;
    abort_key = key_escape;
    s.masks[1] = mask_test::mask_def({{mask_test::entry_field(1, 10, 4, 0, 0, 'M'), "A002"}});
    s.keys({f3, key_escape});
    s.run(dialog_nested);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].second, "Bl\x84ttern hier nicht m\x94glich");
}

} // namespace
