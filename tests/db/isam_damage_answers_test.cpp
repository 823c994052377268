// Damage met by the engine is answered with a damage status or repaired,
// never with 0/0 and wrong data: a rewrite killed half done while another
// program holds the set, a header page zeroed by a torn write, an index file
// cut to nothing, a data file cut short, a record deleted, zeroed or changed
// behind the entry that leads to it. Each case starts from a sound set of
// dBASE records (NR, key 1; NAME, key 2) and damages it the way it happens.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/isam_command.h"
#include "db/isam_commands.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "tests/db/isam_set_exercise.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace isam_test;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

namespace {

constexpr int fno = 48;
constexpr int holder_fno = 49;  // this process as another program on the same set
constexpr int records = 60;     // every third one deleted again
constexpr int header_length = 32 * 3 + 1;
constexpr int record_length = 16;

std::vector<std::string> questions;
std::vector<std::string> waiting;
int answer = 'J';

int scripted(const char* line1, const char* line2)
{
    questions.push_back(std::string(line1) + "|" + line2);
    return answer;
}

void note_message(int type, const char* text)
{
    if (type == 1)
        waiting.emplace_back(text);
}

bool live(int nr)
{
    return nr % 3 != 0;
}

std::string name_of(int nr)
{
    return spread_name(nr, 6);
}

// A NAME field's bytes.
std::string padded(const std::string& n)
{
    return n + std::string(10 - n.size(), ' ');
}

class damage_answers : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.file("ANS");
        files.name = name;
        files.desc = exercise_desc;
        base = dir.file("ans");
        make_exercise_set(fno, name, records);
        hooks();
    }
    void TearDown() override
    {
        for (int f : {fno, holder_fno})
            if (wolm::isam_files[f].name[0] != '\0')
                files.call(f, 'K');
        wolm::isam_set_ask_hook(nullptr);
        wolm::isam_set_message_hook(nullptr);
        wolm::isam_set_change_step_hook(nullptr);
    }
    void hooks()
    {
        wolm::isam_set_ask_hook(scripted);
        wolm::isam_set_message_hook(note_message);
        questions.clear();
        waiting.clear();
        answer = 'J';
        two_field_table(fno);
    }
    outcome by_nr(int f, int nr) { return files.call(f, 'S', 1, 0, 0, 0, number_key(nr, 5).c_str()); }
    outcome by_name(int f, const std::string& n) { return files.call(f, 'S', 2, 0, 0, 0, collated(n, 10).c_str()); }
    std::string record_read() const { return rec.substr(0, record_length); }
    // Walks key `key` from its start: the records handed out with 0/0, and
    // the status that ended the walk.
    std::vector<std::string> walk(int f, int key, outcome* end)
    {
        std::vector<std::string> seen;
        outcome o = files.call(f, 'G', key, 0, 0, 0, std::string(key == 1 ? 5 : 10, ' ').c_str());
        while (o.code == 0 && seen.size() <= records) {
            seen.push_back(record_read());
            o = files.call(f, 'N', key);
        }
        *end = o;
        return seen;
    }
    // Bytes of the data file, changed in place (the set may be open).
    void put_data(int64_t offset, const std::string& bytes)
    {
        const int h = plat::file_open(base + ".dbf", plat::open_read | plat::open_write);
        ASSERT_GE(h, 0);
        ASSERT_EQ(static_cast<int64_t>(bytes.size()), plat::file_write_at(h, bytes.data(), bytes.size(), offset));
        plat::file_close(h);
    }
    static int64_t record_at(int nr) { return header_length + static_cast<int64_t>(nr - 1) * record_length; }
    void cut(const std::string& path, int64_t length)
    {
        const int h = plat::file_open(path, plat::open_read | plat::open_write);
        ASSERT_GE(h, 0);
        ASSERT_EQ(0, plat::file_truncate(h, length));
        plat::file_close(h);
    }
    // Every live record is found by its number and by its name, with its
    // own bytes, and the set passes the whole check.
    void expect_every_record(int f)
    {
        for (int nr = 1; nr <= records; ++nr) {
            const outcome o = by_nr(f, nr);
            if (!live(nr)) {
                EXPECT_EQ(1051, o.code) << nr;
                continue;
            }
            ASSERT_EQ(0, o.code) << nr << ": " << o.code << "/" << o.sub;
            EXPECT_EQ(exercise_record(nr), record_read());
        }
        EXPECT_EQ("", wolm::isam_check_set(f));
    }

    test_support::TempDir dir;
    engine_files files;
    std::string& rec = files.rec;
    std::string name;
    std::string base;
};

