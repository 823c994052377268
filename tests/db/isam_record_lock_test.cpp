// Record locks of shared files: a read waits for a locked record and shows
// how long on the message line until the abort key gives 1901; a browse read
// tries once; a read for update keeps the record until the rewrite; an index
// page that stays locked during a DELETE leads to the question twice and then
// marks the index for a rebuild; a leaf changed while a record is awaited
// makes READ-NEXT look the entry up again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_state.h"
#include "plat/clock_wait.h"
#include "plat/file.h"
#include "runtime/key_wait.h"
#include "tests/db/isam_call.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

constexpr int fno = 31;
const char* const desc = "11|10\x7f" "1}10";  // own layout, one key

std::vector<std::string> line_texts;
std::vector<int> keys_to_give;
std::vector<std::string> questions;
int held_data = -1;
int foreign_data_handle()
{
    return held_data;
}

void record_message(int, const char* text)
{
    line_texts.emplace_back(text);
}

int next_key()
{
    int k = keys_to_give.empty() ? abort_key : keys_to_give.front();
    if (!keys_to_give.empty())
        keys_to_give.erase(keys_to_give.begin());
    return k;
}

int answer_no(const char* line1, const char* line2)
{
    questions.push_back(std::string(line1) + "|" + line2);
    return 'N';
}

// The engine's pauses while it waits for a lock: counted, and kept short.
int wait_calls = 0;
void quick_wait(int ms)
{
    ++wait_calls;
    plat::sleep_ms(ms > 5 ? 5 : ms);
}

using isam_test::outcome;

std::string lager_index;
void count_hold(int offset);

// A key as the statements build it from the record: collated.
std::string key(const char* text)
{
    return isam_test::collated(text, 10);
}

class record_locks : public ::testing::Test {
protected:
    void SetUp() override
    {
        isam_set_message_hook(record_message);
        isam_set_key_hook(next_key);
        isam_set_ask_hook(answer_no);
        isam_set_wait_hook(quick_wait);
        isam_lock_wait_ms = 40;
        line_texts.clear();
        questions.clear();
        name = dir.file("LAGER");
        lager_index = dir.file("lager.i1");
        ASSERT_EQ(0, call('C', 0, 1, 1, 512, name.c_str(), desc).code);
        ASSERT_EQ(0, call('I', 0, 0, 0, 0, nullptr, key("ARTIKEL001").c_str(), "ARTIKEL001").code);
    }
    void TearDown() override
    {
        if (isam_files[fno].name[0] != '\0')
            call('K');
        isam_set_message_hook(nullptr);
        isam_set_key_hook(nullptr);
        isam_set_ask_hook(nullptr);
        isam_set_wait_hook(nullptr);
        isam_lock_wait_ms = 5000;
        isam_lock_on_read[fno] = 1;
        isam_update_read[fno] = 0;
    }
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        rec = record ? record : "";
        rec.resize(64, '\0');
        std::string flags(21, 'N');
        char* r = letter == 'C' || letter == 'O' ? flags.data() : rec.data();
        return isam_test::engine_call(fno, letter, a, result, type, b, text1, text2, r, 0);
    }
    // Another program's lock on record n (record length 11, own layout),
    // held for an update: counted as a hold in the index header, as the
    // engine counts it, so readers take the locks.
    int hold_record(int n)
    {
        int h = plat::file_open(dir.file("lager"), plat::open_read | plat::open_write);
        isam_range r = isam_record_range(0, 11, static_cast<uint32_t>(n));
        EXPECT_EQ(0, plat::file_lock(h, r.start, r.length, plat::lock_exclusive));
        count_hold(isam_hdr_holds_taken);
        return h;
    }
    // That program lets the record go.
    void let_go(int h)
    {
        plat::file_close(h);
        count_hold(isam_hdr_holds_back);
    }
    std::string definition()
    {
        return test_support::read_file_bytes(dir.file("lager.wlm"));
    }

    test_support::TempDir dir;
    std::string name;
    std::string rec;
};

// Raises one of the hold counters of lager.i1 by one.
void count_hold(int offset)
{
    int h = plat::file_open(lager_index, plat::open_read | plat::open_write);
    unsigned char v[8];
    ASSERT_EQ(8, plat::file_read_at(h, v, 8, offset));
    uint64_t n = 0;
    std::memcpy(&n, v, 8);
    ++n;
    std::memcpy(v, &n, 8);
    ASSERT_EQ(8, plat::file_write_at(h, v, 8, offset));
    plat::file_close(h);
}

