// A damaged index never crashes or hangs the engine: the command that meets
// the damage ends with the damaged-file status 2000/0 after the waiting
// message, and the update counter is raised so the next open rebuilds the
// set. Cases: an insert whose overflowing leaf has a damaged neighbour, a
// leaf chain with a cycle or keys out of order under READ-NEXT and
// READ-PREVIOUS, a header whose page count is far beyond the file, entries
// that cannot be put back after a refused DELETE, and close failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/cp850_text.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "runtime/msg_output.h"
#include "tests/db/isam_call.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using isam_test::outcome;

namespace {

using namespace wolm::literals;

using test_support::read_file_bytes;

constexpr int fno = 45;
constexpr int page_size = 512;
constexpr int e1 = 5 + 4;  // key 1 entries: NR (5) and the record number
constexpr int leaf_cap = (page_size - isam_leaf_entries) / e1;
constexpr uint32_t user_slot_page = 4;  // two keys: header, two roots, then the user slots

std::vector<std::string> waiting;
int answer = 'J';
int asked = 0;

void record_message(int type, const char* text)
{
    if (type == 1)
        waiting.push_back(text);
}

int scripted(const char*, const char*)
{
    ++asked;
    return answer;
}

// No other program holds a lock on the sets here, so no command has a
// reason to wait; one that waits this often waits for ever.
constexpr int endless = 100;
int waits = 0;
struct waits_for_ever {};

void counted_wait(int)
{
    if (++waits >= endless)
        throw waits_for_ever{};
}

void swap_entries(std::vector<unsigned char>& leaf, int i, int j)
{
    std::swap_ranges(leaf.begin() + isam_leaf_entry_at(i, e1), leaf.begin() + isam_leaf_entry_at(i + 1, e1),
                     leaf.begin() + isam_leaf_entry_at(j, e1));
}

class damaged : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        isam_set_message_hook(record_message);
        isam_set_ask_hook(scripted);
        isam_set_wait_hook(counted_wait);
        waits = 0;
        waiting.clear();
        asked = 0;
        answer = 'J';
        isam_test::two_field_table(fno);
        set.name = dir.file("PERS");
        set.desc = "16|5\x7f" "2}5|10\x7f" "7}10";
        fresh_set();
    }
    void TearDown() override { isam_set_wait_hook(nullptr); }
    // A new empty set in place of the last one.
    void fresh_set()
    {
        if (isam_files[fno].name[0] != '\0')
            call('K');
        for (const char* ext : {".dbf", ".i1", ".wlm"})
            std::remove(dir.file(std::string("pers") + ext).c_str());
        ASSERT_EQ(0, set.create(1, page_size).code);
        ASSERT_EQ(0, call('K').code);
    }
    int sharing() const { return GetParam(); }
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        return set.call(letter, a, result, type, b, text1, text2, record);
    }
    static std::string keys(int nr)
    {
        return isam_test::number_key(nr, 5) + "|" + isam_test::collated(isam_test::spread_name(nr, 6), 10);
    }
    outcome insert(int nr)
    {
        char record[32];
        std::snprintf(record, sizeof record, " %5d%-10s", nr, isam_test::spread_name(nr, 6).c_str());
        return call('I', 0, 0, 0, 1, nullptr, keys(nr).c_str(), record);
    }
    // Fills the set with the numbers from..to (as a single user: fast).
    void fill(int from, int to)
    {
        ASSERT_EQ(0, set.open(0).code);
        for (int nr = from; nr <= to; ++nr)
            ASSERT_EQ(0, insert(nr).code) << nr;
        ASSERT_EQ(0, call('K').code);
    }
    // Pages of the closed set's index, read and written in place.
    std::string index_path() { return dir.file("pers.i1"); }
    std::vector<unsigned char> page(uint32_t p)
    {
        std::vector<unsigned char> buf(page_size);
        int h = plat::file_open(index_path(), plat::open_read);
        plat::file_read_at(h, buf.data(), page_size, static_cast<int64_t>(p - 1) * page_size);
        plat::file_close(h);
        return buf;
    }
    void put_page(uint32_t p, const std::vector<unsigned char>& buf)
    {
        int h = plat::file_open(index_path(), plat::open_write);
        plat::file_write_at(h, buf.data(), page_size, static_cast<int64_t>(p - 1) * page_size);
        plat::file_close(h);
    }
    // Key 1's leaves in chain order, from its root (page 2) down child 0.
    std::vector<uint32_t> leaves()
    {
        uint32_t p = 2;
        for (std::vector<unsigned char> b = page(p); b[0] == isam_kind_inner; b = page(p))
            p = __isam_get_u32(b.data(), isam_inner_child0);
        std::vector<uint32_t> chain;
        while (p != 0 && chain.size() < 1000) {
            chain.push_back(p);
            p = __isam_get_u32(page(p).data(), isam_leaf_next);
        }
        return chain;
    }
    int counter()
    {
        std::string t = read_file_bytes(dir.file("pers.wlm"));
        std::size_t n = t.find("N\r\n");
        std::size_t start = t.rfind('\n', n) + 1;
        return std::stoi(t.substr(start, n - start));
    }
    // The damaged-file status, the waiting message, and after the close a
    // counter that makes the next open repair the set.
    void expect_damage_reported(const outcome& o, const char* what)
    {
        EXPECT_EQ(2000, o.code) << what;
        EXPECT_EQ(0, o.sub) << what;
        ASSERT_FALSE(waiting.empty()) << what;
        EXPECT_EQ("Indexdatei PERS ist defekt. Reorganisation ist notwendig.", waiting.back()) << what;
        ASSERT_EQ(0, call('K').code);
        EXPECT_EQ(1, counter()) << what << ": the counter stays raised after the close";
        asked = 0;
        ASSERT_EQ(0, set.open(1).code) << what;
        EXPECT_EQ(1, asked) << what << ": the next open offers the repair";
        EXPECT_EQ("", isam_check_set(fno)) << what;
        ASSERT_EQ(0, call('K').code);
    }

    test_support::TempDir dir;
    isam_test::engine_set set{fno};
};

