// Reorganisation end to end over real file sets: deleted records dropped and
// the rest renumbered, an emptied file, a record length that grows and
// shrinks, many sort runs merged, duplicate primary keys asked about and
// really dropped, the repair question, and a file loaded anew from a record
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "db/reorg_run.h"
#include "tests/support/db_field.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::read_file_bytes;
using test_support::set_db_field;

constexpr int fno = 23;
// dBASE: deletion byte, NAME C10, ORT C8, NR N5 (24 bytes); key 1 NAME, key 2 ORT.
const char* const dbase_desc = "24|10\x7f" "2}10|8\x7f" "12}8";
// Passed in the record argument of 'C' and 'O', where other commands carry a record.
const std::string flags(21, 'N');

bool exists(const std::string& path)
{
    return static_cast<bool>(std::ifstream(path));
}

// Reads four bytes, lowest first: 20 4E 00 00 (hex) gives 20000. The step through unsigned char
// matters where char is signed: a byte from 0x80 up would otherwise be sign-extended and spoil the
// higher bytes.
uint32_t u32(const std::string& s, std::size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

// Brings a text to the form in which keys are stored: cut or blank-padded to the width, then
// collated in place. Key arguments and the expected sort order both go through here, so they
// follow the same collation.
std::string collated(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    key_collate_n(text.data(), static_cast<int32_t>(width), 1);
    return text;
}

// What one command gave back: code is 0 on success and sub holds the detail of a failure. The
// meaning of result depends on the letter: a record number for 'I' and 'S', the number of live
// records for 'A'.
struct outcome {
    int code;
    int sub;
    int result;
};

// These four are globals because the hooks are lambdas without captures. They outlive a test, so
// SetUp clears them and sets the answer back to 'J'.
std::vector<std::string> asked;
std::vector<std::string> waiting_messages;
std::vector<std::string> progress;
int answer = 'J';

class reorg : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_field_table.file = fno;
        db_field_table.count = 3;
        set_db_field(0, "NAME", 'C', 10, 0);
        set_db_field(1, "ORT", 'C', 8, 0);
        set_db_field(2, "NR", 'N', 5, 0);
        name = dir.file("Kunde");
        lower = dir.file("kunde");
        old_wait = isam_set_wait_hook([](int) {});
        // Both texts of a question are kept as one string joined by '|', and the reply is whatever
        // answer holds at that moment, so a test can change it between two rebuilds.
        old_ask = isam_set_ask_hook([](const char* a, const char* b) {
            asked.push_back(std::string(a) + "|" + b);
            return answer;
        });
        // Type 1 messages are kept apart from the others, so a test can count them without the
        // progress lines in between.
        old_message = isam_set_message_hook([](int type, const char* text) {
            (type == 1 ? waiting_messages : progress).push_back(text);
        });
        asked.clear();
        waiting_messages.clear();
        progress.clear();
        answer = 'J';
        // The size of a sort run in bytes. One test lowers it, so it is set here and again in
        // TearDown to keep the tests independent of their order.
        isam_reorg_block_size = 130000;
    }
    void TearDown() override
    {
        // Goes over the whole slot table, not just fno, so that no set stays open for the next
        // test. The closing comes before the old hooks return, so a message or question in it
        // still goes to the test's hooks.
        for (int f = 1; f <= isam_max_file; ++f)
            if (isam_files[f].name[0] != '\0')
                call('K', f);
        isam_set_wait_hook(old_wait);
        isam_set_ask_hook(old_ask);
        isam_set_message_hook(old_message);
        isam_reorg_block_size = 130000;
    }
    // Sends one command and returns what came back. result goes both ways: its value is handed in
    // (open_shared passes 1) and the entry's value replaces it. The record buffer has at least 320
    // bytes, since a read writes its record there, and last_record keeps it up to the first zero
    // byte.
    outcome call(char letter, int file = fno, int a = 0, int result = 0, int type = 0, int b = 0,
                 const char* text1 = nullptr, const char* text2 = nullptr, const char* record = nullptr,
                 int c = 0, int d = 0)
    {
        outcome o{};
        std::string t2 = text2 ? text2 : "";
        t2.resize(t2.size() + 256, '\0');
        std::string r = record ? record : "";
        r.resize(std::max<std::size_t>(r.size(), 256) + 64, '\0');
        o.result = result;
        __isam_entry(letter, file, a, &o.result, type, b, text1, t2.data(), r.data(), c, d, &o.code, &o.sub, 0);
        last_record = r.c_str();
        return o;
    }
    // Creates with as many keys as the description has and with index pages of 1024 bytes, the
    // size by which the emptying test computes its offsets. dbase chooses between the dBASE layout
    // with field descriptors and the own layout.
    outcome create(const char* desc, int dbase)
    {
        return call('C', fno, 0, 0, count_keys(desc), 1024, name.c_str(), desc, flags.c_str(), 1, dbase);
    }
    outcome open(const char* desc, int dbase)
    {
        return call('O', fno, 0, 0, count_keys(desc), 0, name.c_str(), desc, flags.c_str(), 1, dbase);
    }
    // Each key is introduced by one '|', so "24|...|..." gives 2. The count and the description
    // therefore cannot disagree.
    static int count_keys(const char* desc) { return static_cast<int>(std::count(desc, desc + std::strlen(desc), '|')); }

    // Builds a record of exactly 24 bytes: a blank deletion byte, then 10 + 8 + 5. The widths in
    // the format are minimums, so a longer name would shift the fields behind it; callers keep
    // within the widths.
    static std::string rec(const std::string& n, const std::string& ort, int nr)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %-10s%-8s%5d", n.c_str(), ort.c_str(), nr);
        return buf;
    }
    // Inserts with the keys as the statements give them: collated, upper-cased.
    outcome insert(const std::string& n, const std::string& ort, int nr)
    {
        // The keys are collated but the record keeps the text as given, so a stored name can
        // differ in case from its key.
        std::string keys = collated(n, 10) + "|" + collated(ort, 8);
        return call('I', fno, 0, 0, 0, 0, nullptr, keys.c_str(), rec(n, ort, nr).c_str());
    }
    // Inserts with the name key as given (as a program that bypassed the
    // collation would have stored it).
    outcome insert_raw(const std::string& n, const std::string& ort, int nr)
    {
        // Just the name key skips the collation. A rebuild makes its keys from the records and
        // collates them, so two keys that differ here can become equal there.
        std::string k1 = n;
        k1.resize(10, ' ');
        std::string keys = k1 + "|" + collated(ort, 8);
        return call('I', fno, 0, 0, 0, 0, nullptr, keys.c_str(), rec(n, ort, nr).c_str());
    }
    outcome remove(const std::string& n, const std::string& ort)
    {
        std::string keys = collated(n, 10) + "|" + collated(ort, 8);
        return call('D', fno, 0, 0, 0, 0, nullptr, keys.c_str());
    }
    outcome read(const std::string& n)
    {
        // Exact lookup in key 1; a name without an entry comes back as code 1051, otherwise result
        // is the record number.
        std::string k = collated(n, 10);
        return call('S', fno, 1, 0, 0, 0, k.c_str());
    }
    // Opens the set for single use and rebuilds it with the current structure
    // (the old record length given, or the current one).
    int reorganise(const char* desc, int dbase, int mode, int old_length = 0)
    {
        // Returns the value of __isam_reorganise, 0 or -1; the codes of a failure are then in
        // isam_work.
        outcome o = open(desc, dbase);
        EXPECT_EQ(o.code, 0) << o.sub;
        // A first command opens the data file and the old index, as a
        // running program has them.
        EXPECT_EQ(call('A').code, 0);
        // Records written into the data file behind the index's back make
        // the open repair the set first; what is shown here is this rebuild.
        progress.clear();
        // The request does not name the file; the rebuild takes its slot from isam_work.file,
        // which therefore has to be set before the call.
        isam_work.file = fno;
        isam_reorg_request rq;
        rq.mode = mode;
        rq.old_record_length = old_length;
        return __isam_reorganise(rq);
    }
    // Every record in key 1 order (NAME fields), walking with READ-NEXT.
    std::vector<std::string> names_in_order()
    {
        // The key of ten blanks makes 'G' land on the first entry, and 'N' steps on until it
        // returns a code other than 0. The names keep their trailing blanks, so expected values
        // are ten characters long.
        std::vector<std::string> out;
        std::string low(10, ' ');
        outcome o = call('G', fno, 1, 0, 0, 0, low.c_str());
        while (o.code == 0) {
            out.push_back(last_record.substr(1, 10));
            o = call('N', fno, 1);
        }
        return out;
    }
    int definition_counter()
    {
        // Reads the number that stands before the first "N" at a line end: a line "1N" gives 1.
        // The refused repair below leaves it at 1, a finished rebuild at 0. std::stoi throws when
        // no number stands there, which fails the test.
        std::string t = read_file_bytes(lower + ".wlm");
        std::size_t n = t.find("N\r\n");
        std::size_t start = t.rfind("\n", n) + 1;
        return std::stoi(t.substr(start, n - start));
    }
    // The rebuild's own files: the new data and index, the helper files of the sort, and the new
    // definition before and after its commit. None may outlast a rebuild, whether it succeeds or
    // is refused.
    void expect_no_work_files()
    {
        for (const char* ext : {".r", ".ri1", ".h1", ".h2", ".rwt", ".rwl"})
            EXPECT_FALSE(exists(lower + ext)) << ext;
    }

    test_support::TempDir dir;
    std::string name;
    std::string lower;
    std::string last_record;
    isam_wait_fn old_wait = nullptr;
    isam_ask_fn old_ask = nullptr;
    isam_message_fn old_message = nullptr;
};

