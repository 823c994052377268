// The engine entry end to end: a new file set byte for byte, open checks on
// damaged sets with their status pairs, the commands by letter, refused
// inserts and deletes that change nothing, and the repair trigger with
// several processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "tests/db/isam_call.h"
#include "tests/support/db_field.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::read_file_bytes;
using test_support::set_db_field;

// Drives the engine through its single entry function, a command letter plus general-purpose
// arguments, and checks both the status pair it returns and the bytes it leaves on disk. The
// fixture describes a three-field dBASE record in the global field table, and its helpers build
// matching records and key texts, so table, description and helpers must agree. Tests usually
// create a set, which also opens it, run commands, and close it with 'K' before damaging or
// reopening it. Where several programs matter, a forked child plays the other one and pipes order
// the steps.
constexpr int fno = 21;
// Record length, then one length\x7fposition}length part for each key. The record is 1 deletion
// byte + 10 + 8 + 5 = 24 bytes; positions count from 1, so NAME starts at 2 and ORT at 12.
const char* const desc = "24|10\x7f" "2}10|8\x7f" "12}8";
const std::string flags(21, 'N');

// What one call gave back: ran is the return value of the entry, code and sub the status pair.
// result goes both ways, since call() loads it with an argument before the entry overwrites it.
struct outcome {
    int ran;
    int code;
    int sub;
    int result;
};

class engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The field table must be filled before a create or open: the dBASE header is made from
        // it, and an open compares the field types with it.
        db_field_table.file = fno;
        db_field_table.count = 3;
        set_db_field(0, "NAME", 'C', 10, 0);
        set_db_field(1, "ORT", 'C', 8, 0);
        set_db_field(2, "NR", 'N', 5, 0);
        // The capital is deliberate in effect: the set appears on disk in lower case, as
        // kunde.wlm, kunde.dbf and kunde.i1.
        name = dir.file("Kunde");
    }
    void TearDown() override
    {
        // An empty name marks a closed slot, so every set a test left open, even after a failed
        // assertion, is closed here.
        for (int f = 1; f <= isam_max_file; ++f)
            if (isam_files[f].name[0] != '\0')
                call('K', f);
    }

    // Passes the second text and the record as writable copies with spare zero bytes behind them.
    // What a, type, b, c and d mean depends on the letter. Afterwards last_record holds the record
    // buffer up to its first zero byte.
    outcome call(char letter, int file = fno, int a = 0, int result = 0, int type = 0, int b = 0,
                 const char* text1 = nullptr, const char* text2 = nullptr, const char* record = nullptr,
                 int c = 0, int d = 0)
    {
        outcome o{};
        std::string t2 = text2 ? text2 : "";
        t2.resize(t2.size() + 64, '\0');
        std::string rec = record ? record : "";
        rec.resize(std::max<std::size_t>(rec.size(), 64) + 64, '\0');
        o.result = result;
        o.ran = __isam_entry(letter, file, a, &o.result, type, b, text1, t2.data(), rec.data(), c, d, &o.code,
                             &o.sub, 0);
        last_record = rec.c_str();
        return o;
    }
    // The sharing mode travels in the result argument, 1 for shared and 0 for single use; the 2 is
    // the number of keys and must match the description.
    outcome create(int sharing = 1, int page = 1024, const char* description = desc, int dbase = 1)
    {
        return call('C', fno, 0, sharing, 2, page, name.c_str(), description, flags.c_str(), 1, dbase);
    }
    // Same argument places as create(), without a page size. The 1 before dbase opens for writing;
    // a 0 there opens for reading only.
    outcome open(int sharing = 1, const char* description = desc, int dbase = 1)
    {
        return call('O', fno, 0, sharing, 2, 0, name.c_str(), description, flags.c_str(), 1, dbase);
    }
    // Record text of the layout: deletion byte, NAME, ORT, NR.
    static std::string rec(const std::string& n, const std::string& ort, int nr)
    {
        // The widths pad but do not cut: a name over 10 or a place over 8 characters would shift
        // the later fields. "MEIER", "ULM", 1 gives 1 + 10 + 8 + 5 = 24 characters.
        char buf[32];
        std::snprintf(buf, sizeof buf, " %-10s%-8s%5d", n.c_str(), ort.c_str(), nr);
        return buf;
    }
    // The keys as the statements build them from the record: collated.
    static std::string keys(const std::string& n, const std::string& ort)
    {
        return isam_test::collated(n, 10) + "|" + isam_test::collated(ort, 8);
    }
    // The 1 before the texts asks for a commit with the change; the single-use test further down
    // passes 0 there to see what is held back.
    outcome insert(const std::string& n, const std::string& ort, int nr)
    {
        return call('I', fno, 0, 0, 0, 1, nullptr, keys(n, ort).c_str(), rec(n, ort, nr).c_str());
    }
    // Looks up key 1 for an equal value; result is the record number and last_record the record.
    // Mode 2 reads for a rewrite.
    outcome read(const std::string& key1, int mode = 0)
    {
        return call('S', fno, 1, 0, mode, 0, isam_test::collated(key1, 10).c_str());
    }
    // Finds the N that ends the counter line and takes the digits back to the line feed before it:
    // "24D\r\n0N\r\n" gives 0. It relies on the counter line carrying its N.
    int definition_counter()
    {
        std::string t = read_file_bytes(dir.file("kunde.wlm"));
        std::size_t n = t.find("N\r\n");
        std::size_t start = t.rfind("\n", n) + 1;
        return std::stoi(t.substr(start, n - start));
    }

    test_support::TempDir dir;
    std::string name;
    std::string last_record;
};