// A rewrite that moves the NAME of record 10 is killed after each of its
// steps by turn, while this process holds the set open as another program.
// Whatever the step, a read through the set answers with the record that
// carries the key it was found by, or with a damage status; the next open
// beside the holder either finds index and records agreeing or refuses the
// set, saying in words what to do; once the holder has gone, the set is
// repaired and the record is found by the name it holds.
TEST_F(damage_answers, a_rewrite_killed_while_another_program_holds_the_set)
{
    const int nr = 10;
    const std::string renamed = "ZUGEZOGEN";
    char new_record[32];
    std::snprintf(new_record, sizeof new_record, " %5d%-10s", nr, renamed.c_str());
    const std::string old_keys = exercise_keys(nr);
    const std::string new_keys = number_key(nr, 5) + "|" + collated(renamed, 10);
    const set_bytes sound = read_set(base);
    int refused = 0;
    for (int kill_at : {0, 2}) {
        SCOPED_TRACE("killed after step " + std::to_string(kill_at));
        write_set(base, sound);
        hooks();
        ASSERT_EQ(0, files.open(holder_fno).code);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            static int target;
            target = kill_at;
            wolm::isam_reset_file(fno);
            if (files.open(fno).code != 0 || by_nr(fno, nr).code != 0)
                _exit(2);
            wolm::isam_set_change_step_hook([](char letter, int step) {
                if (letter == 'R' && step == target)
                    ::kill(::getpid(), SIGKILL);
            });
            files.call(fno, 'R', 0, 0, 0, 1, old_keys.c_str(), new_keys.c_str(), new_record);
            _exit(3);  // the step was never reached
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the rewriter died at its step";

        // The holder reads on: by either name, the record it gets carries
        // that name.
        for (const std::string& n : {name_of(nr), renamed}) {
            const outcome o = by_name(holder_fno, n);
            EXPECT_TRUE(o.code == 1051 || (o.code == 2000 && o.sub == 0) ||
                        (o.code == 0 && record_read().substr(6, 10) == padded(n)))
                << "by " << n << ": " << o.code << "/" << o.sub << " " << record_read();
        }
        // Another open beside the holder.
        waiting.clear();
        outcome o = files.open(fno);
        if (o.code == 0) {
            EXPECT_EQ("", wolm::isam_check_set(fno)) << "a set used beside the holder agrees with its records";
            files.call(fno, 'K');
        } else {
            ++refused;
            EXPECT_EQ(1071, o.code);
            EXPECT_EQ(912, o.sub);
            ASSERT_EQ(1u, waiting.size()) << "the refusal is explained";
            EXPECT_NE(std::string::npos, waiting[0].find("noch in 1 anderen Programm")) << waiting[0];
            EXPECT_NE(std::string::npos, waiting[0].find("beenden")) << waiting[0];
        }
        // The holder goes; the next open repairs what needs it.
        ASSERT_EQ(0, files.call(holder_fno, 'K').code);
        o = files.open(fno);
        ASSERT_EQ(0, o.code) << o.code << "/" << o.sub;
        ASSERT_EQ(0, by_nr(fno, nr).code);
        const std::string held = record_read().substr(6, 10);
        o = by_name(fno, held);
        ASSERT_EQ(0, o.code) << "found by the name it holds: " << held;
        EXPECT_EQ(nr, std::stoi(record_read().substr(1, 5))) << "(numbered anew when repaired)";
        EXPECT_EQ("", wolm::isam_check_set(fno));
        ASSERT_EQ(0, files.call(fno, 'K').code);
    }
    EXPECT_GT(refused, 0) << "a record written and its entry not yet moved is damage";
}