// Inserted as 1 Emil, 2 Anna, 3 Dora, 4 Bert, 5 Carl. Without 2 and 4 the rest move up in place:
// Emil 1, Dora 2, Carl 3. The names are not in alphabetical order, so a rebuild that wrote records
// in key order would show.
TEST_F(reorg, deleted_records_are_dropped_and_the_rest_renumbered)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    const char* names[] = {"Emil", "Anna", "Dora", "Bert", "Carl"};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(insert(names[i], "Ulm", i + 1).code, 0);
    ASSERT_EQ(remove("Anna", "Ulm").code, 0);
    ASSERT_EQ(remove("Bert", "Ulm").code, 0);
    ASSERT_EQ(call('K').code, 0);

    ASSERT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), 0) << isam_work.code << "/" << isam_work.sub_code;
    EXPECT_EQ(isam_files[fno].name[0], '\0') << "left closed";
    expect_no_work_files();
    EXPECT_EQ(definition_counter(), 0);

    const std::string dbf = read_file_bytes(lower + ".dbf");
    // Bytes 8 and 9 of a dBASE header hold its length, low byte first; the records start right
    // behind it.
    const int header_length = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
    EXPECT_EQ(u32(dbf, 4), 3u);
    // The exact size shows that the dropped records are really gone from the file and not just
    // marked as deleted.
    ASSERT_EQ(dbf.size(), static_cast<std::size_t>(header_length + 3 * 24));
    // The live records keep their old order.
    EXPECT_EQ(dbf.substr(static_cast<std::size_t>(header_length)), rec("Emil", "Ulm", 1) + rec("Dora", "Ulm", 3) + rec("Carl", "Ulm", 5));

    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(read("Dora").result, 2);
    EXPECT_EQ(read("Carl").result, 3);
    // The key has to disappear together with the record.
    EXPECT_EQ(read("Anna").code, 1051);
    EXPECT_EQ(call('A').result, 3);
    EXPECT_EQ(isam_check_index(fno), "");
    // Further inserts continue after the renumbered records.
    EXPECT_EQ(insert("Fritz", "Ulm", 6).result, 4);
    EXPECT_EQ(names_in_order(), (std::vector<std::string>{"Carl      ", "Dora      ", "Emil      ", "Fritz     "}));
}