TEST_F(engine, a_new_file_set_byte_for_byte)
{
    outcome o = create(0, 1024);
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_EQ("2\r\n10\x7f" "2}10\r\n8\x7f" "12}8\r\n1024\r\n24D\r\n0N\r\n" + std::string(127, ' ') + "\r\n\r\n\r\n",
              read_file_bytes(dir.file("kunde.wlm")));
    std::string dbf = read_file_bytes(dir.file("kunde.dbf"));
    // 32 bytes of file header, 3 field descriptors of 32 and the closing 0x0d make 129.
    ASSERT_EQ(129u, dbf.size());
    EXPECT_EQ(std::string("\x03", 1), dbf.substr(0, 1));
    // Record count 0, header length 0x81 = 129 and record length 0x18 = 24, low byte first. Bytes
    // 1 to 3 hold the date of the last update in a dBASE file and are left out of the comparison.
    EXPECT_EQ(std::string("\0\0\0\0\x81\0\x18\0", 8), dbf.substr(4, 8));
    EXPECT_EQ(std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x0a\0", 18), dbf.substr(32, 18));
    EXPECT_EQ(std::string("NR\0\0\0\0\0\0\0\0\0N\0\0\0\0\x05\0", 18), dbf.substr(96, 18));
    EXPECT_EQ('\x0d', dbf[128]);
    std::string idx = read_file_bytes(dir.file("kunde.i1"));
    // Four pages: the header, an empty root for each of the two keys, and one blank page. That is
    // why the header names 5 as the next page.
    ASSERT_EQ(4u * 1024, idx.size());
    EXPECT_EQ(std::string("\x05\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20) + std::string(1004, ' '),
              idx.substr(0, 1024)) << "next page 5, highest record 0 for dBASE";
    const std::string root = std::string("B\0\0\0\0\0\0\0\0\0\0", 11) + std::string(1013, ' ');
    EXPECT_EQ(root, idx.substr(1024, 1024));
    EXPECT_EQ(root, idx.substr(2048, 1024));
    EXPECT_EQ(std::string(1024, ' '), idx.substr(3072, 1024));
    EXPECT_EQ(0, o.ran == 1 ? 0 : 1);
    EXPECT_NE('\0', isam_files[fno].name[0]) << "create goes on to open";
}

TEST_F(engine, own_layout_starts_with_record_1_and_keeps_the_highest_number_there)
{
    // A layout without a deletion byte, so the key starts at position 1 and not at 2.
    const char* own = "20|10\x7f" "1}10";
    ASSERT_EQ(0, call('C', fno, 0, 0, 1, 512, name.c_str(), own, flags.c_str(), 1, 0).code);
    // Record 1 is taken by the highest number itself, padded to the record length of 20. Data
    // therefore starts at record 2, the three inserts get 2, 3 and 4, and the close leaves a 4
    // here.
    EXPECT_EQ("1" + std::string(19, ' '), read_file_bytes(dir.file("kunde")));
    for (const char* k : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}) {
        std::string record = std::string(k) + "0123456789";
        outcome o = call('I', fno, 0, 0, 0, 0, nullptr, isam_test::collated(k, 10).c_str(), record.c_str());
        ASSERT_EQ(0, o.code);
    }
    ASSERT_EQ(0, call('K').code);
    EXPECT_EQ(std::string("4\0         ", 11), read_file_bytes(dir.file("kunde")).substr(0, 11));
    ASSERT_EQ(0, call('O', fno, 0, 0, 1, 0, name.c_str(), own, flags.c_str(), 1, 0).code);
    outcome o = call('S', fno, 1, 0, 0, 0, isam_test::collated("BBBBBBBBBB", 10).c_str());
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(3, o.result);
    EXPECT_EQ("BBBBBBBBBB0123456789", last_record.substr(0, 20));
}

TEST_F(engine, own_layout_hands_freed_numbers_out_again)
{
    const char* own = "20|10\x7f" "1}10";
    for (int sharing : {1, 0}) {
        ASSERT_EQ(0, call('C', fno, 0, sharing, 1, 512, name.c_str(), own, flags.c_str(), 1, 0).code);
        auto key = [](const char* k) { return isam_test::collated(k, 10); };
        for (const char* k : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"})
            ASSERT_EQ(0, call('I', fno, 0, 0, 0, 0, nullptr, key(k).c_str(), (std::string(k) + "0123456789").c_str()).code);
        // B is record 3 and goes onto the free list. C is record 4, the highest, so deleting it
        // lowers the highest number to 3. D then takes 3 from the list, and E, with the list
        // empty, gets 3 + 1 = 4.
        outcome o = call('D', fno, 0, 0, 0, 0, nullptr, key("BBBBBBBBBB").c_str());
        ASSERT_EQ(0, o.code);
        EXPECT_EQ(3, o.result);
        o = call('D', fno, 0, 0, 0, 0, nullptr, key("CCCCCCCCCC").c_str());
        EXPECT_EQ(4, o.result) << "the highest number goes down instead of onto the list";
        o = call('I', fno, 0, 0, 0, 0, nullptr, key("DDDDDDDDDD").c_str(), "DDDDDDDDDD0123456789");
        EXPECT_EQ(3, o.result) << "the listed number comes first";
        o = call('I', fno, 0, 0, 0, 0, nullptr, key("EEEEEEEEEE").c_str(), "EEEEEEEEEE0123456789");
        EXPECT_EQ(4, o.result);
        EXPECT_EQ(3, call('A').result);
        EXPECT_EQ("", isam_check_index(fno)) << "sharing " << sharing;
        ASSERT_EQ(0, call('K').code);
        // A create is refused while the definition file exists, so it has to go before the second
        // round.
        std::remove(dir.file("kunde.wlm").c_str());
    }
}

TEST_F(engine, create_checks)
{
    outcome o = create(0, 2048);
    EXPECT_EQ(1042, o.code);
    EXPECT_EQ(905, o.sub);
    o = call('C', fno, 0, 0, 3, 1024, name.c_str(), desc, flags.c_str(), 1, 1);
    EXPECT_EQ(1041, o.code) << "three keys declared, two described";
    EXPECT_EQ(909, o.sub);
    ASSERT_EQ(0, create(0, 256).code);
    EXPECT_EQ(4 * 512, static_cast<int>(read_file_bytes(dir.file("kunde.i1")).size())) << "256 becomes 512";
    call('K');
    // The set is closed but still on disk, and create does not overwrite it.
    o = create();
    EXPECT_EQ(1071, o.code);
    EXPECT_EQ(906, o.sub);
}

TEST_F(engine, file_numbers_letters_and_closed_files)
{
    // The number is refused before any command runs: ran stays 0, and the pair differs from the
    // one for a closed file.
    for (int bad : {0, 251}) {
        outcome o = call('S', bad);
        EXPECT_EQ(0, o.ran);
        EXPECT_EQ(1041, o.code);
        EXPECT_EQ(919, o.sub);
    }
    // None of these letters is a command, yet a closed file answers 902 first. The same letters
    // give 910 once the set is open, which fixes the order of the two checks.
    for (char letter : {'J', 'Q', 'T'}) {
        outcome o = call(letter);
        EXPECT_EQ(1071, o.code) << "closed: the open check comes first";
        EXPECT_EQ(902, o.sub);
    }
    // On a closed file 'B' reports through result, here -5; on an open one it gives 1.
    outcome b = call('B');
    EXPECT_EQ(-5, b.result);
    ASSERT_EQ(0, create().code);
    for (char letter : {'J', 'Q', 'T'}) {
        outcome o = call(letter);
        EXPECT_EQ(1041, o.code);
        EXPECT_EQ(910, o.sub);
    }
    outcome again = open();
    EXPECT_EQ(1071, again.code);
    EXPECT_EQ(901, again.sub);
}

TEST_F(engine, open_reports_damaged_sets)
{
    outcome o = open();
    EXPECT_EQ(1071, o.code);
    EXPECT_EQ(904, o.sub) << "nothing there yet";
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, call('K').code);
    const std::string def = read_file_bytes(dir.file("kunde.wlm"));
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the next open. Binary mode keeps the \r\n as given.
    auto put = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir.file(file), std::ios::binary) << text;
    };
    // code comes last with a default, so a row needs to name it only when the answer is not 1071.
    struct damage {
        std::string file;
        std::string text;
        int sub;
        int code = 1071;
    };
    // Each variant changes one spot of the sound definition, so the sub code answers for that
    // change alone.
    std::string no_n = def;
    no_n.replace(no_n.find("0N"), 2, "0");
    std::string other_key = def;
    other_key.replace(other_key.find("8\x7f" "12}8"), 6, "7\x7f" "12}7");
    std::string own_type = def;
    own_type.replace(own_type.find("24D"), 3, "24");
    // Counter 1 while no program has the set open is what a changer that ended without closing
    // leaves behind.
    std::string crashed = def;
    crashed.replace(crashed.find("0N"), 2, "1N");
    const damage cases[] = {
        {"kunde.wlm", "2\r\n10\r\n", 908},
        {"kunde.wlm", own_type, 916},
        {"kunde.wlm", other_key, 914},
        {"kunde.wlm", crashed, 912, 1090},  // the repair question, answered "N"
        {"kunde.wlm", no_n, 912, 1090},
    };
    for (const damage& d : cases) {
        put(d.file, d.text);
        o = open();
        EXPECT_EQ(d.code, o.code) << d.sub;
        EXPECT_EQ(d.sub, o.sub);
        EXPECT_EQ('\0', isam_files[fno].name[0]) << "a refused open leaves the file closed";
    }
    put("kunde.wlm", def);
    ASSERT_EQ(0, open().code);
    call('K');
    std::string dbf = read_file_bytes(dir.file("kunde.dbf"));
    std::string wrong = dbf;
    // 96 = 32 + 2 * 32 is the descriptor of NR, the third field, and byte 11 in it is the type.
    // The field table still says 'N'.
    wrong[96 + 11] = 'C';
    put("kunde.dbf", wrong);
    o = open();
    EXPECT_EQ(918, o.sub) << "a dBASE field of another type";
    put("kunde.dbf", dbf);
    // With the other files present a missing definition is 915; 904 above was the answer when
    // there was no file of the set at all.
    std::remove(dir.file("kunde.wlm").c_str());
    o = open();
    EXPECT_EQ(915, o.sub);
    put("kunde.wlm", def);
    std::remove(dir.file("kunde.dbf").c_str());
    o = open();
    EXPECT_EQ(920, o.sub);
}

