// Opening a set that must be rebuilt from its records, and the REORGANISE
// command: the repair after a crash, a declined repair, a changed structure
// and a duplicate primary key found on the way.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "tests/db/isam_call.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::read_file_bytes;

// The tests build a small two-key set through one-letter engine calls, bring its files into a
// state that calls for a rebuild, and then check the records, the index and the files on disk. The
// fixture puts a scripted user in place of the engine's question and keeps the text of each
// question, so a test can check both the wording and how often it was asked. The script lives in
// globals because the hooks are plain functions without access to the fixture, and SetUp resets it
// before each test.
constexpr int fno = 41;
// Record length 16 is 1 flag byte + 5 + 10. Each key follows as its width and its segment,
// start}length counted from 1: 2}5 for NR, 7}10 for NAME. The literals are split after \x7f
// because a digit right behind it would be read as part of the hex escape.
const char* const desc = "16|5\x7f" "2}5|10\x7f" "7}10";  // dBASE: NR (5), NAME (10)
const std::string flags(21, 'N');

std::vector<std::string> asked;
int answer = 'J';

// The reply is read from answer at the moment of asking, so a test changes the user's mind by
// assigning it between two opens.
int scripted(const char* line1, const char* line2)
{
    asked.push_back(std::string(line1) + "|" + line2);
    return answer;
}

void quiet(int, const char*) {}

using isam_test::outcome;