TEST_F(reorg, emptying_keeps_the_structure_and_nothing_else)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(insert("N" + std::to_string(i), "Ort", i).code, 0);
    ASSERT_EQ(call('K').code, 0);
    const std::string before = read_file_bytes(lower + ".dbf");
    const int header_length = static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9]) << 8;

    ASSERT_EQ(reorganise(dbase_desc, 1, reorg_empty), 0);
    const std::string dbf = read_file_bytes(lower + ".dbf");
    EXPECT_EQ(dbf.size(), static_cast<std::size_t>(header_length));
    EXPECT_EQ(u32(dbf, 4), 0u);
    // The comparison starts at byte 8 because the bytes before it hold the date of the last change
    // and the record count, which may differ.
    EXPECT_EQ(dbf.substr(8, header_length - 8), before.substr(8, header_length - 8)) << "same field descriptors";
    const std::string index = read_file_bytes(lower + ".i1");
    ASSERT_EQ(index.size(), 4u * 1024);  // header, two roots, user slots
    EXPECT_EQ(u32(index, 0), 5u);   // next page: 2 keys + 3
    EXPECT_EQ(u32(index, 16), 0u);  // live records
    // Pages count from 1, so root 2 begins at offset 1024 and root 3 at 2048. The expected string
    // is given its length because it contains zero bytes.
    for (int root = 2; root <= 3; ++root)
        EXPECT_EQ(index.substr(static_cast<std::size_t>(root - 1) * 1024, 3), std::string("B\0\0", 3));
    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(call('A').result, 0);
    EXPECT_EQ(insert("Neu", "Ort", 1).result, 1);
}