TEST_F(engine, commands_by_letter)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, insert("MEIER", "ULM", 1).code);
    ASSERT_EQ(0, insert("HUBER", "BONN", 2).code);
    ASSERT_EQ(0, insert("ABEL", "ULM", 3).code);
    // Key 1 must be unique. The insert fails although the place differs, and the count of 3 below
    // shows that nothing was added.
    outcome o = insert("MEIER", "KIEL", 4);
    EXPECT_EQ(1061, o.code);
    EXPECT_EQ(1, o.result) << "the existing record";
    EXPECT_EQ(3, call('A').result);
    // One program has the set open. The crash test gets 2 here while its child holds the set as
    // well.
    EXPECT_EQ(1, call('V').result);
    o = read("HUBER");
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(2, o.result);
    EXPECT_EQ(rec("HUBER", "BONN", 2), last_record.substr(0, 24));
    o = read("ZZZ");
    EXPECT_EQ(1051, o.code);
    o = call('G', fno, 2, 0, 0, 0, isam_test::collated("ULM", 8).c_str());
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(1, o.result) << "equal texts in record order";
    // Steps on from the 'G' above: records 1 and 3 share "ULM", so 3 follows and the next step
    // runs off the end.
    o = call('N', fno, 2);
    EXPECT_EQ(3, o.result);
    o = call('N', fno, 2);
    EXPECT_EQ(1051, o.code);
    // The position belongs to one key: the walk on key 2 gives 'N' no place to go on from on key
    // 1, which is 1021 and not the end-of-file 1051.
    o = call('N', fno, 1);
    EXPECT_EQ(1021, o.code);
    o = call('G', fno, 3, 0, 0, 0, "X");
    EXPECT_EQ(909, o.sub);
    o = call('G', fno, 1, 0, 0, 0, "ABEL");
    EXPECT_EQ(903, o.sub) << "a key text of the wrong length";
    // Read block: three asked, two left after the first.
    ASSERT_EQ(0, call('G', fno, 1, 0, 0, 0, isam_test::collated("ABEL", 10).c_str()).code);
    // Room for all three records asked for, 3 * 24 bytes, though only two come back. The call
    // starts after ABEL, so HUBER and MEIER follow in key order, and result counts them even
    // though the code is 1051.
    std::string block(3 * 24 + 1, '\0');
    int result = 0, code = 0, sub = 0;
    char work[64] = {};
    __isam_entry('M', fno, 1, &result, 1, 3, nullptr, work, block.data(), 0, 0, &code, &sub, 0);
    EXPECT_EQ(2, result);
    EXPECT_EQ(1051, code);
    EXPECT_EQ(rec("HUBER", "BONN", 2) + rec("MEIER", "ULM", 1), block.substr(0, 48));
    // Rewrite: the secondary key moves, key 1 stays.
    o = call('R', fno, 0, 0, 0, 1, keys("MEIER", "ULM").c_str(), keys("MEIER", "AACHEN").c_str(),
             rec("MEIER", "AACHEN", 9).c_str());
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(1, o.result);
    o = call('G', fno, 2, 0, 0, 0, isam_test::collated("AACHEN", 8).c_str());
    EXPECT_EQ(1, o.result);
    EXPECT_EQ(rec("MEIER", "AACHEN", 9), last_record.substr(0, 24));
    // Delete: the dBASE record stays in place, marked.
    o = call('D', fno, 0, 0, 0, 1, nullptr, keys("HUBER", "BONN").c_str());
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(2, o.result);
    EXPECT_EQ(1051, read("HUBER").code);
    EXPECT_EQ(2, call('A').result);
    EXPECT_EQ("", isam_check_index(fno));
    ASSERT_EQ(0, call('K').code);
    // The header takes 129 bytes, so record 2 begins at 129 + 24, and its first byte is the
    // deletion mark.
    EXPECT_EQ('*', read_file_bytes(dir.file("kunde.dbf"))[129 + 24]);
    EXPECT_EQ(0, definition_counter()) << "the close took this process out of the counter";
}

