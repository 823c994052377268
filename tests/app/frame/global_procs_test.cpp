// The global procedures: the fix-up of imported text (514), the mask number
// (513), the online help (509, web addresses only), the newest backup date
// (508, records of the backup kind only) and the year's filing folder (510).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/global_procs.h"
#include "app/frame/global_procs_backup.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/main/app_main.h"
#include "app/start/startup_routines.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "plat/process.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/support/watchdog.h"

namespace {

using namespace qz4;

// A variable whose data pointer is null reads as an empty string. The length comes from len, so
// nothing here relies on a terminating zero.
std::string text(const wolm::str_obj& v) { return v.data ? std::string(v.data, v.len) : std::string(); }

void assign(wolm::str_obj& v, const std::string& t)
{
    // Constructed before the temporary string is made and destroyed after the assignment has used
    // it, so the two calls run wholly inside the frame.
    const wolm::pool_frame frame;
    wolm::__str_assign(&v, wolm::str_temp_n(t.data(), static_cast<int32_t>(t.size())));
}

// Writes into the live record variables of the file, so a record must be prepared with
// app_init_record before and written with __db_write after. The field's own len is passed as the
// width for the fixed assignment.
void set_field(int file, int i, const std::string& t)
{
    wolm::str_obj* v = dd_record_vars(file)[i];
    const wolm::pool_frame frame;
    wolm::__str_assign_fixed(v, v->len, wolm::str_temp_n(t.data(), static_cast<int32_t>(t.size())));
}

// Returns the field in its full width, whatever fills it after the text; a test on a shorter value
// has to compare a prefix.
std::string field(int file, int i)
{
    const wolm::str_obj* v = dd_record_vars(file)[i];
    return std::string(v->data, v->len);
}

// Filled by the sink that SetUp installs, which drops the message kind and keeps the text. An
// empty list therefore means that no procedure reported anything.
std::vector<std::string> messages;

// A program state with the variables made and the routines registered,
// working in a fresh current directory.
class GlobalProcs : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Taken when the fixture is constructed, before SetUp changes the directory, so TearDown has
    // the right place to go back to.
    std::filesystem::path old_cwd = std::filesystem::current_path();

    void SetUp() override
    {
        test_support::arm_watchdog();  // a question nobody answers must fail the test, not hang it
        // The tests put their qz4.ini into this folder and look there for what procedure 508
        // writes, so each test starts without settings.
        std::filesystem::current_path(dir.path());
        wolm::str_pool_init();
        wolm::db_init_file_tables();
        dd_define_files();  // the tables were cleared: register the files again
        app_init_variables();
        startup_register_routines();
        messages.clear();
        wolm::msg_set_sink([](int, const char* t) { messages.emplace_back(t); });
    }
    void TearDown() override
    {
        // File numbers start at 1. An open file is closed through its own entry in the table of
        // operations and then marked closed by hand.
        for (int n = 1; n <= dd_file_count; ++n)
            if (wolm::db_file[n].open_state == 1) {
                wolm::db_file_ops.close[n](n);
                wolm::db_file[n].open_state = 0;
            }
        wolm::msg_set_sink(nullptr);
        wolm::dat_set_now(nullptr);
        // The directory is left here because dir is a member and goes only after TearDown; the
        // process must not stand in a folder that is being removed.
        std::filesystem::current_path(old_cwd);
        test_support::disarm_watchdog();
    }

    // Points the file at the test's folder before opening it. The directory needs its closing
    // slash, and directory_set has to go with it.
    void open_file(int n)
    {
        wolm::db_file[n].directory = dir.path() + "/";
        wolm::db_file[n].directory_set = true;
        dd_open_file(n);
        ASSERT_EQ(wolm::status_pair.code, 0) << dd_file(n)->name;
    }

    // Needs dd_info to be open. The record is initialised first, so no field keeps a value from
    // the record written before; for a backup the key is the date as yyyymmdd.
    void write_info(const std::string& typ, const std::string& utyp, const std::string& key)
    {
        app_init_record(dd_info);
        set_field(dd_info, info::typ_s, typ);
        set_field(dd_info, info::utyp_s, utyp);
        set_field(dd_info, info::key_s, key);
        wolm::__db_write(1, dd_info);
        ASSERT_EQ(wolm::status_pair.code, 0);
    }

