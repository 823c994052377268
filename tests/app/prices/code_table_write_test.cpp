// The code-table writers on real data files: insert, replace, keys cut and
// compared without case, stamps by level, parents not required, and a
// failed WRITE reported with the level's message while the caller goes on.
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/global_procs.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/main/app_main.h"
#include "app/prices/code_table.h"
#include "app/start/app_open_files.h"
#include "db/db_file_ops.h"
#include "runtime/date_text.h"
#include "tests/app/startup_fixture.h"

namespace {

using namespace qz4;
using startup_test::StartupFixture;

class CodeTableWrite : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        app_register_frame_routines();
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        app_dispatch(503);
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        set_text(user_name, "Pruefer");
        messages.clear();
    }
    void TearDown() override
    {
        wolm::dat_set_now(nullptr);
        StartupFixture::TearDown();
    }
    static int count(int level) { return wolm::db_file_ops.count[code_table_file(level)](code_table_file(level)); }
};

// The writer routine of each level, its own code's width and what a stamp
// of the caller looks like after the write.
struct level_case {
    int level;
    int routine;
    int width;
    bool stamps;
};
const level_case levels[] = {
    {1, 929, 5, false}, {2, 925, 5, false}, {3, 778, 5, true}, {4, 776, 10, true}, {5, 692, 10, true},
};

std::vector<std::string> parents_of(int level)
{
    const std::vector<std::string> all = {"KAT", "E2", "E3", "LISTE4"};
    return std::vector<std::string>(all.begin(), all.begin() + (level - 1));
}

std::vector<std::string> codes(int level, const std::string& own)
{
    std::vector<std::string> c = parents_of(level);
    c.push_back(own);
    return c;
}

TEST_F(CodeTableWrite, EveryLevelInsertsReplacesAndStampsByItsRule)
{
    for (const level_case& c : levels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const int file = code_table_file(c.level);
        const int erf_dat = c.level + 2, erf_sb = c.level + 3;
        app_init_record(file);
        code_entry_set(c.level, codes(c.level, "AB"), "erster Text");
        code_entry_stamp(c.level, "Aufrufer");
        set_field(file, erf_dat, "20200101");
        app_dispatch(c.routine);
        EXPECT_EQ(count(c.level), 1);
        // Written again: text (and stamp) replaced, no second record.
        code_entry_set(c.level, codes(c.level, "AB"), "zweiter Text");
        set_field(file, erf_sb, "Aufrufer");
        set_field(file, erf_dat, "20200101");
        app_dispatch(c.routine);
        // "ab" addresses the same record and is kept as written.
        code_entry_set(c.level, codes(c.level, "ab"), "dritter Text");
        app_dispatch(c.routine);
        EXPECT_EQ(count(c.level), 1);
        app_init_record(file);
        code_entry_set(c.level, codes(c.level, "AB"), "");
        ASSERT_TRUE(code_entry_read(c.level));
        EXPECT_EQ(field_trimmed(file, c.level), "ab");
        EXPECT_EQ(field_trimmed(file, c.level + 1), "dritter Text");
        EXPECT_EQ(field_text(file, erf_dat), c.stamps ? "20250303" : "20200101");
        EXPECT_EQ(field_trimmed(file, erf_sb), c.stamps ? "Pruefer" : "Aufrufer");

        // A code one longer than the field is cut; one equal in its first
        // characters then replaces it.
        const std::string long_code(static_cast<std::size_t>(c.width), 'X');
        code_entry_set(c.level, codes(c.level, long_code + "1"), "lang 1");
        app_dispatch(c.routine);
        code_entry_set(c.level, codes(c.level, long_code + "2"), "lang 2");
        app_dispatch(c.routine);
        EXPECT_EQ(count(c.level), 2);
        code_entry_set(c.level, codes(c.level, long_code), "");
        ASSERT_TRUE(code_entry_read(c.level));
        EXPECT_EQ(field_trimmed(file, c.level + 1), "lang 2");

        // An empty own code is an entry with a blank code.
        code_entry_set(c.level, codes(c.level, ""), "ohne Code");
        app_dispatch(c.routine);
        EXPECT_EQ(count(c.level), 3);
    }
    // No parent record exists for any level below 1, and none was needed.
    EXPECT_EQ(code_children(2, {"KAT"}).size(), 3u);
    EXPECT_EQ(code_children_count(5, parents_of(5)), 3);
    EXPECT_EQ(code_children_count(5, {"KAT", "E2", "E3", "ANDERE"}), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CodeTableWrite, LevelOneAndTwoKeepAnEmptyStampAfterInitRecord)
{
    for (int level : {1, 2}) {
        const int file = code_table_file(level);
        app_init_record(file);
        code_entry_set(level, codes(level, "NEU"), "Text");
        app_dispatch(level == 1 ? 929 : 925);
        app_init_record(file);
        code_entry_set(level, codes(level, "NEU"), "");
        ASSERT_TRUE(code_entry_read(level));
        EXPECT_EQ(field_trimmed(file, level + 2), "") << level;  // no date
        EXPECT_EQ(field_trimmed(file, level + 3), "") << level;
    }
}

TEST_F(CodeTableWrite, FailedWriteShowsTheLevelsTextAndTheCallerGoesOn)
{
    struct failure_case {
        int level;
        int routine;
        const char* text;
    };
    const failure_case cases[] = {
        {1, 929, "Fehler bei write typ1"},
        {2, 925, "Fehler bei write typ2"},
        {3, 778, "Fehler bei write typ3"},
        {4, 776, "Fehler 1063, 0 bei write <typ4>!"},
        {5, 692, "Fehler 1063, 0 bei write <typ5>!"},
        {1, 823, "Fehler bei write typ1"},
        {2, 558, "Fehler 1063, 0 bei write typ2"},
    };
    for (const failure_case& c : cases) {
        const int file = code_table_file(c.level);
        wolm::db_file[file].access_mode = 0;
        app_init_record(file);
        code_entry_set(c.level, codes(c.level, "RO"), "nur lesen");
        messages.clear();
        nav_request = 0;
        const bool goes_on = app_call(c.routine);
        wolm::db_file[file].access_mode = 1;
        EXPECT_TRUE(goes_on) << c.routine;
        ASSERT_EQ(messages.size(), 1u) << c.routine;
        EXPECT_EQ(messages[0].first, wolm::msg_wait);
        EXPECT_EQ(messages[0].second, c.text);
        EXPECT_EQ(field_trimmed(file, c.level + 1), "nur lesen") << "the caller's values stay";
        EXPECT_EQ(count(c.level), 0);
    }
}

} // namespace