TEST_F(engine, a_file_opened_for_reading_refuses_changes)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, insert("MEIER", "ULM", 1).code);
    ASSERT_EQ(0, call('K').code);
    // The 0 before the last argument opens the set for reading only.
    ASSERT_EQ(0, call('O', fno, 0, 1, 2, 0, name.c_str(), desc, flags.c_str(), 0, 1).code);
    EXPECT_EQ(0, read("MEIER").code) << "reading takes the record lock as usual";
    outcome o = insert("HUBER", "BONN", 2);
    EXPECT_EQ(1063, o.code);
    EXPECT_EQ(0, o.sub);
    o = call('D', fno, 0, 0, 0, 1, nullptr, keys("MEIER", "ULM").c_str());
    EXPECT_EQ(1063, o.code);
    o = call('R', fno, 0, 0, 0, 1, keys("MEIER", "ULM").c_str(), keys("MEIER", "ULM").c_str(),
             rec("MEIER", "ULM", 5).c_str());
    EXPECT_EQ(1063, o.code);
    EXPECT_EQ(1, call('A').result);
}

TEST_F(engine, a_refused_insert_or_delete_changes_nothing)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, insert("MEIER", "ULM", 1).code);
    const std::string dbf = read_file_bytes(dir.file("kunde.dbf"));
    const int counter = definition_counter();
    // The secondary part is one byte too long: refused before key 1 is placed.
    outcome o = call('I', fno, 0, 0, 0, 1, nullptr, (isam_test::collated("HUBER", 10) + "|" + isam_test::collated("BONN", 9)).c_str(),
                     rec("HUBER", "BONN", 2).c_str());
    EXPECT_EQ(1041, o.code);
    EXPECT_EQ(903, o.sub);
    EXPECT_EQ(1051, read("HUBER").code) << "no key 1 entry was left behind";
    EXPECT_EQ(dbf, read_file_bytes(dir.file("kunde.dbf"))) << "no record was written";
    EXPECT_EQ(counter, definition_counter());
    // A delete whose secondary entry is missing keeps the record and its keys.
    o = call('D', fno, 0, 0, 0, 1, nullptr, keys("MEIER", "KIEL").c_str());
    EXPECT_EQ(1051, o.code);
    EXPECT_EQ(801, o.sub);
    o = read("MEIER");
    ASSERT_EQ(0, o.code) << "key 1 is back";
    // 129 is the deletion byte of record 1, directly behind the header.
    EXPECT_EQ(' ', read_file_bytes(dir.file("kunde.dbf"))[129]) << "the record is not marked deleted";
    EXPECT_EQ(1, call('A').result);
    EXPECT_EQ("", isam_check_index(fno));
}

