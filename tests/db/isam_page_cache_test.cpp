// The page cache of files not opened shared: slots hold pages until they are
// evicted (written back only when changed), page 1 always goes to the file,
// a cache of 0 slots goes straight through, and a page beyond the file is
// reported as a damaged index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/isam_hooks.h"
#include "db/isam_page_io.h"
#include "isam_tree_fixture.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using namespace isam_test;

namespace {

// Each test sets a cache size, moves pages through the engine's read and write, and compares the
// result with the bytes on disk. The disk helpers use the same file handle but go around the
// cache, so a difference between the two views shows whether a page was served from a slot,
// written back or dropped. A page is filled with one repeated letter, so its first byte is enough
// to recognise it.
constexpr int f_no = 9;
constexpr int p = 512;

std::vector<std::pair<int, std::string>> messages;

void record_message(int type, const char* text)
{
    messages.emplace_back(type, text);
}

class page_cache : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup_tree_file(f_no, dir.file("c"), p, 10, 0, 0, true);
        // Lets the tests use page numbers well above the few they write, while 101 still counts as
        // beyond the file.
        isam_files[f_no].next_page = 100;
        begin(f_no, 'S');
    }
    void TearDown() override
    {
        close_tree_file(f_no);
        // The cache size is not tied to this file, so it is put back for the tests that follow.
        __isam_set_cache(isam_cache_default);
    }

    // The byte at the start of page n as it is on disk now.
    unsigned char on_disk(uint32_t n)
    {
        unsigned char b = 0;
        // Page numbers start at 1, so page 7 begins at byte 6 * 512 = 3072. Page 0 would wrap
        // around in the unsigned subtraction.
        plat::file_read_at(isam_files[f_no].index_handle, &b, 1, static_cast<int64_t>(n - 1) * p);
        return b;
    }
    void put_on_disk(uint32_t n, unsigned char value)
    {
        std::vector<unsigned char> buf(p, value);
        plat::file_write_at(isam_files[f_no].index_handle, buf.data(), buf.size(), static_cast<int64_t>(n - 1) * p);
    }
    int write(uint32_t n, unsigned char value)
    {
        std::vector<unsigned char> buf(p, value);
        return __isam_write_page(n, buf.data());
    }
    unsigned char read(uint32_t n)
    {
        unsigned char buf[isam_page_max];
        EXPECT_EQ(0, __isam_read_page(n, buf));
        return buf[0];
    }

    test_support::TempDir dir;
};

TEST_F(page_cache, without_slots_every_page_goes_to_the_file)
{
    ASSERT_EQ(0, __isam_set_cache(0));
    ASSERT_EQ(0, write(7, 'a'));
    EXPECT_EQ('a', on_disk(7));
    put_on_disk(7, 'b');
    EXPECT_EQ('b', read(7));
    EXPECT_EQ(0, isam_cache_used());
}

TEST_F(page_cache, the_least_recently_used_slot_is_written_back_only_when_changed)
{
    ASSERT_EQ(0, __isam_set_cache(20));
    ASSERT_EQ(0, write(5, 'w'));
    EXPECT_NE('w', on_disk(5)) << "a changed page stays in its slot";
    put_on_disk(6, 'x');
    EXPECT_EQ('x', read(6));
    put_on_disk(6, 'y');  // changed behind the cache's back
    EXPECT_EQ('x', read(6)) << "a cached page is served from its slot";
    // Pages 5 and 6 already hold two slots; 20 to 37 are 18 more, which fills all 20. Page 5 was
    // used before page 6 and is therefore the first to go.
    for (uint32_t n = 20; n < 38; ++n)
        read(n);
    EXPECT_EQ(20, isam_cache_used());
    EXPECT_NE('w', on_disk(5)) << "20 pages fit";
    read(40);
    EXPECT_EQ('w', on_disk(5)) << "the 21st page evicts the oldest, which was changed";
    read(41);
    // If page 6 had been written back on eviction, the old 'x' from its slot would have replaced
    // the 'y' on disk.
    EXPECT_EQ('y', on_disk(6)) << "an unchanged page is dropped, not written";
    EXPECT_EQ('y', read(6));
}

TEST_F(page_cache, header_page_is_never_cached_and_close_writes_back)
{
    ASSERT_EQ(0, __isam_set_cache(20));
    ASSERT_EQ(0, write(1, 'h'));
    EXPECT_EQ('h', on_disk(1));
    ASSERT_EQ(0, write(8, 'd'));
    ASSERT_EQ(0, write(9, 'e'));
    // Only pages 8 and 9 take a slot; page 1 went straight to the file.
    EXPECT_EQ(2, isam_cache_used());
    ASSERT_EQ(0, isam_cache_drop_file(f_no));
    EXPECT_EQ(0, isam_cache_used());
    EXPECT_EQ('d', on_disk(8));
    EXPECT_EQ('e', on_disk(9));
}

TEST_F(page_cache, resizing_writes_back_every_changed_slot)
{
    ASSERT_EQ(0, __isam_set_cache(20));
    ASSERT_EQ(0, write(11, 'r'));
    ASSERT_EQ(0, __isam_set_cache(500));
    EXPECT_EQ('r', on_disk(11));
    EXPECT_EQ(isam_cache_max, isam_cache_size()) << "the size is clamped to 200";
}

TEST_F(page_cache, a_page_beyond_the_file_is_a_damaged_index)
{
    // The hook is shared by the whole program, so the previous one is kept and put back at the
    // end.
    isam_message_fn old = isam_set_message_hook(record_message);
    messages.clear();
    unsigned char buf[isam_page_max];
    EXPECT_EQ(-1, __isam_read_page(101, buf));
    EXPECT_EQ(2000, isam_work.code);
    EXPECT_EQ(0, isam_work.sub_code);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(1, messages[0].first);
    EXPECT_EQ("Indexdatei T ist defekt. Reorganisation ist notwendig.", messages[0].second);
    isam_set_message_hook(old);
}

} // namespace
