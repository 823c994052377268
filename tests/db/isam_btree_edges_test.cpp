// The B+-tree's fixed points: new index bytes, cursor behaviour at the ends
// and around removals, redistribution before a split, the root that stays at
// page 2 through a split and a collapse, equal secondary texts, and a full
// free-list page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/isam_integrity.h"
#include "db/isam_page_io.h"
#include "isam_tree_fixture.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using namespace isam_test;

namespace {

constexpr int f_no = 3;

// The pointer borrows the string's bytes. Passing u(key(n)) works because the temporary lives
// until the end of the full expression; the pointer must not be kept longer.
const unsigned char* u(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Padding to nine digits makes byte order equal number order and gives the 10 bytes that key 1 is
// set up with: key(25) is "K000000025".
std::string key(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "K%09d", n);
    return buf;
}

// Low byte first, so record 258 becomes 02 01 00 00. insert() puts these bytes behind the
// secondary text to form the entry for key 2.
std::string rec_bytes(uint32_t r)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((r >> (8 * i)) & 0xFF));
    return s;
}

// Each helper wraps its engine call in begin() and end(); insert and erase finish with end(true),
// call and page with end(false). The cursor survives between helper calls, so a step continues
// from where the previous call left it.
class btree_edges : public ::testing::Test {
protected:
    // Tests call this themselves, before the other helpers, because they differ in the second key:
    // len2 of 0 leaves the file with key 1 alone.
    void open(int len2 = 0, int page_size = 512)
    {
        setup_tree_file(f_no, dir.file("e"), page_size, 10, len2, 0, true);
    }
    void TearDown() override { close_tree_file(f_no); }

    // Key 1 has to go in first: that call hands out the record number, which the key 2 entry then
    // carries.
    uint32_t insert(const std::string& k, const std::string& text2 = "")
    {
        begin(f_no, 'I');
        uint32_t rec = 0;
        std::string record(16, 'x');
        EXPECT_EQ(0, __isam_insert_key(1, u(k), &rec, record.c_str())) << isam_work.code;
        if (!text2.empty()) {
            std::string s = text2 + rec_bytes(rec);
            EXPECT_EQ(0, __isam_insert_key(2, u(s), &rec, nullptr));
        }
        end(true);  // the new record's number came with the live count
        return rec;
    }

    // Takes out the key 1 entry only, so it suits files opened without a second key. Unlike an
    // insert, the live count has to be lowered here by hand.
    void erase(const std::string& k)
    {
        begin(f_no, 'D');
        uint32_t rec = 0;
        ASSERT_EQ(0, __isam_delete_key(1, u(k), &rec)) << isam_work.code;
        isam_files[f_no].live_records--;
        end(true);
    }

    // One cursor call: the key text returned, or "1051" / "1021" and so on.
    std::string call(char command, const std::string& text = "", int k = 1)
    {
        begin(f_no, command);
        uint32_t rec = 0;
        unsigned char out[isam_key_buffer] = {};
        int rc;
        if (command == 'N')
            rc = __isam_next(k, &rec, out);
        else if (command == 'P')
            rc = __isam_previous(k, &rec, out);
        else
            rc = __isam_position(command, k, 0, u(text), static_cast<int>(text.size()), &rec, out);
        end(false);
        if (rc < 0)
            return std::to_string(isam_work.code) + "/" + std::to_string(isam_work.sub_code);
        // The key bytes are cut by length, not by a NUL; key 1 is 10 bytes long.
        return std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(k == 1 ? 10 : text.size() ? text.size() : 3));
    }

    void page(uint32_t n, unsigned char* buf)
    {
        begin(f_no, 'S');
        ASSERT_EQ(0, __isam_read_page(n, buf));
        end(false);
    }

    test_support::TempDir dir;
};