TEST_F(engine, emptying_keeps_the_structure_and_drops_the_records)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, insert("MEIER", "ULM", 1).code);
    ASSERT_EQ(0, insert("HUBER", "BONN", 2).code);
    outcome o = call('B');
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_EQ(1, o.result);
    EXPECT_EQ(0, call('A').result);
    EXPECT_EQ(1051, read("MEIER").code);
    ASSERT_EQ(0, insert("ABEL", "ULM", 3).code);
    EXPECT_EQ(1, read("ABEL").result) << "record numbers start again";
    call('K');
    // Only ABEL is left after the header, so emptying also dropped the two old records from the
    // data file; they were not just marked.
    EXPECT_EQ(129u + 24, read_file_bytes(dir.file("kunde.dbf")).size());
}

TEST_F(engine, a_crashed_changer_is_repaired_but_a_running_one_is_not)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, call('K').code);
    int to_parent[2];
    int to_child[2];
    ASSERT_EQ(0, pipe(to_parent));
    ASSERT_EQ(0, pipe(to_child));
    pid_t pid = fork();
    char c = 0;
    if (pid == 0) {
        // A running program that changed the file and keeps it open.
        isam_reset_file(fno);
        int ok = open().code == 0 && insert("MEIER", "ULM", 1).code == 0;
        (void)!::write(to_parent[1], &c, 1);
        (void)!::read(to_child[0], &c, 1);
        _exit(ok ? 0 : 1);  // ends without closing: a crash
    }
    // The :: is needed because the fixture has a read() of its own that hides the system call. The
    // byte arrives once the child has inserted its record.
    ASSERT_EQ(1, ::read(to_parent[0], &c, 1));
    EXPECT_EQ(1, definition_counter());
    outcome o = open();
    EXPECT_EQ(0, o.code) << "the counter belongs to a running program";
    EXPECT_EQ(2, call('V').result);
    EXPECT_EQ(0, read("MEIER").code) << "its change is visible";
    // The parent closes before it lets the child end, so afterwards no program has the set open.
    // It only read, so its close leaves the counter at 1.
    ASSERT_EQ(0, call('K').code);
    ASSERT_EQ(1, ::write(to_child[1], &c, 1));
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(1, definition_counter()) << "the crashed program never took itself out";
    // The counter is 1 as it was at the first open; the only difference is that the program behind
    // it has ended.
    o = open();
    EXPECT_EQ(1090, o.code) << "now the changer is gone: the repair is offered (and declined here)";
    EXPECT_EQ(912, o.sub);
}