class open_repair : public ::testing::Test {
protected:
    void SetUp() override
    {
        isam_set_ask_hook(scripted);
        isam_set_message_hook(quiet);
        asked.clear();
        answer = 'J';
        isam_test::two_field_table(fno);
        name = dir.file("PERS");
    }
    void TearDown() override
    {
        // A test may end with the set already closed or after a refused open, so the close is sent
        // only while a name is registered. It runs before the hooks are taken away.
        if (isam_files[fno].name[0] != '\0')
            call('K');
        isam_set_ask_hook(nullptr);
        isam_set_message_hook(nullptr);
    }
    // The engine works on rec, refilled here and padded with NULs to 64 bytes. A read leaves its
    // record there, so a test must look at rec before the next call overwrites it.
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        rec = record ? record : "";
        rec.resize(64, '\0');
        return isam_test::engine_call(fno, letter, a, result, type, b, text1, text2, rec.data(), 1);
    }
    // The fixed 2 is the number of keys in the description; one with three keys needs its own call
    // with 3.
    outcome open(int sharing = 0, const char* description = desc)
    {
        std::string f = flags;
        return call('O', 0, sharing, 2, 0, name.c_str(), description, f.c_str());
    }
    // Keys as the dictionary hands them over: collated, upper-cased.
    static std::string k(const std::string& text, int width)
    {
        std::string t = text;
        t.resize(static_cast<std::size_t>(width), ' ');
        key_collate_n(t.data(), width, 1);
        return t;
    }
    // The record comes to 16 bytes only while nr has at most 5 digits and n at most 10 characters.
    // For insert(4, "Dora") the record holds the number as "    4", padded with blanks, but the
    // key text is built from "00004", padded with zeros.
    outcome insert(int nr, const std::string& n)
    {
        char record[32];
        std::snprintf(record, sizeof record, " %5d%-10s", nr, n.c_str());
        char nrs[8];
        std::snprintf(nrs, sizeof nrs, "%05d", nr);  // keys hold numbers as field digits
        return call('I', 0, 0, 0, 1, nullptr, (k(nrs, 5) + "|" + k(n, 10)).c_str(), record);
    }
    outcome read(int nr)
    {
        char nrs[8];
        std::snprintf(nrs, sizeof nrs, "%05d", nr);
        return call('S', 1, 0, 0, 0, k(nrs, 5).c_str());
    }
    // Call this with the set closed. The child changes its own copy of the engine's memory, so
    // only what it writes to the files reaches the parent. A failed ASSERT in here leaves this
    // helper, not the calling test.
    void crash_with_changes()
    {
        pid_t pid = fork();
        if (pid == 0) {
            isam_reset_file(fno);
            int ok = open(1).code == 0 && insert(4, "Dora").code == 0;
            // _exit runs no destructors and no exit handlers, so the child neither closes the set
            // nor tears down the fixture, whose directory the parent still needs.
            _exit(ok ? 0 : 1);  // without closing
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    test_support::TempDir dir;
    std::string name;
    std::string rec;
};

TEST_F(open_repair, a_crash_is_repaired_at_the_next_open)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 1, 2, 1024, name.c_str(), desc, f.c_str()).code);
    ASSERT_EQ(0, insert(1, "Anna").code);
    ASSERT_EQ(0, insert(2, "Bert").code);
    ASSERT_EQ(0, insert(3, "Carl").code);
    ASSERT_EQ(0, call('D', 0, 0, 0, 1, nullptr, (k("00002", 5) + "|" + k("Bert", 10)).c_str()).code);
    ASSERT_EQ(0, call('K').code);
    crash_with_changes();
    outcome o = open(1);
    ASSERT_EQ(0, o.code) << o.sub;
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Die Datei PERS ist defekt.|Soll die Datei reorganisiert werden ?", asked[0]);
    // Before the rebuild the records are 1 Anna, 2 Bert (deleted), 3 Carl, 4 Dora; afterwards they
    // are 1 Anna, 2 Carl, 3 Dora.
    EXPECT_EQ(3, call('A').result) << "Anna, Carl and the crashed program's Dora";
    EXPECT_EQ("", isam_check_index(fno));
    o = read(3);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(2, o.result) << "the deleted record is gone, the rest renumbered in order";
    EXPECT_EQ(1051, read(2).code);
    o = call('G', 2, 0, 0, 0, k("dora", 10).c_str());
    ASSERT_EQ(0, o.code) << "secondary keys are rebuilt from the segments, collated";
    EXPECT_EQ(3, o.result);
    call('K');
    const std::string dbf = read_file_bytes(dir.file("pers.dbf"));
    // The dBASE header takes 32 bytes, 32 more for each of the 2 fields and 1 end byte, 97
    // together; three records of 16 bytes follow.
    EXPECT_EQ(97u + 3 * 16, dbf.size());
    EXPECT_EQ(3, dbf[4]) << "record count in the header";
    EXPECT_EQ(std::string::npos, read_file_bytes(dir.file("pers.wlm")).find("1N")) << "counter 0 again";
    std::ifstream left(dir.file("pers.r"));
    EXPECT_FALSE(left.good()) << "no work files left";
}

TEST_F(open_repair, a_declined_repair_asks_again_next_time)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 1, 2, 1024, name.c_str(), desc, f.c_str()).code);
    ASSERT_EQ(0, call('K').code);
    crash_with_changes();
    answer = 'N';
    outcome o = open(1);
    EXPECT_EQ(1090, o.code);
    EXPECT_EQ(912, o.sub);
    // Nothing was repaired, so the second open must meet the same state and ask once more.
    o = open(1);
    EXPECT_EQ(1090, o.code);
    EXPECT_EQ(2u, asked.size());
    answer = 'J';
    EXPECT_EQ(0, open(1).code);
}

TEST_F(open_repair, reorganise_keeps_live_records_without_asking)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 0, 2, 512, name.c_str(), desc, f.c_str()).code);
    for (int n = 1; n <= 60; ++n)
        ASSERT_EQ(0, insert(n, "N" + std::to_string(n)).code);
    // Deletes 1, 4, 7 up to 58, which is 20 of 60 records. The 40 left are renumbered without
    // gaps, so key 60, the last one inserted, ends up as record 40.
    for (int n = 1; n <= 60; n += 3)
        ASSERT_EQ(0, call('D', 0, 0, 0, 1, nullptr,
                          (k(std::string(5 - std::to_string(n).size(), '0') + std::to_string(n), 5) + "|" +
                           k("N" + std::to_string(n), 10)).c_str()).code);
    outcome o = call('E');
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(40, call('A').result);
    EXPECT_EQ("", isam_check_index(fno));
    o = read(60);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(40, o.result);
}

