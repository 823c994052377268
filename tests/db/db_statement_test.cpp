// The database statements over the real per-file operations and an
// in-memory engine double (db_statement_fixture.h).
#include "db/db_statement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db/db_file_ops_image.h"
#include "db/db_statement_events.h"
#include "db_statement_fixture.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"

using namespace stmt_test;

namespace {

// Field 1 ID (key 0), field 2 NAME (key 1), field 3 an amount 6.2.
layout three_fields()
{
    return {{{"A004;T.ID$", 4, -1}, {"A010;T.NAME$", 10, -1}, {"N006002;T.BETRAG", 6, 2}},
            {{1}, {2}}};
}

std::vector<int> fired;  // arguments of the handlers that ran, in order

void record_handler(int argument)
{
    fired.push_back(argument);
}

void refuse_by_continue(int argument)
{
    fired.push_back(argument);
    event_continue = 0;
}

void refuse_by_result(int argument)
{
    fired.push_back(argument);
    event_result = 0.0;
}

// A handler whose own statement fails (a READ of a missing record).
void failing_handler(int argument)
{
    fired.push_back(argument);
    set_text(1, "ZZZZ");
    __db_read(1, test_file, 0);
}

void bind(int event, event_handler handler)
{
    event_handlers[event] = handler;
    event_arguments[event] = event;
}

void set_record(const char* id, const char* name, const char* amount)
{
    set_text(1, id);
    set_text(2, name);
    set_text(3, amount);
}

void seed(const char* id, const char* name, const char* amount)
{
    set_record(id, name, amount);
    seed_current();
}

std::string key_list(const char* id, const char* name)
{
    std::string a = id, b = name;
    a.resize(4, ' ');
    b.resize(10, ' ');
    key_collate_n(a.data(), 4, 1);
    key_collate_n(b.data(), 10, 1);
    return a + "|" + b;
}

bool ok()
{
    return status_pair.code == 0 && status_pair.sub_code == 0;
}

::testing::AssertionResult status_is(int code, int sub_code)
{
    if (status_pair.code == code && status_pair.sub_code == sub_code)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "status " << status_pair.code << "/" << status_pair.sub_code;
}

// Events of file 7.
constexpr int before_read = 231;
constexpr int after_read = 7;
constexpr int after_write = 57;
constexpr int after_delete = 146;

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_file = 7;
        install_dictionary(three_fields());
        reset_engine(false);
        fired.clear();
    }
    void TearDown() override { test_file = 7; }
    // Optimistic shared mode: the image check is active.
    void go_shared() { db_file[test_file].shared = 1; }
    void select_only(int field)
    {
        field_select_bits[test_file].bits[0] = static_cast<uint8_t>(1u << (field - 1));
    }
};