TEST_F(engine, a_rewrite_finds_the_record_inserted_again_after_the_one_read_was_deleted)
{
    ASSERT_EQ(0, create().code);
    ASSERT_EQ(0, insert("MEIER", "ULM", 1).code);
    call('L');  // records read for update stay locked
    // The flag is set around this one read only, so the calls after it run without it.
    isam_update_read[fno] = 1;
    ASSERT_EQ(0, read("MEIER", 2).code) << "read for rewrite: record 1, kept locked";
    isam_update_read[fno] = 0;
    // Record 1 stays in the file marked as deleted, so the new MEIER becomes record 2. The rewrite
    // must go by the old key text, since the number remembered from the read would lead to the
    // deleted record.
    ASSERT_EQ(0, call('D', fno, 0, 0, 0, 1, nullptr, keys("MEIER", "ULM").c_str()).code);
    outcome o = insert("MEIER", "BONN", 2);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(2, o.result) << "a dBASE record number is not handed out again";
    o = call('R', fno, 0, 0, 0, 1, keys("MEIER", "BONN").c_str(), keys("MEIER", "KIEL").c_str(),
             rec("MEIER", "KIEL", 3).c_str());
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_EQ(2, o.result) << "the record inserted last, not the one read before";
    EXPECT_EQ("", isam_check_set(fno));
}