    void fix_today(int y, int m, int d)
    {
        wolm::local_now now{};
        now.year = y;
        now.month = m;
        now.day = d;
        now.hour = 12;
        wolm::dat_set_now(&now);
    }
};

TEST_F(GlobalProcs, ImportTextFixUp)
{
    // The first two rows belong together: \xA7 becomes \xF5, while a \xF5 that was there from the
    // start becomes the word, so the word must not replace a freshly converted sign. Literals such
    // as "\xDF" "e" are split because a hex escape would otherwise take in the following e as
    // another digit.
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xA7 12", "\xF5 12"},                          // a Windows "§" stays a "§"
        {std::string(1, '\xF5') + " 3", "Paragraph 3"},  // code 245 becomes the word
        {"Gr_n", "Gr\x81n"},                             // "_" stands for "ü"
        {"M\xFCller \xC4rzte", "M\x81ller \x8E" "rzte"}, // Windows text to code page 850
        {"Stra\xDF" "e", "Stra\xE1" "e"},
        {"a\xF7" "b", "a\x94" "b"},                      // ÷ arrives as code 246: an "ö"
        {"", ""},
    };
    for (const auto& c : cases) {
        assign(work_text, c.in);
        app_dispatch(514);
        EXPECT_EQ(text(work_text), c.out) << c.in;
    }
}

TEST_F(GlobalProcs, MaskNumberOfTheCurrentMask)
{
    // current_mask holds an index, not the number shown to the user: index 12 is M15 and index 55
    // is M100. Procedure 513 delivers the number both as text with its M and as a value.
    const struct {
        int index;
        const char* shown;
        double number;
    } cases[] = {{12, "M15", 15}, {1, "M1", 1}, {55, "M100", 100}};
    for (auto c : cases) {
        current_mask = c.index;
        app_dispatch(513);
        EXPECT_EQ(text(H_MASKE_s), c.shown);
        EXPECT_EQ(mask_number_value, c.number);
    }
}

TEST(WebAddress, OnlyHttpAndHttpsWithoutBlanks)
{
    // The scheme counts in either case but needs both slashes and must stand at the very start. A
    // blank or a line break further on refuses the whole address.
    const struct {
        const char* address;
        int web;
    } cases[] = {
        {"https://example.org/hilfe/belege.html", 1},
        {"HTTP://example.org/", 1},
        {"http:/example.org", 0},
        {"file:///etc/passwd", 0},
        {"/usr/bin/xterm", 0},
        {"-e https://x", 0},
        {"https://example.org/a b", 0},
        {"https://example.org/\nx", 0},
        {"", 0},
    };
    for (auto c : cases)
        EXPECT_EQ(app_is_web_address(c.address), c.web) << c.address;
}