TEST_F(reorg, a_record_length_that_grows_fills_and_one_that_shrinks_cuts)
{
    // Own layout: record 1 holds the highest record number; key 1 bytes 1-6,
    // key 2 bytes 7-10.
    const char* desc20 = "20|6\x7f" "1}6|4\x7f" "7}4";
    const char* desc26 = "26|6\x7f" "1}6|4\x7f" "7}4";
    const char* desc12 = "12|6\x7f" "1}6|4\x7f" "7}4";
    // There is no deletion byte in this layout, so key 1 begins at byte 1 and not at byte 2.
    ASSERT_EQ(create(desc20, 0).code, 0);
    const std::vector<std::string> records{"CCCCCC2222abcdefghij", "AAAAAA3333klmnopqrst", "BBBBBB1111uvwxyz0123"};
    for (const std::string& r : records) {
        std::string keys = collated(r.substr(0, 6), 6) + "|" + collated(r.substr(6, 4), 4);
        ASSERT_EQ(call('I', fno, 0, 0, 0, 0, nullptr, keys.c_str(), r.c_str()).code, 0);
    }
    ASSERT_EQ(call('K').code, 0);

    struct step {
        const char* from;
        const char* to;
        int old_length;
        int new_length;
    };
    // The second step works on the result of the first: 20 bytes become 26 with six blanks at the
    // end, and these 26 are then cut to 12. Both keys lie within the first 10 bytes and survive
    // the cut.
    for (const step& s : {step{desc20, desc26, 20, 26}, step{desc26, desc12, 26, 12}}) {
        ASSERT_EQ(open(s.from, 0).code, 0);
        // The program now declares the new record length.
        isam_files[fno].record_length = s.new_length;
        isam_work.file = fno;
        isam_reorg_request rq;
        rq.mode = reorg_repair;
        rq.asked = true;
        rq.structure_changed = true;
        rq.old_record_length = s.old_length;
        ASSERT_EQ(__isam_reorganise(rq), 0) << isam_work.code << "/" << isam_work.sub_code;
        const std::string data = read_file_bytes(lower);
        // Four slots for three records, since slot 1 is the count record. It holds 4, the highest
        // record number, in two bytes.
        ASSERT_EQ(data.size(), static_cast<std::size_t>(4 * s.new_length)) << s.new_length;
        EXPECT_EQ(data.substr(0, 2), std::string("4\0", 2));
        for (std::size_t i = 0; i < records.size(); ++i) {
            std::string want = records[i];
            // No record has more than its 20 original bytes, so the expected text is cut to the
            // shorter length first and then filled with blanks: for 26 that is 20 bytes and 6
            // blanks, for 12 just the first 12.
            want.resize(static_cast<std::size_t>(std::min(s.new_length, 20)));
            want.resize(static_cast<std::size_t>(s.new_length), ' ');
            EXPECT_EQ(data.substr((i + 1) * static_cast<std::size_t>(s.new_length), static_cast<std::size_t>(s.new_length)), want);
        }
        ASSERT_EQ(open(s.to, 0).code, 0) << "the stored structure is the new one";
        EXPECT_EQ(call('A').result, 3);
        EXPECT_EQ(isam_check_index(fno), "");
        std::string k = collated("BBBBBB", 6);
        // Numbering starts at 2 behind the count record, so the third record inserted is number 4.
        EXPECT_EQ(call('S', fno, 1, 0, 0, 0, k.c_str()).result, 4);
        ASSERT_EQ(call('K').code, 0);
    }
}