// Page 1 zeroed, as a torn write leaves it: the open offers the repair
// instead of using a set with no records, and a set already open when its
// header was zeroed hands out no number of a live record.
TEST_F(damage_answers, a_zeroed_header_page_is_repaired_and_never_hands_out_a_live_number)
{
    const set_bytes sound = read_set(base);
    set_bytes zeroed = sound;
    std::fill(zeroed.index.begin(), zeroed.index.begin() + exercise_page, '\0');
    for (int sharing : {1, 0}) {
        SCOPED_TRACE("sharing " + std::to_string(sharing));
        write_set(base, zeroed);
        hooks();
        answer = 'N';
        outcome o = files.open(fno, sharing);
        EXPECT_EQ(1090, o.code) << "the repair was declined";
        EXPECT_EQ(912, o.sub);
        ASSERT_EQ(1u, questions.size());
        EXPECT_EQ("Die Datei ANS ist defekt.|Soll die Datei reorganisiert werden ?", questions[0]);
        answer = 'J';
        ASSERT_EQ(0, files.open(fno, sharing).code);
        expect_every_record(fno);
        o = files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(500).c_str(), exercise_record(500).c_str());
        ASSERT_EQ(0, o.code);
        EXPECT_GT(o.result, records * 2 / 3) << "a number past every record kept";
        ASSERT_EQ(0, files.call(fno, 'K').code);
    }

    write_set(base, sound);
    hooks();
    ASSERT_EQ(0, files.open(fno).code);
    const std::string data_before = read_file_bytes(base + ".dbf");
    const int h = plat::file_open(base + ".i1", plat::open_read | plat::open_write);
    ASSERT_GE(h, 0);
    const std::string zeros(exercise_page, '\0');
    ASSERT_EQ(exercise_page, plat::file_write_at(h, zeros.data(), zeros.size(), 0));
    plat::file_close(h);
    const outcome o = files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(500).c_str(), exercise_record(500).c_str());
    EXPECT_EQ(2000, o.code) << "damage, not 0/0";
    EXPECT_EQ(0, o.sub);
    EXPECT_EQ(data_before, read_file_bytes(base + ".dbf")) << "no live record was overwritten";
    ASSERT_EQ(1u, waiting.size());
    EXPECT_EQ("Datendatei ANS ist defekt. Reorganisation ist notwendig.", waiting[0]);
}

// An index file of no bytes is met like a damaged header: the repair is
// offered, as for a missing index.
TEST_F(damage_answers, an_empty_index_file_is_not_taken_for_an_empty_set)
{
    cut(base + ".i1", 0);
    answer = 'N';
    const outcome o = files.open(fno);
    EXPECT_EQ(1090, o.code);
    EXPECT_EQ(912, o.sub);
    EXPECT_EQ(1u, questions.size());
    answer = 'J';
    ASSERT_EQ(0, files.open(fno).code);
    expect_every_record(fno);
}

// The data file cut short behind a sound index: the open offers the
// repair; cut under an open set, an insert is refused as damage instead of
// writing far past the cut, and the records lost in the cut are never
// read back as rows of zeros.
TEST_F(damage_answers, a_data_file_cut_short_is_damage_on_open_and_on_insert)
{
    const set_bytes sound = read_set(base);
    const int64_t kept = record_at(21);  // records 1-20 stay
    cut(base + ".dbf", kept);
    answer = 'N';
    outcome o = files.open(fno);
    EXPECT_EQ(1090, o.code);
    EXPECT_EQ(1u, questions.size());

    // The same answer whether the set is shared or this program's alone,
    // with the cut among the records the set came with or among those this
    // program inserted (which a set of its own alone counts in the data
    // file's header only at the close).
    for (int sharing : {1, 0}) {
        for (const int64_t cut_at : {kept, record_at(64)}) {
            SCOPED_TRACE("sharing " + std::to_string(sharing) + ", cut at " + std::to_string(cut_at));
            write_set(base, sound);
            hooks();
            ASSERT_EQ(0, files.open(fno, sharing).code);
            for (int nr = 501; nr <= 505; ++nr)  // records 61-65
                ASSERT_EQ(0, files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str(),
                                        exercise_record(nr).c_str()).code);
            cut(base + ".dbf", cut_at);
            o = files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(500).c_str(), exercise_record(500).c_str());
            EXPECT_TRUE(o.code == 2000 && o.sub == 0) << "damage, not " << o.code << "/" << o.sub;
            EXPECT_EQ(cut_at, static_cast<int64_t>(read_file_bytes(base + ".dbf").size()))
                << "nothing written past the cut";
            files.call(fno, 'K');
        }
    }

    // Lengthened again with zeros (as a write past the cut leaves it): the
    // lost records are gaps, not data.
    write_set(base, sound);
    const std::string dbf = read_file_bytes(base + ".dbf");
    write_file_bytes(base + ".dbf", dbf.substr(0, static_cast<std::size_t>(kept)) +
                                        std::string(dbf.size() - static_cast<std::size_t>(kept), '\0'));
    hooks();
    answer = 'N';
    ASSERT_EQ(0, files.open(fno).code) << "the file is as long as its count says";
    for (int nr = 21; nr <= records; ++nr) {
        if (!live(nr))
            continue;
        o = by_nr(fno, nr);
        EXPECT_TRUE(o.code == 2000 && o.sub == 0) << nr << ": " << o.code << "/" << o.sub;
    }
    std::vector<std::string> seen = walk(fno, 2, &o);
    for (const std::string& r : seen)
        EXPECT_NE('\0', r[0]) << "a row of zeros handed out as a record";
    EXPECT_EQ(2000, o.code) << "the walk ends at the first gap";
}