TEST_F(StatementTest, ReadFillsTheVariablesAndRunsTheAfterReadEvent)
{
    seed("A001", "Meier", "01234");
    seed("A002", "Schulz", "00500");
    bind(after_read, &record_handler);
    set_record("A002", "x", "00000");
    __db_read(1, test_file, 0);
    EXPECT_TRUE(ok());
    EXPECT_EQ(var(2), "Schulz    ");
    EXPECT_EQ(var(3), "00500");
    EXPECT_EQ(fired, std::vector<int>{after_read});
    ASSERT_EQ(letters(), "S");
    EXPECT_EQ(commands[0].a, 1);     // key 0 goes to the engine as key 1
    EXPECT_EQ(commands[0].type, 0);  // plain read

    set_record("A009", "keep", "00042");
    __db_read(1, test_file, 0);
    EXPECT_TRUE(status_is(1051, 0));
    EXPECT_EQ(var(2), "keep      ");  // a failed read leaves the variables alone
    EXPECT_EQ(var(3), "00042");
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(StatementTest, KeyTheFileDoesNotHaveGives1041WithoutAnEngineCall)
{
    bind(after_read, &record_handler);
    for (int k : {2, 5, -1}) {
        __db_read(1, test_file, k);
        EXPECT_TRUE(status_is(1041, 921)) << "READ key " << k;
        __db_start(1, test_file, k);
        EXPECT_TRUE(status_is(1041, 921)) << "START key " << k;
    }
    EXPECT_EQ(letters(), "");
    EXPECT_TRUE(fired.empty());
}

TEST_F(StatementTest, BeforeEventRefusalGives1098WithoutTouchingAnything)
{
    seed("A001", "Meier", "01234");
    bind(after_read, &record_handler);
    for (event_handler refuse : {&refuse_by_continue, &refuse_by_result}) {
        bind(before_read, refuse);
        fired.clear();
        event_continue = 5;  // the caller's values come back afterwards
        event_result = 2.5;
        set_record("A001", "mine", "00007");
        for (int statement = db_stmt_read; statement <= db_stmt_read_previous; ++statement) {
            status_set(0, 0);
            switch (statement) {
            case db_stmt_read: __db_read(1, test_file, 0); break;
            case db_stmt_start: __db_start(1, test_file, 0); break;
            case db_stmt_read_next: __db_read_next(1, test_file, 0); break;
            default: __db_read_previous(1, test_file, 0); break;
            }
            EXPECT_TRUE(status_is(1098, 0)) << "statement " << statement;
        }
        EXPECT_EQ(letters(), "");
        EXPECT_EQ(var(2), "mine      ");
        EXPECT_EQ(fired, std::vector<int>(4, before_read));  // no after-read event
        EXPECT_EQ(event_continue, 5);
        EXPECT_EQ(event_result, 2.5);
    }
    // A handler that lets the statement go on.
    bind(before_read, &record_handler);
    fired.clear();
    __db_read(1, test_file, 0);
    EXPECT_TRUE(ok());
    EXPECT_EQ(fired, (std::vector<int>{before_read, after_read}));
}

TEST_F(StatementTest, StartAndStepsFollowTheCollatedKeyOrder)
{
    seed("A001", "Zander", "00001");
    seed("A002", "adam", "00002");      // upper-cased in the key: first
    seed("A003", "M\x81ller", "00003");  // Müller sorts after Muller, before Mvller
    seed("A004", "Muller", "00004");
    seed("A005", "Mvller", "00005");
    set_record("", "", "00000");
    __db_start(1, test_file, 1);
    ASSERT_TRUE(ok());
    std::vector<std::string> forward = {var(1)};
    for (;;) {
        __db_read_next(1, test_file, 1);
        if (!ok())
            break;
        forward.push_back(var(1));
    }
    EXPECT_TRUE(status_is(1051, 0));
    EXPECT_EQ(forward, (std::vector<std::string>{"A002", "A004", "A003", "A005", "A001"}));

    set_record("", "MV", "00000");
    __db_start(1, test_file, 1);
    EXPECT_EQ(var(1), "A005");
    __db_read_previous(1, test_file, 1);
    EXPECT_EQ(var(1), "A003");
    // Stepping in another key than the one positioned is the engine's 1021.
    __db_read_next(1, test_file, 0);
    EXPECT_TRUE(status_is(1021, 0));
    EXPECT_EQ(var(1), "A003");
}

TEST_F(StatementTest, WriteInsertsFirstAndRewritesAnExistingKey)
{
    bind(after_write, &record_handler);
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    ASSERT_EQ(letters(), "I");
    EXPECT_EQ(commands[0].text2, key_list("A001", "Meier"));
    EXPECT_EQ(commands[0].record, " A001Meier      12.34");
    ASSERT_EQ(store.size(), 1u);

    // Second WRITE of the same primary key: INSERT gets 1061, the stored
    // record is re-read for rewrite and rewritten with both key lists.
    set_record("A001", "Schmitz", "99999");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    ASSERT_EQ(letters(), "IISR");
    EXPECT_EQ(commands[2].type, 2);  // read for rewrite
    EXPECT_EQ(commands[3].text1, key_list("A001", "Meier"));
    EXPECT_EQ(commands[3].text2, key_list("A001", "Schmitz"));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].record, " A001Schmitz   999.99");
    EXPECT_EQ(fired, (std::vector<int>{after_write, after_write}));
    EXPECT_EQ(isam_update_read[test_file], 0);
    EXPECT_EQ(var(2), "Schmitz   ");  // the variables show the record as written
}

TEST_F(StatementTest, SharedWriteAfterReadRewritesWithoutInsert)
{
    go_shared();
    seed("A001", "Meier", "01234");
    set_record("A001", "", "00000");
    __db_read(1, test_file, 0);
    ASSERT_TRUE(ok());
    set_text(3, "00777");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    EXPECT_EQ(letters(), "SSR");  // no key changed: straight to the re-read
    EXPECT_EQ(store[0].record, " A001Meier       7.77");
    EXPECT_EQ(db_file[test_file].record_image[0], 0);  // the image is used up
}