TEST_F(engine, without_commit_a_single_use_file_keeps_its_header_until_close_or_a_commit)
{
    // The number of live records sits at byte 16 of the header page, four bytes with the lowest
    // first. Reading them as unsigned char keeps bytes from 0x80 up from turning negative.
    auto live_on_disk = [&] {
        std::string idx = read_file_bytes(dir.file("kunde.i1"));
        const unsigned char* p = reinterpret_cast<const unsigned char*>(idx.data()) + 16;
        return static_cast<int>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
    };
    // Closing and opening again puts a header with 0 live records on disk, the starting point for
    // the checks below.
    ASSERT_EQ(0, create(0).code);
    ASSERT_EQ(0, call('K').code);
    ASSERT_EQ(0, open(0).code);
    const char* names[] = {"MEIER", "HUBER", "SCHMIDT"};
    // Three inserts and one delete, none asking for a commit: 3 - 1 = 2 in memory while the disk
    // still says 0.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, call('I', fno, 0, 0, 0, 0, nullptr, keys(names[i], "ULM").c_str(),
                          rec(names[i], "ULM", i).c_str()).code);
    ASSERT_EQ(0, call('D', fno, 0, 0, 0, 0, nullptr, keys("HUBER", "ULM").c_str()).code);
    EXPECT_EQ(2, call('A').result) << "the count in memory is current";
    EXPECT_EQ(0, live_on_disk()) << "page 1 waits for the close";
    EXPECT_EQ(1, definition_counter()) << "meanwhile the counter marks the index as changed";
    ASSERT_EQ(0, call('I', fno, 0, 0, 0, 1, nullptr, keys("BAUER", "BONN").c_str(),
                      rec("BAUER", "BONN", 7).c_str()).code);
    EXPECT_EQ(3, live_on_disk()) << "a committing change writes the header at once";
    // Uncommitted again: the disk keeps 3 until the close writes 2.
    ASSERT_EQ(0, call('D', fno, 0, 0, 0, 0, nullptr, keys("BAUER", "BONN").c_str()).code);
    ASSERT_EQ(0, call('K').code);
    EXPECT_EQ(2, live_on_disk()) << "the close writes what was kept back";
    EXPECT_EQ(0, definition_counter());
    ASSERT_EQ(0, open(0).code);
    EXPECT_EQ(2, call('A').result);
    EXPECT_EQ(0, read("SCHMIDT").code);
    EXPECT_EQ(1051, read("BAUER").code);
    EXPECT_EQ("", isam_check_index(fno));
}