TEST_F(open_repair, a_changed_structure_is_rebuilt_into_the_new_layout)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 0, 2, 1024, name.c_str(), desc, f.c_str()).code);
    ASSERT_EQ(0, insert(7, "Emil").code);
    ASSERT_EQ(0, call('K').code);
    // The program now has a third field of 4 bytes and a key on it.
    db_field_table.count = 3;
    db_field_entry& fe = db_field_table.fields[2];
    std::strcpy(fe.name, "ORT");
    fe.type = 'C';
    fe.width = 4;
    // The record grows from 16 to 20 bytes, and the third key covers the new field, which starts
    // at 17, right behind NAME (7 + 10).
    const char* grown = "20|5\x7f" "2}5|10\x7f" "7}10|4\x7f" "17}4";
    std::string fl = flags;
    outcome o = call('O', 0, 0, 3, 0, name.c_str(), grown, fl.c_str());
    ASSERT_EQ(0, o.code) << o.sub;
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(name + ": Datei-Struktur hat sich ge\x84ndert.|Soll die Datei reorganisiert werden ?", asked[0]);
    o = read(7);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(std::string("     7Emil          "), rec.substr(0, 20)) << "the record grew by blanks";
    o = call('G', 3, 0, 0, 0, k("", 4).c_str());
    EXPECT_EQ(0, o.code) << "the new key holds the record";
    EXPECT_EQ("", isam_check_index(fno));
}

TEST_F(open_repair, a_duplicate_primary_key_is_dropped_when_the_user_agrees)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 0, 2, 1024, name.c_str(), desc, f.c_str()).code);
    ASSERT_EQ(0, insert(1, "Anna").code);
    ASSERT_EQ(0, insert(2, "Bert").code);
    ASSERT_EQ(0, call('K').code);
    // Record 2 gets record 1's number behind the engine's back.
    std::string dbf = read_file_bytes(dir.file("pers.dbf"));
    // Skips the header (97) and record 1 (16); offset 5 in record 2, behind the flag byte, is the
    // last digit of NR, so "    2" becomes "    1".
    dbf[97 + 16 + 5] = '1';
    std::ofstream(dir.file("pers.dbf"), std::ios::binary) << dbf;
    std::string def = read_file_bytes(dir.file("pers.wlm"));
    // Raising the counter from 0 to 1 makes the set look as if a program had left it open, which
    // brings on the rebuild. The index itself still holds the old keys.
    def.replace(def.find("0N"), 2, "1N");
    std::ofstream(dir.file("pers.wlm"), std::ios::binary) << def;
    answer = 'N';
    asked.clear();
    // The first question, whether to repair, gets 'J' so that the rebuild reaches the duplicate;
    // the later one gets answer. This counts entries in asked, so the list must be cleared before
    // each open.
    isam_set_ask_hook([](const char* l1, const char* l2) {
        asked.push_back(std::string(l1) + "|" + l2);
        return asked.size() == 1 ? 'J' : answer;
    });
    outcome o = open();
    EXPECT_EQ(1090, o.code) << "the duplicate not accepted";
    EXPECT_EQ(917, o.sub);
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("Fehler: Doppelter Prim\x84rkey in Datei: PERS|Weiter ?  Satz geht verloren, wenn Ja !!!", asked[1]);
    EXPECT_EQ(dbf, read_file_bytes(dir.file("pers.dbf"))) << "the old files are untouched";
    answer = 'J';
    asked.clear();
    o = open();
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_EQ(1, call('A').result);
    o = read(1);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ("Anna      ", rec.substr(6, 10)) << "the first keeps its data";
    EXPECT_EQ("", isam_check_index(fno));
}

} // namespace