TEST_F(record_locks, a_locked_record_is_awaited_until_the_abort_key)
{
    int other = hold_record(2);
    keys_to_give = {13, abort_key};
    outcome o = call('S', 1, 0, 0, 0, key("ARTIKEL001").c_str());
    EXPECT_EQ(1901, o.code);
    EXPECT_EQ(EAGAIN, o.sub);
    ASSERT_GE(line_texts.size(), 3u);
    const std::string want = abort_key == 27 ? "ESC." : "HOME/Pos1.";
    EXPECT_EQ("Datensatz in LAGER ist gesperrt seit 0 Sek. Abbruch mit " + want, line_texts[0]);
    EXPECT_EQ(2u, std::count_if(line_texts.begin(), line_texts.end(),
                                [](const std::string& t) { return t.rfind("Datensatz in", 0) == 0; }))
        << "a key other than the abort key starts another full wait";
    EXPECT_EQ("", line_texts.back()) << "the message line is cleared";
    let_go(other);
    o = call('S', 1, 0, 0, 0, key("ARTIKEL001").c_str());
    EXPECT_EQ(0, o.code);
    EXPECT_EQ("ARTIKEL001", rec.substr(0, 10));
}

TEST_F(record_locks, a_browse_read_tries_once)
{
    int other = hold_record(2);
    isam_lock_on_read[fno] = 0;
    wait_calls = 0;
    outcome o = call('S', 1, 0, 0, 0, key("ARTIKEL001").c_str());
    EXPECT_EQ(1901, o.code);
    EXPECT_EQ(0, o.sub);
    EXPECT_EQ(0, wait_calls) << "refused at the first try, without a pause";
    EXPECT_TRUE(line_texts.empty());
    let_go(other);
}

TEST_F(record_locks, a_read_for_update_keeps_the_record_until_the_rewrite)
{
    isam_update_read[fno] = 1;
    ASSERT_EQ(0, call('S', 1, 0, 2, 0, key("ARTIKEL001").c_str()).code);
    isam_update_read[fno] = 0;
    int other = plat::file_open(dir.file("lager"), plat::open_read | plat::open_write);
    isam_range r = isam_record_range(0, 11, 2);
    EXPECT_EQ(-EAGAIN, plat::file_lock(other, r.start, r.length, plat::lock_exclusive));
    ASSERT_EQ(0, call('R', 0, 0, 0, 0, key("ARTIKEL001").c_str(), key("ARTIKEL001").c_str(), "ARTIKEL001").code);
    EXPECT_EQ(0, plat::file_lock(other, r.start, r.length, plat::lock_exclusive)) << "released by the rewrite";
    plat::file_close(other);
}

TEST_F(record_locks, a_page_kept_locked_during_delete_is_asked_twice_then_marks_the_index)
{
    int other = plat::file_open(dir.file("lager.i1"), plat::open_read | plat::open_write);
    isam_range root = isam_page_range(2, 512);
    ASSERT_EQ(0, plat::file_lock(other, root.start, root.length, plat::lock_exclusive));
    ASSERT_NE(std::string::npos, definition().find("1N\r\n")) << "counted by the insert";
    outcome o = call('D', 0, 0, 0, 0, nullptr, key("ARTIKEL001").c_str());
    EXPECT_EQ(2000 + EAGAIN, o.code);
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ("DELETE: Datensatz in Indexdatei LAGER.I1 ist gesperrt. |Zugriff erneut versuchen ?", questions[0]);
    EXPECT_EQ("|Zugriff erneut versuchen ?", questions[1]);
    EXPECT_NE(std::string::npos, definition().find("2N\r\n")) << "raised once more, never taken back";
    plat::file_close(other);
    call('K');
    EXPECT_NE(std::string::npos, definition().find("1N\r\n"));
}

// While READ-NEXT waits for the record of B, the other program changes the
// leaf and then lets B go: the read looks B up again instead of moving on.
int foreign_handle = -1;
int change_leaf_then_release()
{
    const char mark = 'x';
    plat::file_write_at(foreign_handle, &mark, 1, 512 + 511);  // an unused byte of the root leaf
    isam_range r = isam_record_range(0, 11, 3);
    plat::file_unlock(foreign_data_handle(), r.start, r.length);
    count_hold(isam_hdr_holds_back);
    return 13;
}

TEST_F(record_locks, a_leaf_changed_while_waiting_loses_no_record)
{
    ASSERT_EQ(0, call('I', 0, 0, 0, 0, nullptr, key("ARTIKEL002").c_str(), "ARTIKEL002").code);  // record 3
    ASSERT_EQ(0, call('I', 0, 0, 0, 0, nullptr, key("ARTIKEL003").c_str(), "ARTIKEL003").code);  // record 4
    ASSERT_EQ(0, call('S', 1, 0, 0, 0, key("ARTIKEL001").c_str()).code);
    foreign_handle = plat::file_open(dir.file("lager.i1"), plat::open_read | plat::open_write);
    held_data = hold_record(3);
    isam_set_key_hook(change_leaf_then_release);
    outcome o = call('N', 1);
    ASSERT_EQ(0, o.code) << o.sub;
    EXPECT_EQ(3, o.result) << "the record waited for, not the one after it";
    EXPECT_EQ("ARTIKEL002", rec.substr(0, 10));
    o = call('N', 1);
    EXPECT_EQ(4, o.result);
    plat::file_close(foreign_handle);
    plat::file_close(held_data);
}

} // namespace