// Three groups of 300 names come in rising, falling and random order, so the sort meets input that
// is already sorted, reversed and mixed. The records lie in the data file in that order, and the
// rebuilt index has to match a plain std::sort by collated key.
TEST_F(reorg, many_runs_are_merged_for_every_key_order)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    // The fixed seed gives the same names and places in each run, so the number of sort runs
    // checked below does not vary.
    std::mt19937 rng(5);
    std::vector<std::string> expected;
    const int count = 300;
    for (const char* order : {"ascending", "descending", "random"}) {
        for (int i = 0; i < count; ++i) {
            int k = std::string(order) == "ascending" ? i : std::string(order) == "descending" ? count - i : static_cast<int>(rng() % 100000);
            char n[16];
            // The first letter of the order (a, d or r) starts the name, so the three groups
            // cannot collide with each other.
            std::snprintf(n, sizeof n, "%c%05d%c", order[0], k, 'a' + i % 26);
            char ort[16];
            std::snprintf(ort, sizeof ort, "O%03d", static_cast<int>(rng() % 40));
            outcome o = insert(n, ort, i);
            // A random name may come twice and then be refused as a duplicate key; such a name is
            // not expected later either.
            if (o.code == 0)
                expected.push_back(std::string(n) + std::string(10 - std::strlen(n), ' '));
        }
    }
    ASSERT_EQ(call('K').code, 0);
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return collated(a, 10) < collated(b, 10);
    });

    // An entry is the 10 key bytes and 4 more, so a block of 560 bytes holds 40. From 881 to 900
    // entries make 23 runs, the last number in the first merge line.
    isam_reorg_block_size = 14 * 40;  // 40 entries of key 1 per run
    ASSERT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), 0) << isam_work.code << "/" << isam_work.sub_code;
    expect_no_work_files();
    const auto merges = std::count_if(progress.begin(), progress.end(), [](const std::string& l) { return l.rfind("Merge Key-0: 1 23", 0) == 0; });
    EXPECT_EQ(merges, 1) << "900 entries in runs of 40";
    // Messages count keys from 0, so Key-1 is the place key. Its entries take 12 bytes, 560 / 12
    // gives 46 a run, and 900 entries make 20 runs.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const std::string& l) { return l.rfind("Merge Key-1: 8 ", 0) == 0; }));

    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(call('A').result, static_cast<int>(expected.size()));
    EXPECT_EQ(isam_check_index(fno), "");
    EXPECT_EQ(names_in_order(), expected);
}

// The records are 1 Anna, 2 meier, 3 Zora, 4 MEIER. The first rebuild is refused and must change
// nothing, because the second one, which is allowed to drop a record, starts from the same files.
TEST_F(reorg, a_duplicate_primary_key_is_asked_and_really_dropped)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    // "meier" and "MEIER" were stored as different keys; rebuilt keys are
    // upper-cased, so the two collide.
    ASSERT_EQ(insert("Anna", "Ulm", 1).code, 0);
    ASSERT_EQ(insert_raw("meier", "Bonn", 2).code, 0);
    ASSERT_EQ(insert("Zora", "Ulm", 3).code, 0);
    ASSERT_EQ(insert_raw("MEIER", "Kiel", 4).code, 0);
    ASSERT_EQ(call('K').code, 0);
    const std::string old_dbf = read_file_bytes(lower + ".dbf");
    const std::string old_index = read_file_bytes(lower + ".i1");

    answer = 'N';
    EXPECT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), -1);
    EXPECT_EQ(isam_work.code, 1090);
    EXPECT_EQ(isam_work.sub_code, 917);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Fehler: Doppelter Prim\x84rkey in Datei: Kunde|Weiter ?  Satz geht verloren, wenn Ja !!!");
    EXPECT_NE(std::find(progress.begin(), progress.end(), rec("MEIER", "Kiel", 4)), progress.end()) << "record shown";
    // A no is given in the middle of the rebuild, when work files may exist already, so data and
    // index are compared byte for byte.
    EXPECT_EQ(read_file_bytes(lower + ".dbf"), old_dbf);
    EXPECT_EQ(read_file_bytes(lower + ".i1"), old_index);
    expect_no_work_files();

    answer = 'J';
    asked.clear();
    ASSERT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), 0) << isam_work.code << "/" << isam_work.sub_code;
    EXPECT_EQ(asked.size(), 1u);
    // The dropped record is also shown in a type 1 message, which comes once, for the one record
    // lost.
    ASSERT_EQ(waiting_messages.size(), 1u);
    EXPECT_NE(waiting_messages[0].find("MEIER"), std::string::npos) << waiting_messages[0];
    const std::string dbf = read_file_bytes(lower + ".dbf");
    const int header_length = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
    EXPECT_EQ(u32(dbf, 4), 3u);
    // Of two records with the same key the earlier one stays: "meier" is number 2 and "MEIER",
    // number 4, is dropped. Zora keeps number 3.
    EXPECT_EQ(dbf.substr(static_cast<std::size_t>(header_length)),
              rec("Anna", "Ulm", 1) + rec("meier", "Bonn", 2) + rec("Zora", "Ulm", 3));
    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(call('A').result, 3);
    EXPECT_EQ(isam_check_index(fno), "");
    // "Meier" is collated to the same key as the stored "meier", which it would not have matched
    // before the rebuild.
    EXPECT_EQ(read("Meier").result, 2);
    EXPECT_EQ(read("Zora").result, 3);
    // The first place-key entry not below "KIEL" is Anna's "ULM": the dropped
    // record left no key behind.
    EXPECT_EQ(call('G', fno, 2, 0, 0, 0, collated("Kiel", 8).c_str()).result, 1);
    EXPECT_EQ(last_record.substr(1, 10), "Anna      ");
}