TEST_P(damaged, an_insert_never_moves_entries_into_a_damaged_neighbour)
{
    struct damage {
        const char* what;
        void (*apply)(std::vector<unsigned char>& left, uint32_t leaf);
    };
    const damage cases[] = {
        {"neighbour is a free-list page", [](std::vector<unsigned char>& b, uint32_t) { b[0] = 'L'; }},
        {"neighbour's count is negative", [](std::vector<unsigned char>& b, uint32_t) { b[1] = b[2] = 0xFF; }},
        {"neighbour's count beyond a page", [](std::vector<unsigned char>& b, uint32_t) { b[1] = 0xFF; b[2] = 0x7F; }},
        {"neighbour links elsewhere",
         [](std::vector<unsigned char>& b, uint32_t leaf) { __isam_put_u32(b.data(), isam_leaf_next, leaf + 7); }},
    };
    for (const damage& d : cases) {
        fresh_set();
        fill(1, 150);
        // The last leaf is filled to its capacity with higher numbers; its
        // left neighbour is damaged; one more number overflows it.
        std::vector<uint32_t> chain = leaves();
        ASSERT_GE(chain.size(), 3u);
        const uint32_t last = chain.back();
        const int in_last = isam_page_entries(page(last).data());
        fill(151, 150 + leaf_cap - in_last);
        ASSERT_EQ(leaf_cap, isam_page_entries(page(last).data()));
        std::vector<unsigned char> left = page(chain[chain.size() - 2]);
        d.apply(left, last);
        put_page(chain[chain.size() - 2], left);
        waiting.clear();
        ASSERT_EQ(0, set.open(sharing()).code) << d.what;
        expect_damage_reported(insert(500), d.what);
    }
}

TEST_P(damaged, read_next_and_read_previous_end_on_a_broken_chain)
{
    struct damage {
        const char* what;
        bool forward;
        void (*apply)(std::vector<std::vector<unsigned char>>& leaf, const std::vector<uint32_t>& chain);
    };
    const damage cases[] = {
        {"next pointer back to an earlier leaf", true,
         [](auto& leaf, const auto& chain) { __isam_put_u32(leaf[3].data(), isam_leaf_next, chain[1]); }},
        {"previous pointer on to a later leaf", false,
         [](auto& leaf, const auto& chain) { __isam_put_u32(leaf[2].data(), isam_leaf_prev, chain[4]); }},
        // Page 4 (after the header and the two roots) holds the user slots,
        // locked by every program that has the set open, this one included.
        {"next pointer to the user-slot page", true,
         [](auto& leaf, const auto&) { __isam_put_u32(leaf[3].data(), isam_leaf_next, user_slot_page); }},
        {"previous pointer to the user-slot page", false,
         [](auto& leaf, const auto&) { __isam_put_u32(leaf[2].data(), isam_leaf_prev, user_slot_page); }},
        {"two keys swapped, forwards", true,
         [](auto& leaf, const auto&) { swap_entries(leaf[2], 3, 4); }},
        {"two keys swapped, backwards", false, [](auto& leaf, const auto&) { swap_entries(leaf[2], 3, 4); }},
    };
    for (const damage& d : cases) {
        fresh_set();
        fill(1, 352);
        const std::vector<uint32_t> chain = leaves();
        ASSERT_GE(chain.size(), 6u);
        std::vector<std::vector<unsigned char>> leaf;
        for (uint32_t p : chain)
            leaf.push_back(page(p));
        d.apply(leaf, chain);
        for (std::size_t k = 0; k < chain.size(); ++k)
            put_page(chain[k], leaf[k]);
        waiting.clear();
        ASSERT_EQ(0, set.open(sharing()).code) << d.what;
        // From before the first key (forwards) or past the last (backwards).
        outcome o = call('G', 1, 0, 0, 0, isam_test::number_key(d.forward ? 0 : 99999, 5).c_str());
        int steps = 0;
        while ((o.code == 0 || (!d.forward && o.code == 1051 && steps == 0)) && steps <= 1000) {
            try {
                o = call(d.forward ? 'N' : 'P', 1);
            } catch (const waits_for_ever&) {
                FAIL() << d.what << ": the step waits for ever";
            }
            ++steps;
        }
        EXPECT_LE(steps, 352) << d.what << ": no record is handed out twice";
        expect_damage_reported(o, d.what);
    }
}