TEST_F(StatementTest, SharedWriteRefusesTheChangesOfAnotherProgram)
{
    go_shared();
    seed("A001", "Meier", "01234");
    const std::string others = " A001Meier      55.55";

    // Changed meanwhile: 1065/926, the other program's version stays.
    set_record("A001", "", "00000");
    __db_read(1, test_file, 0);
    store[0].record = others;
    set_text(3, "07777");
    commands.clear();
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1065, 926));
    EXPECT_EQ(letters(), "SU");  // re-read, then the locks released; no REWRITE
    EXPECT_EQ(store[0].record, others);
    EXPECT_EQ(var(3), "07777");  // the variables show what the routine wanted

    // Deleted meanwhile: 1065/927 and not inserted again.
    __db_read(1, test_file, 0);
    store.clear();
    commands.clear();
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1065, 927));
    EXPECT_EQ(letters(), "SU");
    EXPECT_TRUE(store.empty());

    // Never read: the stored record is not this program's to overwrite.
    seed("A002", "Schulz", "00500");
    set_record("A002", "Schulz", "00600");
    db_clear_image(test_file);
    commands.clear();
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1062, 0));
    EXPECT_EQ(letters(), "ISU");
    EXPECT_EQ(store.back().record, " A002Schulz      5.00");
}

TEST_F(StatementTest, SharedDeleteNeedsTheUnchangedRecordLastRead)
{
    go_shared();
    bind(after_delete, &record_handler);
    seed("A001", "Meier", "01234");
    seed("A002", "Schulz", "00500");

    set_record("A001", "", "00000");
    __db_delete(1, test_file);  // not read before
    EXPECT_TRUE(status_is(1062, 0));
    EXPECT_EQ(letters(), "SU");
    EXPECT_EQ(commands[0].type, 3);  // read for delete

    __db_read(1, test_file, 0);
    store[0].record = " A001Meier      55.55";
    commands.clear();
    __db_delete(1, test_file);
    EXPECT_TRUE(status_is(1065, 926));
    EXPECT_EQ(letters(), "SU");
    EXPECT_EQ(store.size(), 2u);

    set_record("A002", "", "00000");
    __db_read(1, test_file, 0);
    commands.clear();
    __db_delete(1, test_file);
    EXPECT_TRUE(ok());
    ASSERT_EQ(letters(), "SD");
    EXPECT_EQ(commands[1].text2, key_list("A002", "Schulz"));  // the stored record's keys
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(fired, std::vector<int>{after_delete});
}

TEST_F(StatementTest, FailedReadForgetsTheImageAndSingleUseDeleteNeedsNoRead)
{
    go_shared();
    seed("A001", "Meier", "01234");
    set_record("A001", "", "00000");
    __db_read(1, test_file, 0);
    ASSERT_NE(db_file[test_file].record_image[0], 0);
    set_record("A009", "", "00000");
    __db_read(1, test_file, 0);
    EXPECT_TRUE(status_is(1051, 0));
    EXPECT_EQ(db_file[test_file].record_image[0], 0);

    // Without the image check DELETE removes the record by its key.
    db_file[test_file].shared = 0;
    set_record("A001", "", "00000");
    commands.clear();
    __db_delete(1, test_file);
    EXPECT_TRUE(ok());
    EXPECT_EQ(letters(), "SD");
    EXPECT_TRUE(store.empty());
}

TEST_F(StatementTest, PartialWriteReplacesOnlyTheSelectedFields)
{
    seed("A001", "Meier", "01234");
    select_only(2);
    set_record("A001", "Schmidt", "00000");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    ASSERT_EQ(letters(), "SISR");  // merge read, insert, re-read, rewrite
    EXPECT_EQ(commands[0].type, 2);
    EXPECT_EQ(commands[3].text2, key_list("A001", "Schmidt"));
    EXPECT_EQ(store[0].record, " A001Schmidt    12.34");
}

TEST_F(StatementTest, PartialWriteKeepsTheImageOfTheRoutinesRead)
{
    // The merge read must not take the place of the image: a change made
    // by another program after the routine's READ is still refused.
    go_shared();
    seed("A001", "Meier", "01234");
    set_record("A001", "", "00000");
    __db_read(1, test_file, 0);
    store[0].record = " A001Meier      55.55";
    select_only(2);
    set_text(2, "Schmidt");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1065, 926));
    EXPECT_EQ(store[0].record, " A001Meier      55.55");
}

TEST_F(StatementTest, PartialWriteOfARecordThatCannotBeReadFails)
{
    select_only(2);
    set_record("A001", "Schmidt", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1051, 0));
    EXPECT_EQ(letters(), "S");  // nothing inserted or rewritten
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(var(2), "Schmidt   ");
    EXPECT_EQ(var(3), "01234");
}

TEST_F(StatementTest, ReadOnlyFileRefusesWriteAndDelete)
{
    db_file[test_file].access_mode = 0;
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1063, 0));
    __db_delete(1, test_file);
    EXPECT_TRUE(status_is(1063, 0));
    EXPECT_EQ(letters(), "");
}