TEST_F(engine, a_change_of_a_set_with_twenty_one_deep_keys_gets_every_page_it_needs)
{
    // Key 1 is the name; keys 2 to 21 are five characters each from
    // positions 1 to 20. With 512-byte pages a few hundred records make every
    // tree three levels deep, so one insert runs through more than sixty
    // pages, and the pages of its finished keys must make room for the next.
    std::string description = "24|10\x7f" "2}10";
    // Key k starts at position k - 1, so key 21 covers positions 20 to 24 and ends exactly with
    // the record.
    for (int k = 2; k <= 21; ++k)
        description += "|5\x7f" + std::to_string(k - 1) + "}5";
    ASSERT_EQ(0, call('C', fno, 0, 1, 21, 512, name.c_str(), description.c_str(), flags.c_str(), 1, 1).code);
    for (int nr = 1; nr <= 1500; ++nr) {
        // NR with its zeros, as a key on the number field alone holds it.
        std::string record = rec(isam_test::spread_name(nr, 9), isam_test::spread_name(nr * 3, 7), nr);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%05d", nr);
        // NR fills offsets 19 to 23. rec() pads it with blanks, so 7 becomes "00007" here, before
        // the keys are cut from the record and so agree with it.
        record.replace(19, 5, digits);
        std::string keys = isam_test::collated(record.substr(1, 10), 10);
        for (int k = 2; k <= 21; ++k)
            keys += "|" + isam_test::collated(record.substr(static_cast<std::size_t>(k - 2), 5), 5);
        const outcome o = call('I', fno, 0, 0, 0, 1, nullptr, keys.c_str(), record.c_str());
        ASSERT_EQ(0, o.code) << "record " << nr << ": " << o.code << "/" << o.sub;
    }
    EXPECT_EQ("", isam_check_set(fno));
}

} // namespace