// Works on a bare file handle instead of open(). Two keys give four pages: header, two roots and
// the slot page. Every byte not set explicitly must be a space, which is why the expected image
// starts out filled with them.
TEST_F(btree_edges, new_index_is_header_empty_roots_and_blank_slot_page)
{
    test_support::TempDir d;
    int h = plat::file_open(d.file("n.i1"), plat::open_read | plat::open_write | plat::open_create);
    ASSERT_GE(h, 0);
    ASSERT_EQ(0, isam_write_new_index(h, 2, 512, 0));
    ASSERT_EQ(4 * 512, plat::file_size(h));
    std::vector<unsigned char> all(4 * 512);
    ASSERT_EQ(4 * 512, plat::file_read_at(h, all.data(), all.size(), 0));
    plat::file_close(h);
    std::vector<unsigned char> want(4 * 512, ' ');
    const unsigned char header[20] = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy(header, header + 20, want.begin());
    const unsigned char root[11] = {'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy(root, root + 11, want.begin() + 512);
    std::copy(root, root + 11, want.begin() + 1024);
    EXPECT_EQ(want, all);
}

TEST_F(btree_edges, cursor_at_the_ends_and_around_removals)
{
    open();
    EXPECT_EQ("1051/0", call('S', key(5))) << "READ in an empty key";
    EXPECT_EQ("1051/0", call('G', key(5))) << "START in an empty key";
    for (int n = 10; n <= 50; n += 10)
        insert(key(n));
    EXPECT_EQ("1041/903", call('S', "short"));
    // The file was opened with one key, so key 2 is refused as such, whereas the 5-byte text above
    // fails on its length.
    EXPECT_EQ("1041/909", call('S', key(10), 2));
    struct step {
        char command;
        std::string text;
        std::string want;
    };
    // The rows form one walk: each N or P starts from the position the row before left, so they
    // cannot be reordered or run singly.
    const step table[] = {
        {'G', key(99), "1051/0"},     // START beyond the largest
        {'P', "", key(50)},           // ... then READ-PREVIOUS gives the last entry
        {'N', "", "1051/0"},          // end of the key order
        {'P', "", key(50)},           // the last entry again, not the one before
        {'P', "", key(40)},
        {'G', key(25), key(30)},      // START: first not less
        {'N', "", key(40)},
        {'S', key(20), key(20)},      // READ: exact
        {'P', "", key(10)},
        {'P', "", "1051/0"},          // start of the key order
        {'N', "", key(10)},           // the first entry again
    };
    for (const step& s : table)
        EXPECT_EQ(s.want, call(s.command, s.text)) << s.command << " " << s.text;
    // Removing the current entry: READ-NEXT gives the one after it,
    // READ-PREVIOUS the one before it.
    ASSERT_EQ(key(30), call('S', key(30)));
    // Entries 10, 20, 40 and 50 remain, so the step forward gives 40 although the cursor's own
    // entry is gone.
    erase(key(30));
    EXPECT_EQ(key(40), call('N'));
    ASSERT_EQ(key(40), call('S', key(40)));
    erase(key(40));
    EXPECT_EQ(key(20), call('P'));
    EXPECT_EQ("", isam_check_index(f_no));
}

TEST_F(btree_edges, next_on_a_key_that_is_not_current_is_refused)
{
    open(4);
    insert(key(1), "AAAA");
    EXPECT_EQ("1021/0", call('N')) << "right after open no key is current";
    ASSERT_EQ(key(1), call('S', key(1)));
    // Key 2 exists but key 1 is the current one, hence 1021; key 3 does not exist at all and gets
    // 1041/909.
    EXPECT_EQ("1021/0", call('N', "", 2));
    EXPECT_EQ("1041/909", call('N', "", 3));
}

// The primary keys go in as 3, 1, 2, so that record order and primary key order differ and the
// walk shows which of them decides.
TEST_F(btree_edges, equal_secondary_texts_come_in_record_order)
{
    open(4);
    uint32_t r1 = insert(key(3), "SAME");
    uint32_t r2 = insert(key(1), "SAME");
    uint32_t r3 = insert(key(2), "SAME");
    ASSERT_LT(r1, r2);
    ASSERT_LT(r2, r3);
    begin(f_no, 'S');
    uint32_t rec = 0;
    ASSERT_EQ(0, __isam_position('S', 2, 0, u("SAME"), 4, &rec, nullptr));
    EXPECT_EQ(r1, rec) << "READ finds the lowest record number";
    ASSERT_EQ(0, __isam_next(2, &rec, nullptr));
    EXPECT_EQ(r2, rec);
    ASSERT_EQ(0, __isam_next(2, &rec, nullptr));
    EXPECT_EQ(r3, rec);
    end(false);
}

TEST_F(btree_edges, root_stays_at_page_2_through_split_redistribution_and_collapse)
{
    open();  // key 1 of 10 bytes: E = 14, 35 entries per leaf at 512 bytes
    // An entry is 10 key bytes plus a 4-byte number. After the 11-byte page head, 35 entries fill
    // 501 of 512 bytes, so the 36th overflows and the leaf splits 18 to 18.
    for (int n = 1; n <= 36; ++n)
        insert(key(n));
    unsigned char root[isam_page_max];
    page(2, root);
    ASSERT_EQ('K', root[0]) << "the root split in place";
    EXPECT_EQ(1, isam_page_entries(root));
    EXPECT_EQ(4u, __isam_get_u32(root, 3)) << "first half in the first page allocated";
    // An inner page holds a child number at 3, the key at 7 and the next child at 17. The
    // separator is the largest key of the left leaf.
    EXPECT_EQ(key(18), std::string(reinterpret_cast<char*>(root + 7), 10));
    EXPECT_EQ(5u, __isam_get_u32(root, 17));
    // Fill the right leaf; its next overflow moves entries to the left leaf.
    for (int n = 37; n <= 53; ++n)
        insert(key(n));
    const uint32_t pages_before = isam_files[f_no].next_page;
    insert(key(54));
    EXPECT_EQ(pages_before, isam_files[f_no].next_page) << "no split while the left leaf has room";
    unsigned char left[isam_page_max];
    unsigned char right[isam_page_max];
    page(4, left);
    page(5, right);
    // 18 entries on the left and 36 on the right are shared out evenly as 27 each, and the
    // separator moves from key 18 to key 27.
    EXPECT_EQ(27, isam_page_entries(left));
    EXPECT_EQ(27, isam_page_entries(right));
    page(2, root);
    EXPECT_EQ(key(27), std::string(reinterpret_cast<char*>(root + 7), 10));
    EXPECT_EQ("", isam_check_index(f_no));
    // Delete until both leaves fit in one: the root takes the merged leaf over.
    for (int n = 54; n >= 36; --n)
        erase(key(n));
    page(2, root);
    EXPECT_EQ('B', root[0]);
    EXPECT_EQ(35, isam_page_entries(root));
    EXPECT_EQ(4u, isam_files[f_no].next_page) << "freed last pages are cut off the allocation";
    EXPECT_EQ(0u, isam_files[f_no].free_page_head);
    EXPECT_EQ("", isam_check_index(f_no));
}

TEST_F(btree_edges, a_full_free_list_page_hands_one_number_to_the_freed_page)
{
    open();
    // Raised by hand so that the page numbers freed below lie within the allocated range without
    // building a tree that large.
    isam_files[f_no].next_page = 400;
    begin(f_no, 'D');
    // A list page has room for (512 - 11) / 4 = 125 numbers, so pages 10 to 134 fill it exactly.
    for (uint32_t p = 10; p < 10 + 125; ++p)
        ASSERT_EQ(0, __isam_free_page(p));
    EXPECT_EQ(400u, isam_files[f_no].free_page_head) << "the first list page was appended";
    EXPECT_EQ(401u, isam_files[f_no].next_page);
    // The list page has no room for number 200, so page 200 becomes the new head itself and takes
    // 134 over from page 400, which keeps 124.
    ASSERT_EQ(0, __isam_free_page(200));
    EXPECT_EQ(200u, isam_files[f_no].free_page_head);
    unsigned char head[isam_page_max];
    unsigned char old[isam_page_max];
    ASSERT_EQ(0, __isam_read_page(200, head));
    ASSERT_EQ(0, __isam_read_page(400, old));
    EXPECT_EQ('L', head[0]);
    EXPECT_EQ(1, isam_page_entries(head));
    EXPECT_EQ(134u, __isam_get_u32(head, 11)) << "the old head's last number";
    // Offset 3 links to the next list page and offset 7 back to the previous one, 0 meaning none.
    EXPECT_EQ(400u, __isam_get_u32(head, 3));
    EXPECT_EQ(0u, __isam_get_u32(head, 7));
    EXPECT_EQ(124, isam_page_entries(old));
    EXPECT_EQ(200u, __isam_get_u32(old, 7));
    EXPECT_EQ(' ', old[11 + 124 * 4]) << "the taken number's bytes are blank again";
    // Allocation takes the newest number first; the emptied head is freed.
    EXPECT_EQ(134u, __isam_alloc_page(0));
    EXPECT_EQ(400u, isam_files[f_no].free_page_head);
    // Handing out 134 emptied page 200, whose own number then went onto page 400 as the newest
    // entry; 133 follows it.
    EXPECT_EQ(200u, __isam_alloc_page(0)) << "the emptied list page went onto the list";
    EXPECT_EQ(133u, __isam_alloc_page(0));
    end(false);
}

TEST_F(btree_edges, duplicate_primary_key_reports_the_existing_record)
{
    open();
    uint32_t first = insert(key(7));
    begin(f_no, 'I');
    // Starts at 0, so a match with the first record proves that the refused call filled it in.
    uint32_t rec = 0;
    std::string record(16, 'y');
    EXPECT_EQ(-1, __isam_insert_key(1, u(key(7)), &rec, record.c_str()));
    EXPECT_EQ(1061, isam_work.code);
    EXPECT_EQ(first, rec);
    end(false);
    EXPECT_EQ(first, isam_files[f_no].highest_record) << "a refused insert allocates no record";
}

} // namespace