TEST_F(GlobalProcs, OnlineHelpOpensThePageOfTheMask)
{
    const std::string log = dir.file("opened.txt");
    const std::string opener = dir.file("opener.sh");
    {
        std::ofstream s(opener);
        s << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Kept because the opener is set outside the fixture and TearDown does not put it back; the
    // last line of the test does.
    const std::string old_opener = plat::document_opener();
    plat::set_document_opener(opener);
    {
        std::ofstream ini(dir.file("qz4.ini"));
        ini << "[Sonstige Parameter]\r\nOnline-Hilfe-Adresse=https://example.org/hilfe/\r\n";
    }
    auto logged_lines = [&] {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    };
    auto opened_lines = [&](size_t n) {
        std::vector<std::string> lines;
        // The lines are read anew on each try and the last reading is kept. If the wait gives up,
        // the shorter list comes back and the size check in the loop fails.
        test_support::wait_until([&] { return (lines = logged_lines()).size() >= n; });
        return lines;
    };
    // M7 has no page (the first F9: the base alone), M15 has one, then M7
    // again keeps the page of M15. Each opener is waited for, so the log
    // keeps the order of the calls.
    const struct {
        int mask;
        const char* opened;
    } presses[] = {{4, "https://example.org/hilfe/"},
                   {12, "https://example.org/hilfe/belege.html"},
                   {4, "https://example.org/hilfe/belege.html"}};
    size_t n = 0;
    for (auto p : presses) {
        current_mask = p.mask;
        app_dispatch(509);
        EXPECT_EQ(call_result, 0);
        const std::vector<std::string> lines = opened_lines(++n);
        // Must stop the test on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(lines.size(), n);
        EXPECT_EQ(lines.back(), p.opened);
    }

    // A base that is no web address is not handed to the opener.
    {
        std::ofstream ini(dir.file("qz4.ini"));
        ini << "[Sonstige Parameter]\r\nOnline-Hilfe-Adresse=file:///etc/\r\n";
    }
    current_mask = 12;
    app_dispatch(509);
    EXPECT_EQ(call_result, -1);
    // The address is still put together from base and page before it is refused, so help_address
    // shows the refused text while call_result is -1.
    EXPECT_EQ(text(help_address), "file:///etc/belege.html");
    EXPECT_EQ(logged_lines().size(), 3u);
    plat::set_document_opener(old_opener);
}

TEST_F(GlobalProcs, NewestBackupDateCountsOnlyBackupRecords)
{
    struct record {
        const char *typ, *utyp, *key;
    };
    // Kind and sub-kind must both match: ZZZZZ with BHDTS gives 0, and so does SYDTS with AAAAA.
    // The rows also place foreign records before and after the backups in key order, where a
    // search for the last backup could land on a neighbour.
    const struct {
        const char* name;
        std::vector<record> records;
        int newest;
    } cases[] = {
        {"no records", {}, 0},
        {"only other kinds", {{"SYLEA", "AAAAA", "20240101"}, {"ZZZZZ", "BHDTS", "20240202"}}, 0},
        {"a kind sorting after the backups",
         {{"SYDTS", "BHDTS", "20240101"}, {"SYDTS", "BHDTS", "20240315"}, {"ZZZZZ", "XXXXX", "20250101"}},
         20240315},
        {"backups last in the file", {{"AAAAA", "AAAAA", "1"}, {"SYDTS", "BHDTS", "20231231"}}, 20231231},
        {"another sub-kind right after", {{"SYDTS", "BHDTS", "20230505"}, {"SYDTS", "ZZZZZ", "20990101"}}, 20230505},
        {"another sub-kind before only", {{"SYDTS", "AAAAA", "20240101"}}, 0},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file left open by the previous case is closed before the directory changes; each
        // case then opens dd_info in a new folder of its own and sees just its own records.
        for (int n = 1; n <= dd_file_count; ++n)
            if (wolm::db_file[n].open_state == 1) {
                wolm::db_file_ops.close[n](n);
                wolm::db_file[n].open_state = 0;
            }
        const std::string sub = dir.file("set" + std::to_string(round++));
        std::filesystem::create_directory(sub);
        wolm::db_file[dd_info].directory = sub + "/";
        wolm::db_file[dd_info].directory_set = true;
        dd_open_file(dd_info);
        ASSERT_EQ(wolm::status_pair.code, 0);
        for (const record& r : c.records)
            write_info(r.typ, r.utyp, r.key);
        EXPECT_EQ(app_last_backup_date(), c.newest);
    }
}

TEST(BackupDays, FromTheLastBackupToToday)
{
    EXPECT_EQ(app_days_since_backup(20240315, 20240322), 7);
    EXPECT_EQ(app_days_since_backup(20231231, 20240101), 1);
    EXPECT_EQ(app_days_since_backup(0, 20240101), no_backup_days);
    // Month 13 and day 99 make no date, which gives -999999 here. app_backup_age turns such a
    // record into no_backup_days, as a later test shows.
    EXPECT_EQ(app_days_since_backup(20241399, 20240101), -999999);
}

TEST_F(GlobalProcs, ReminderStaysQuietWithinTheIntervalAndSetsItsDefault)
{
    open_file(dd_info);
    write_info("SYDTS", "BHDTS", "20240315");
    fix_today(2024, 3, 22);  // exactly seven days later: not older than the interval
    app_dispatch(508);
    // No qz4.ini exists yet, so the 7 is the default that 508 chose itself; the file read below
    // proves that it was also stored.
    EXPECT_EQ(SICH_TAGE, 7);
    EXPECT_EQ(days_since_backup, 7);
    EXPECT_TRUE(messages.empty());
    std::ifstream ini(dir.file("qz4.ini"));
    std::stringstream all;
    all << ini.rdbuf();
    EXPECT_NE(all.str().find("Sicherung nach Tagen=7"), std::string::npos) << all.str();
}

TEST_F(GlobalProcs, ReminderTakesAZeroIntervalAsSevenAndWritesItBack)
{
    open_file(dd_info);
    write_info("SYDTS", "BHDTS", "20240315");
    // Five days after the backup, so both intervals of the table, 7 and 14, leave the reminder
    // quiet.
    fix_today(2024, 3, 20);
    struct Case {
        const char* stored;
        double days;
        const char* after;
    };
    const Case cases[] = {{"0", 7, "Sicherung nach Tagen=7"}, {"14", 14, "Sicherung nach Tagen=14"}};
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before 508 reads it. Opening it also discards what the round before had left.
        std::ofstream(dir.file("qz4.ini")) << "[Sonstige Parameter]\r\nSicherung nach Tagen=" << c.stored << "\r\n";
        app_dispatch(508);
        EXPECT_EQ(SICH_TAGE, c.days) << c.stored;
        std::ifstream ini(dir.file("qz4.ini"));
        std::stringstream all;
        all << ini.rdbuf();
        // The line end is part of the search, so that "=7" cannot be satisfied by a longer number
        // such as 70.
        EXPECT_NE(all.str().find(std::string(c.after) + "\r\n"), std::string::npos) << all.str();
    }
    EXPECT_TRUE(messages.empty());
}