TEST_F(StatementTest, EngineRefusalOfTheInsertEndsTheWrite)
{
    // After LOCK the engine answers the insert of an existing record that
    // this program has not locked with 1062.
    insert_code = 1062;
    bind(after_write, &record_handler);
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1062, 0));
    EXPECT_EQ(letters(), "I");
    EXPECT_TRUE(fired.empty());
}

TEST_F(StatementTest, HandlerStatementsDoNotChangeTheOutcome)
{
    bind(after_write, &failing_handler);
    bind(after_read, &failing_handler);
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    set_record("A001", "", "00000");
    __db_read(1, test_file, 0);
    EXPECT_TRUE(ok());
    EXPECT_EQ(fired, (std::vector<int>{after_write, after_read}));
}

TEST(StatementEvents, NumbersStayUniqueForFilesUpToHundred)
{
    struct row {
        int file, before, read, write, del;
    };
    const row rows[] = {
        {1, 225, 1, 51, 140},    {31, 255, 31, 81, 170},  {40, 264, 40, 90, 179},
        {41, 265, 41, 200, 210}, {45, 269, 45, 204, 214}, {50, 274, 50, 209, 219},
        {51, 427, 277, 327, 377}, {100, 476, 326, 376, 426},
    };
    for (const row& r : rows) {
        EXPECT_EQ(db_file_event(db_event_before_read, r.file), r.before) << r.file;
        EXPECT_EQ(db_file_event(db_event_after_read, r.file), r.read) << r.file;
        EXPECT_EQ(db_file_event(db_event_after_write, r.file), r.write) << r.file;
        EXPECT_EQ(db_file_event(db_event_after_delete, r.file), r.del) << r.file;
    }
    std::set<int> seen;
    for (int file = 1; file <= db_event_file_max; ++file)
        for (int kind = db_event_before_read; kind <= db_event_after_delete; ++kind)
            seen.insert(db_file_event(kind, file));
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_LT(*seen.rbegin(), event_count);
    for (int file : {0, -3, 101, 221, 250})
        for (int kind = db_event_before_read; kind <= db_event_after_delete; ++kind)
            EXPECT_EQ(db_file_event(kind, file), -1) << file;
}

TEST_F(StatementTest, FilesAboveHundredRunWithoutEvents)
{
    test_file = 221;
    install_dictionary(three_fields());
    reset_engine(false);
    // Where the old numbering put file 221's events: its after-write event
    // would be file 101's after-read event, its before-event 1067.
    for (int event : {846 + 221, 396 + 221, 276 + 221, 326 + 221})
        bind(event, &refuse_by_continue);
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    EXPECT_TRUE(ok());
    __db_read(1, test_file, 0);
    EXPECT_TRUE(ok());
    __db_delete(1, test_file);
    EXPECT_TRUE(ok());
    EXPECT_TRUE(fired.empty());
}

TEST_F(StatementTest, UnusableFileNumbersAndMissingDictionaryGive1031)
{
    for (int file : {-1, 251}) {
        status_set(0, 0);
        __db_read(1, file, 0);
        EXPECT_TRUE(status_is(1031, 919));
        status_set(0, 0);
        __db_write(1, file);
        EXPECT_TRUE(status_is(1031, 919));
        EXPECT_EQ(__db_search_to_file(file, 1, nullptr, 0, 0, 1, nullptr, nullptr, 0, 0, 1, 1),
                  -1);
    }
    db_set_dictionary_hooks(db_dictionary_hooks{});
    __db_read(1, test_file, 0);
    EXPECT_TRUE(status_is(1031, 919));
    __db_delete(1, test_file);
    EXPECT_TRUE(status_is(1031, 919));
    EXPECT_EQ(letters(), "");
}

TEST_F(StatementTest, SearchToFileReturnsTheOperationsHitCount)
{
    str_obj* text = __str_temp("Meier");
    str_obj* name = __str_temp("hits.txt");
    str_obj* separator = __str_temp(",");
    EXPECT_EQ(__db_search_to_file(test_file, 1, text, 0, 0, 0, name, separator, 0, 0, 2, 9), 3);
    ASSERT_EQ(letters(), "H");
    EXPECT_EQ(commands[0].text1, "hits.txt");
    EXPECT_STREQ(dict_record, "2;9");  // the record buffer carried the column range
    // A number without a definition answers through the default operation.
    EXPECT_EQ(__db_search_to_file(12, 1, text, 0, 0, 0, name, separator, 0, 0, 2, 9), -1);
    EXPECT_TRUE(status_is(1031, 919));
}

} // namespace