TEST_F(reorg, the_repair_question)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    ASSERT_EQ(insert("Anna", "Ulm", 1).code, 0);
    ASSERT_EQ(call('K').code, 0);

    answer = 'N';
    // A no to the repair gives sub code 912, where the duplicate question gives 917; the code is
    // 1090 for both. The slot is closed again, so the damaged set is not left open.
    EXPECT_EQ(reorganise(dbase_desc, 1, reorg_repair), -1);
    EXPECT_EQ(isam_work.code, 1090);
    EXPECT_EQ(isam_work.sub_code, 912);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Die Datei Kunde ist defekt.|Soll die Datei reorganisiert werden ?");
    EXPECT_EQ(definition_counter(), 1) << "the question comes again";
    EXPECT_EQ(isam_files[fno].name[0], '\0');

    answer = 'J';
    isam_work.file = fno;
    // Asked again, as the next open does (the structure is still set).
    std::strncpy(isam_files[fno].name, lower.c_str(), sizeof isam_files[fno].name - 1);
    isam_reorg_request rq;
    rq.mode = reorg_repair;
    ASSERT_EQ(__isam_reorganise(rq), 0) << isam_work.code << "/" << isam_work.sub_code;
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(definition_counter(), 0);
    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(read("Anna").result, 1);

    ASSERT_EQ(call('K').code, 0);
    // With this switch at 0 the repair is refused without asking, so the number of questions stays
    // at 2. The switch is a global and goes back to 1 right after the call, before any check.
    isam_auto_reorganise = 0;
    EXPECT_EQ(reorganise(dbase_desc, 1, reorg_repair), -1);
    isam_auto_reorganise = 1;
    EXPECT_EQ(isam_work.sub_code, 912) << "without automatic repair the answer is no";
    EXPECT_EQ(asked.size(), 2u);

    // The opposite case: the repair runs without a question. rq still asks for reorg_repair, and
    // the slot needs its name again because the refusal before closed it.
    isam_ask_before_reorganise = 0;
    std::strncpy(isam_files[fno].name, lower.c_str(), sizeof isam_files[fno].name - 1);
    isam_work.file = fno;
    EXPECT_EQ(__isam_reorganise(rq), 0);
    isam_ask_before_reorganise = 1;
    EXPECT_EQ(asked.size(), 2u) << "no question with the switch off";
    EXPECT_EQ(definition_counter(), 0);
}

} // namespace

namespace {

// Uses the normal block size, with enough records that neither key fits into one sort run.
// Inserting them one by one is avoided by building the data file in memory.
TEST_F(reorg, twenty_thousand_records_make_three_runs_and_one_merge_pass)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    ASSERT_EQ(call('K').code, 0);
    // The records are written straight into the data file; the old index is
    // never read by the rebuild.
    std::string dbf = read_file_bytes(lower + ".dbf");
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        char n[16];
        // 7919 has no factor in common with 20000, so i * 7919 mod 20000 takes each value from 0
        // to 19999 exactly once: the keys are scattered but without duplicates. The largest
        // product, about 158 million, fits into an int.
        std::snprintf(n, sizeof n, "K%09d", (i * 7919) % count);
        dbf += rec(n, "Ort" + std::to_string(i % 97), i % 1000);
    }
    // The record count in the header has to match the appended records. 20000 is 0x4E20, written
    // low byte first as 20 4E 00 00.
    for (int b = 0; b < 4; ++b)
        dbf[4 + static_cast<std::size_t>(b)] = static_cast<char>((count >> (8 * b)) & 0xFF);
    // The temporary stream is flushed and closed at the end of the statement, before the set is
    // opened.
    std::ofstream(lower + ".dbf", std::ios::binary) << dbf;

    ASSERT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), 0) << isam_work.code << "/" << isam_work.sub_code;
    std::vector<std::string> merges;
    for (const std::string& l : progress)
        if (l.rfind("Merge", 0) == 0)
            merges.push_back(l);
    // Key 1: 130000 / 14 = 9285 entries a run; key 2: 130000 / 12 = 10833.
    ASSERT_EQ(merges.size(), 2u);
    // 20000 entries in runs of 9285 make 3 runs, in runs of 10833 they make 2. The 54 blanks fill
    // the 16 characters of the line up to 70.
    EXPECT_EQ(merges[0], "Merge Key-0: 1 3" + std::string(54, ' '));
    EXPECT_EQ(merges[1], "Merge Key-1: 1 2" + std::string(54, ' '));
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Reorganisiert gesamt: 20000"), progress.end());
    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    EXPECT_EQ(call('A').result, count);
    EXPECT_EQ(isam_check_index(fno), "");
    // Searches for the i whose key is 7. That is 3753, since 3753 * 7919 = 29720007, which leaves
    // 7; the record number is therefore 3754. The search ends because each key occurs once.
    int holder = 0;
    while ((holder * 7919) % count != 7)
        ++holder;
    EXPECT_EQ(read("K000000007").result, holder + 1) << "record i + 1 holds key i * 7919 mod 20000";
}