// Without a backup the reminder asks only when there are records to keep; a
// backup record whose date is no date counts as no backup.
TEST_F(GlobalProcs, BackupAgeWithoutABackupDependsOnTheRecordsToKeep)
{
    for (int n : {dd_info, dd_typ2, dd_bempf})
        open_file(n);
    fix_today(2026, 5, 10);
    // A fresh data folder; the program's own records do not count.
    app_init_record(dd_typ2);
    // The same kind of marker that procedure 510 writes for a prepared year. It must not count as
    // a user's record, so the age stays 0 although no backup exists.
    set_field(dd_typ2, typ2::typ1_s, "SYSKJ");
    set_field(dd_typ2, typ2::typ2_s, "2026");
    wolm::__db_write(1, dd_typ2);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_FALSE(app_user_records_exist());
    EXPECT_EQ(app_backup_age(), 0);
    // A person recorded, never backed up.
    app_init_record(dd_bempf);
    wolm::__db_write(1, dd_bempf);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_TRUE(app_user_records_exist());
    EXPECT_EQ(app_backup_age(), no_backup_days);
    write_info("SYDTS", "BHDTS", "20260503");
    EXPECT_EQ(app_backup_age(), 7);
    // The older record of 20260503 is still there, but the age does not fall back to it: the
    // greatest key decides, and it yields no date.
    write_info("SYDTS", "BHDTS", "20261399");  // the newest, and no date
    EXPECT_EQ(app_backup_age(), no_backup_days);
}

TEST_F(GlobalProcs, YearFolderIsPreparedOncePerYear)
{
    open_file(dd_typ2);
    assign(data_dir, dir.path() + "/");
    assign(user_name, "anna");
    // The trailing blank must not reach the folder name or the marker's key; both are expected as
    // plain 2024.
    assign(year_text, "2024 ");
    fix_today(2024, 2, 29);
    app_dispatch(510);
    EXPECT_TRUE(messages.empty());
    // The stored path ends in a backslash, while the folders themselves are looked up on disk with
    // forward slashes.
    const std::string expected_dir = dir.path() + "/Beih_Ablage\\";
    EXPECT_EQ(text(year_filing_dir), expected_dir);
    for (const char* sub : {"Beih_Ablage", "Beih_Ablage/2024", "Beih_Ablage/2024/ABR", "Beih_Ablage/2024/REC"})
        EXPECT_TRUE(std::filesystem::is_directory(dir.file(sub))) << sub;

    // The marker record of the year.
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYSKJ");
    set_field(dd_typ2, typ2::typ2_s, "2024");
    wolm::__db_read(1, dd_typ2, 0);
    ASSERT_EQ(wolm::status_pair.code, 0);
    EXPECT_EQ(field(dd_typ2, typ2::erf_dat), "20240229");
    EXPECT_EQ(field(dd_typ2, typ2::erf_sb_s).substr(0, 4), "anna");

    // A second start in the same year finds the marker and creates nothing.
    std::filesystem::remove_all(dir.file("Beih_Ablage"));
    // Cleared so that the next check shows 510 setting the path again. With the folders deleted as
    // well, their continued absence shows that the marker record decides, not the state of the
    // disk.
    assign(year_filing_dir, "");
    app_dispatch(510);
    EXPECT_EQ(text(year_filing_dir), expected_dir);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Beih_Ablage")));
}

} // namespace