TEST_P(damaged, files_cut_short_by_another_program_while_the_set_is_open_give_a_status)
{
    // Another program cuts the index or the data file behind the back of
    // this open set: the pages and records gone are answered with a status,
    // never by the end of the process.
    struct cut {
        const char* what;
        const char* ext;
        int64_t length;
        int key;  // the number read afterwards
    };
    const cut cases[] = {
        {"index cut after its first pages", ".i1", 16 * page_size, 400},
        {"data cut inside its first records", ".dbf", 100, 500},
    };
    for (const cut& c : cases) {
        fresh_set();
        fill(1, 600);
        ASSERT_EQ(0, set.open(sharing()).code) << c.what;
        const int h = plat::file_open(dir.file(std::string("pers") + c.ext), plat::open_write);
        ASSERT_GE(h, 0);
        ASSERT_EQ(0, plat::file_truncate(h, c.length));
        plat::file_close(h);
        const outcome o = call('S', 1, 0, 0, 0, isam_test::number_key(c.key, 5).c_str());
        EXPECT_TRUE(o.code == 2000 + EIO || (o.code == 2000 && o.sub == 0))
            << c.what << ": " << o.code << "/" << o.sub;
        call('K');
    }
}

INSTANTIATE_TEST_SUITE_P(sharing, damaged, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? std::string("shared") : std::string("single_use");
                         });

TEST_F(damaged, the_structural_check_trusts_no_page_count_beyond_the_file)
{
    fill(1, 40);
    // Damaged after the open, which would not have taken such a header.
    ASSERT_EQ(0, set.open(1).code);
    std::vector<unsigned char> header = page(1);
    __isam_put_u32(header.data(), isam_hdr_next_page, 0x7FFFFFF0u);
    put_page(1, header);
    const std::string fault = isam_check_index(fno);
    EXPECT_NE(std::string::npos, fault.find("beyond the end of the file")) << fault;
}

TEST_F(damaged, entries_that_cannot_be_put_back_after_a_refused_delete_leave_the_set_to_repair)
{
    fill(1, 3);
    // Key 1 holds number 1 twice (records 1 and 2); key 2 lacks record 1.
    std::vector<unsigned char> key1 = page(2);
    std::memcpy(&key1[isam_leaf_entry_at(2, e1)], &key1[isam_leaf_entry_at(1, e1)], 5);
    put_page(2, key1);
    constexpr int e2 = 10 + 4 + 4;
    std::vector<unsigned char> key2 = page(3);
    const int n = isam_page_entries(key2.data());
    for (int i = 1; i <= n; ++i) {
        if (__isam_get_u32(key2.data(), isam_leaf_entry_at(i, e2) + 14) != 1)
            continue;
        key2.erase(key2.begin() + isam_leaf_entry_at(i, e2), key2.begin() + isam_leaf_entry_at(i + 1, e2));
        key2.resize(page_size, ' ');
        isam_set_page_entries(key2.data(), n - 1);
        break;
    }
    put_page(3, key2);
    ASSERT_EQ(0, set.open(1).code);
    // Record 1 loses its key 1 entry, key 2 has none to remove, and the key 1
    // entry cannot go back: the other entry with number 1 is in its place.
    outcome o = call('D', 0, 0, 0, 1, nullptr, keys(1).c_str());
    EXPECT_EQ(1051, o.code);
    EXPECT_EQ(801, o.sub);
    ASSERT_EQ(0, call('K').code);
    EXPECT_EQ(1, counter()) << "the close leaves the counter raised: the next open repairs";
}

std::vector<std::string> boxes;

int record_box(const char* text)
{
    boxes.push_back(text);
    return 0;
}

TEST_F(damaged, a_failed_close_shows_the_runtime_error_box_with_the_system_text)
{
    const msg_hook_table saved = msg_hooks;
    msg_hooks.error_box = record_box;
    msg_box_setting = 1;
    boxes.clear();
    ASSERT_EQ(0, set.open(0).code);
    ASSERT_EQ(0, insert(1).code);
    plat::file_close(isam_files[fno].index_handle);  // the index can no longer be written
    outcome o = call('K');
    msg_hooks = saved;
    EXPECT_EQ(2009, o.code);
    EXPECT_EQ(9, o.sub);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("FEHLER WOLMTREE-CLOSE : PUT INDEX SATZ 1 2009 9.Ungültiger Dateideskriptor"_cp850, boxes[0]);
}

} // namespace