// The rebuild does its whole work and fails at the rename that would commit it. Up to that point
// the old files must be untouched, and the new ones have to be removed again.
TEST_F(reorg, a_failed_commit_leaves_the_old_set_and_no_work_files)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    ASSERT_EQ(insert("Anna", "Ulm", 1).code, 0);
    ASSERT_EQ(insert("Bert", "Ulm", 2).code, 0);
    ASSERT_EQ(remove("Anna", "Ulm").code, 0);
    ASSERT_EQ(call('K').code, 0);
    const std::string old_dbf = read_file_bytes(lower + ".dbf");
    const std::string old_index = read_file_bytes(lower + ".i1");
    const std::string old_wlm = read_file_bytes(lower + ".wlm");
    // A folder in the way of the committed definition: the rename fails.
    std::filesystem::create_directories(lower + ".rwl/x");

    EXPECT_EQ(reorganise(dbase_desc, 1, reorg_rebuild), -1);
    // Errors of the system are reported as 2000 plus errno; renaming a file onto a folder gives
    // EISDIR.
    EXPECT_EQ(isam_work.code, 2000 + EISDIR);
    ASSERT_EQ(waiting_messages.size(), 1u);
    EXPECT_EQ(waiting_messages[0], "Fehler" + std::to_string(EISDIR) + " bei RENAME " + lower + ".rwt->" + lower + ".rwl ");
    EXPECT_EQ(read_file_bytes(lower + ".dbf"), old_dbf);
    EXPECT_EQ(read_file_bytes(lower + ".i1"), old_index);
    EXPECT_EQ(read_file_bytes(lower + ".wlm"), old_wlm);
    // ".rwl" is not in this list because the test's own folder still stands there.
    for (const char* ext : {".r", ".ri1", ".h1", ".h2", ".rwt"})
        EXPECT_FALSE(exists(lower + ext)) << ext;
    std::filesystem::remove_all(lower + ".rwl");
    ASSERT_EQ(open(dbase_desc, 1).code, 0);
    // A rebuild that had gone through would have dropped Anna and made Bert number 1.
    EXPECT_EQ(read("Bert").result, 2) << "the old numbering";
}

// Loading from a record file: the command 'E' with the record file's name,
// on the file a running program holds open (shared, as the application
// opens its files).
class reorg_load : public reorg {
protected:
    // Differs from open in one argument: the result handed in is 1 instead of 0.
    outcome open_shared(const char* desc, int dbase)
    {
        return call('O', fno, 0, 1, count_keys(desc), 0, name.c_str(), desc, flags.c_str(), 1, dbase);
    }
    std::string record_file(const std::string& records)
    {
        // One path for each load of a test. Opening the stream empties the file, so nothing of an
        // earlier load remains.
        const std::string path = dir.file("records.load");
        std::ofstream(path, std::ios::binary) << records;
        return path;
    }
    outcome load(const std::string& path) { return call('E', fno, 0, 0, 0, 0, path.c_str()); }
};