// Bytes appended past the last record: slots of garbage whose deletion byte
// is neither blank nor "*", one with a blank byte and NULs, a gap of NULs
// and a piece of a slot. The open offers the repair; the repaired set holds
// the records it had and nothing else: no garbage is handed out with 0/0,
// and COUNT says what the walks give.
TEST_F(damage_answers, bytes_appended_past_the_records_are_no_records)
{
    const std::string appended = std::string("+  777GARBAGE   ") + "#\x01\xFFxyz~~~~~~~~~~" + std::string(" \0\0\0\0\0Z", 8) +
                                 std::string(8, '\0') + std::string(32, '\0') + "+ 12";
    const std::string dbf = read_file_bytes(base + ".dbf");
    write_file_bytes(base + ".dbf", dbf + appended);
    ASSERT_EQ(0, files.open(fno).code) << "repaired";
    EXPECT_EQ(1u, questions.size()) << "the open offers the repair";
    const outcome count = files.call(fno, 'A');
    ASSERT_EQ(0, count.code);
    int live_records = 0;
    for (int nr = 1; nr <= records; ++nr)
        live_records += live(nr);
    EXPECT_EQ(live_records, count.result) << "COUNT";
    for (int key = 1; key <= 2; ++key) {
        outcome end;
        const std::vector<std::string> seen = walk(fno, key, &end);
        EXPECT_EQ(1051, end.code) << "key " << key;
        EXPECT_EQ(static_cast<std::size_t>(count.result), seen.size()) << "key " << key << ": the walk and COUNT";
        for (const std::string& r : seen)
            EXPECT_EQ(' ', r[0]) << "key " << key << ": a slot of garbage handed out as a record";
    }
    expect_every_record(fno);
}

// One record behind a sound index is damaged: marked deleted, zeroed, or
// with a key field changed. Every read through an entry that no longer
// agrees with its record is damage (2000/0); reads through entries that
// still agree go on.
TEST_F(damage_answers, a_record_that_disagrees_with_its_entry_is_damage)
{
    const int nr = 10;
    struct row {
        const char* what;
        int64_t offset;        // in the record
        std::string bytes;
        bool key1_disagrees;
        bool key2_disagrees;
    };
    const row rows[] = {
        {"deletion flag set", 0, "*", true, true},
        {"deletion byte neither blank nor *", 0, "+", true, true},
        {"record zeroed", 0, std::string(record_length, '\0'), true, true},
        {"NR changed", 5, "7", true, false},
        {"NAME changed", 7, "Q", false, true},
    };
    const set_bytes sound = read_set(base);
    for (const row& r : rows) {
        for (int sharing : {1, 0}) {
            SCOPED_TRACE(std::string(r.what) + ", sharing " + std::to_string(sharing));
            write_set(base, sound);
            put_data(record_at(nr) + r.offset, r.bytes);
            const std::string damaged = read_file_bytes(base + ".dbf").substr(static_cast<std::size_t>(record_at(nr)),
                                                                               record_length);
            hooks();
            ASSERT_EQ(0, files.open(fno, sharing).code);
            outcome o = by_nr(fno, nr);
            if (r.key1_disagrees)
                EXPECT_TRUE(o.code == 2000 && o.sub == 0) << "by NR: " << o.code << "/" << o.sub;
            else
                EXPECT_EQ(0, o.code);
            o = by_name(fno, name_of(nr));
            if (r.key2_disagrees)
                EXPECT_TRUE(o.code == 2000 && o.sub == 0) << "by NAME: " << o.code << "/" << o.sub;
            else
                EXPECT_EQ(0, o.code);
            for (int key = 1; key <= 2; ++key) {
                const std::vector<std::string> seen = walk(fno, key, &o);
                const bool disagrees = key == 1 ? r.key1_disagrees : r.key2_disagrees;
                if (disagrees) {
                    EXPECT_EQ(2000, o.code) << "key " << key << ": the walk stops at the record";
                    for (const std::string& s : seen)
                        EXPECT_NE(damaged, s) << "key " << key;
                } else {
                    EXPECT_EQ(1051, o.code) << "key " << key;
                }
            }
            ASSERT_EQ(0, files.call(fno, 'K').code);
        }
    }
}

} // namespace
