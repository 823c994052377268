// Routine 2, after the data files are open: the set-up notice before the
// backup reminder, F9 bound to the online help, and the filing folder of
// the year, prepared once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/events.h"
#include "app/frame/global_procs.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/main/app_main.h"
#include "app/start/app_open_files.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"
#include "tests/app/startup_fixture.h"

using namespace startup_test;

namespace {

// The doubles are plain functions without access to the fixture, so they report through this
// pointer; SetUp points it at the running test's trace and TearDown resets it.
std::vector<std::string>* order = nullptr;
bool stop_in_setup = false;

// Takes the place of routine 507. The entry "507 after 1" means that one message was already
// recorded when it ran, which lets a test check the order of notice and set-up.
int setup_double()
{
    // How many messages had been shown when the set-up began.
    order->push_back("507 after " + std::to_string(recorded->size()));
    // The return value is 1 either way, so only nav_request tells routine 2 to stop; the fixture's
    // SetUp puts it back to 0 for the next test.
    if (stop_in_setup)
        qz4::nav_request = 1;
    return 1;
}

int reminder_double()
{
    order->push_back("508 after " + std::to_string(recorded->size()));
    return 1;
}

void set_field(int file, int i, const std::string& text)
{
    // The field index picks the string object inside the file's record variables, and the object's
    // own len goes along as the fixed length, so callers pass text of any length.
    wolm::str_obj* v = qz4::dd_record_vars(file)[i];
    wolm::__str_assign_fixed(v, v->len, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

// Brings the program to the state in which routine 2 runs: data files open, messages and F9
// cleared. Whatever a test finds afterwards in messages, trace or the key table therefore comes
// from routine 2.
class StartupAfterOpen : public StartupFixture {
protected:
    std::vector<std::string> trace;
    std::string year;

    void SetUp() override
    {
        // The base part must come first because it clears the routine table; the doubles
        // registered below would otherwise be lost. They also have to follow both register calls,
        // so that they are the last entry under 507 and 508.
        StartupFixture::SetUp();
        qz4::app_register_frame_routines();
        qz4::startup_register_routines();
        // The set-up and the reminder ask the user; here they only report.
        qz4::app_register_routine(507, setup_double);
        qz4::app_register_routine(508, reminder_double);
        order = &trace;
        stop_in_setup = false;
        qz4::app_dispatch(503);
        qz4::app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
        // Drops what dispatching 503 and opening the files may have shown, as the tests count
        // messages from zero.
        messages.clear();
        // F9 starts unbound, so a later 509 proves that routine 2 bound it.
        qz4::app_clear_key(9);
        year = std::to_string(wolm::dat_now().year);
    }
    void TearDown() override
    {
        order = nullptr;
        StartupFixture::TearDown();
    }
    void add_code_table(const std::string& code)
    {
        // The record is initialised before its one field is set, so nothing of an earlier record
        // is written along with it.
        qz4::app_init_record(qz4::dd_typ1);
        set_field(qz4::dd_typ1, qz4::typ1::typ1_s, code);
        wolm::__db_write(1, qz4::dd_typ1);
        ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
    }
};

// The leading "1:" is the message kind, joined on as the test does it. The literal is split after
// \x84 because a hex escape takes every hex digit that follows, and the "c" of "chst" is one.
const std::string notice =
    "1:Nun wird zun\x84" "chst das Programmmodul <Parameter>, <Set-UP>, <Set-UP-Allgemein> aufgerufen!";

TEST_F(StartupAfterOpen, EmptyCodeTableShowsTheSetUpNoticeBeforeTheBackupReminder)
{
    qz4::app_dispatch(2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::to_string(messages[0].first) + ":" + messages[0].second, notice);
    // Both entries say "after 1": the notice came before the set-up, and nothing more was shown
    // before the reminder.
    EXPECT_EQ(trace, (std::vector<std::string>{"507 after 1", "508 after 1"}));
    EXPECT_EQ(qz4::fkey_routine_table[9], 509);
    EXPECT_FALSE(std::filesystem::exists(path("Dateien/Beih_Ablage")));
}

TEST_F(StartupAfterOpen, SetUpThatStopsTheChainEndsTheRoutine)
{
    stop_in_setup = true;
    qz4::app_dispatch(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"507 after 1"}));
    // Neither 508 nor the F9 binding is reached once 507 has asked to stop.
    EXPECT_NE(qz4::fkey_routine_table[9], 509);
}

TEST_F(StartupAfterOpen, CodeTableWithoutTheAidTypeAsksNothingAndMakesNoYearFolder)
{
    // One record of another code is enough to make the table count as filled, so 507 is not
    // called; the filing folder still needs the code BHTYP.
    add_code_table("SYLEA");
    qz4::app_dispatch(2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(trace, (std::vector<std::string>{"508 after 0"}));
    EXPECT_FALSE(std::filesystem::exists(path("Dateien/Beih_Ablage")));
}

TEST_F(StartupAfterOpen, YearMarkerAndItsFoldersAreMadeOnce)
{
    add_code_table("BHTYP");
    // The second pass finds the marker and folders of the first: the count of dd_typ2 has to stay
    // at 1 and no message may appear.
    for (int start = 1; start <= 2; ++start) {
        qz4::app_dispatch(2);
        // The year text carries a trailing blank, for example "2025 ", and the marker's key below
        // is built the same way.
        EXPECT_EQ(qz4::text_of(qz4::year_text), year + " ");
        EXPECT_EQ(wolm::db_file_ops.count[qz4::dd_typ2](qz4::dd_typ2), 1) << start;
        // The program keeps its paths with backslashes, while the checks on disk below use the
        // slash form of the same folder.
        EXPECT_EQ(qz4::text_of(qz4::year_filing_dir), qz4::text_of(qz4::data_dir) + "Beih_Ablage\\");
        EXPECT_TRUE(is_dir(path("Dateien/Beih_Ablage/" + year + "/ABR"))) << start;
        EXPECT_TRUE(is_dir(path("Dateien/Beih_Ablage/" + year + "/REC"))) << start;
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].second);
    }
    // The marker is the code table's record of the year.
    qz4::app_init_record(qz4::dd_typ2);
    // The marker's key is the pair SYSKJ and year; status 0 after the read shows that a record
    // with it exists.
    set_field(qz4::dd_typ2, qz4::typ2::typ1_s, "SYSKJ");
    set_field(qz4::dd_typ2, qz4::typ2::typ2_s, year + " ");
    wolm::__db_read(1, qz4::dd_typ2, 0);
    EXPECT_EQ(wolm::status_pair.code, 0);
}

} // namespace