// The loaded records are neither in key order nor among the old ones. That separates the two
// orders to check: the data file keeps the order of the record file (Zora, Hugo, Bea), the index
// gives Bea, Hugo, Zora.
TEST_F(reorg_load, the_records_of_the_record_file_replace_the_old_ones)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    ASSERT_EQ(call('K').code, 0);
    ASSERT_EQ(open_shared(dbase_desc, 1).code, 0);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(insert("Alt" + std::to_string(i), "Ulm", i).code, 0);
    ASSERT_EQ(remove("Alt3", "Ulm").code, 0);

    const std::string path = record_file(rec("Zora", "Bonn", 1) + rec("Hugo", "Aue", 2) + rec("Bea", "Celle", 3));
    const outcome o = load(path);
    ASSERT_EQ(o.code, 0) << o.sub;
    expect_no_work_files();
    // Unlike a plain rebuild, which leaves the slot closed, the load opens the set again, so the
    // commands below run without another 'O'.
    EXPECT_NE(isam_files[fno].name[0], '\0') << "open again for the program";
    EXPECT_EQ(call('A').result, 3);
    EXPECT_EQ(isam_check_index(fno), "");
    EXPECT_EQ(names_in_order(), (std::vector<std::string>{"Bea       ", "Hugo      ", "Zora      "}));
    // Old keys must be gone from the index too, not just old records from the data file.
    EXPECT_EQ(read("Alt4").code, 1051);
    // The data file holds the loaded records in their order, and grows on.
    const std::string dbf = read_file_bytes(lower + ".dbf");
    const int header_length = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
    EXPECT_EQ(u32(dbf, 4), 3u);
    EXPECT_EQ(dbf.substr(static_cast<std::size_t>(header_length)),
              rec("Zora", "Bonn", 1) + rec("Hugo", "Aue", 2) + rec("Bea", "Celle", 3));
    EXPECT_EQ(definition_counter(), 0);
    // The next number follows the three loaded records, not the 30 that were there before.
    EXPECT_EQ(insert("Carl", "Ulm", 4).result, 4);

    // An empty record file empties the file.
    ASSERT_EQ(load(record_file("")).code, 0);
    EXPECT_EQ(call('A').result, 0);
    EXPECT_EQ(names_in_order(), std::vector<std::string>{});
    EXPECT_EQ(isam_check_index(fno), "");
}

// The record file holds bare records without a count record; the load puts that in front. Two
// records of 20 bytes thus give 60 bytes, the stored highest number is 3, and AAAAAA, the second
// record, is number 3.
TEST_F(reorg_load, own_layout_records_are_numbered_after_the_count_record)
{
    const char* desc20 = "20|6\x7f" "1}6|4\x7f" "7}4";
    ASSERT_EQ(create(desc20, 0).code, 0);
    ASSERT_EQ(call('K').code, 0);
    ASSERT_EQ(open_shared(desc20, 0).code, 0);
    const std::string path = record_file("CCCCCC2222abcdefghijAAAAAA3333klmnopqrst");
    ASSERT_EQ(load(path).code, 0);
    const std::string data = read_file_bytes(lower);
    ASSERT_EQ(data.size(), 60u);
    EXPECT_EQ(data.substr(0, 2), std::string("3\0", 2));
    EXPECT_EQ(data.substr(20), "CCCCCC2222abcdefghijAAAAAA3333klmnopqrst");
    std::string k = collated("AAAAAA", 6);
    EXPECT_EQ(call('S', fno, 1, 0, 0, 0, k.c_str()).result, 3);
    EXPECT_EQ(isam_check_index(fno), "");
}

// The record file does not exist, so the load ends with 1071 and ENOENT as sub code. The program
// must be able to go on as if nothing had happened: the same bytes on disk, the slot open, and
// both reading and inserting still working.
TEST_F(reorg_load, a_load_that_fails_leaves_the_old_set_open)
{
    ASSERT_EQ(create(dbase_desc, 1).code, 0);
    ASSERT_EQ(call('K').code, 0);
    ASSERT_EQ(open_shared(dbase_desc, 1).code, 0);
    ASSERT_EQ(insert("Anna", "Ulm", 1).code, 0);
    ASSERT_EQ(insert("Bert", "Ulm", 2).code, 0);
    const std::string old_dbf = read_file_bytes(lower + ".dbf");
    const std::string old_index = read_file_bytes(lower + ".i1");

    const outcome o = load(dir.file("missing.load"));
    EXPECT_EQ(o.code, 1071);
    EXPECT_EQ(o.sub, ENOENT);
    expect_no_work_files();
    EXPECT_EQ(read_file_bytes(lower + ".dbf"), old_dbf);
    EXPECT_EQ(read_file_bytes(lower + ".i1"), old_index);
    ASSERT_NE(isam_files[fno].name[0], '\0') << "open again for the program";
    EXPECT_EQ(read("Bert").result, 2);
    EXPECT_EQ(insert("Carl", "Ulm", 3).code, 0);
}

} // namespace
