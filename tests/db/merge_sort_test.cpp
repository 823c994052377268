// Sorting key entries: one run in memory (sorted and reversed runs are kept
// as they are, anything else is sorted), and the merge of many runs from a
// work file, checked against std::sort for ascending, descending and random
// input and for one, two and three merge passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "db/isam_hooks.h"
#include "db/merge_sort.h"
#include "plat/file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::read_file_bytes;

constexpr int key_len = 6;
// An entry is the key text followed by a four-byte number, 10 bytes together.
constexpr int entry_size = key_len + 4;

// Cuts memcmp's result down to -1, 0 or 1. It compares bytes as unsigned, as std::string does, so
// std::sort on whole entries gives the same order.
int compare_keys(const unsigned char* a, const unsigned char* b, int len)
{
    int c = std::memcmp(a, b, static_cast<std::size_t>(len));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

using entry = std::string;  // entry_size bytes

// Builds the key as six digits, so that text order is number order, and appends the tag lowest
// byte first: make(5, 300) is "000005" followed by 2C 01 00 00.
entry make(unsigned key, unsigned tag)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06u", key % 1000000);
    entry e(text, key_len);
    for (int i = 0; i < 4; ++i)
        e.push_back(static_cast<char>((tag >> (8 * i)) & 0xFF));
    return e;
}

std::string join(const std::vector<entry>& v)
{
    std::string s;
    for (const entry& e : v)
        s += e;
    return s;
}

// Drops an incomplete entry at the end, so a caller that cares about stray bytes has to check the
// size as well.
std::vector<entry> split(const std::string& s)
{
    std::vector<entry> v;
    for (std::size_t at = 0; at + entry_size <= s.size(); at += entry_size)
        v.push_back(s.substr(at, entry_size));
    return v;
}

// The sort works on one block of entries laid end to end, hence the join before and the split
// after. With the default len only the key is compared and the tag just travels along; with
// entry_size the tag takes part in the order.
std::vector<entry> sorted_in_memory(std::vector<entry> v, int len = key_len, isam_entry_compare compare = compare_keys)
{
    std::string bytes = join(v);
    __isam_sort_entries(reinterpret_cast<unsigned char*>(bytes.data()), entry_size, static_cast<int>(v.size()),
                        compare, len);
    return split(bytes);
}

class merge_sort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous hooks are kept so that TearDown can put them back; they are global and
        // would otherwise reach into later tests.
        old_wait = isam_set_wait_hook([](int) {});
        old_message = isam_set_message_hook([](int, const char* text) { lines.push_back(text); });
        lines.clear();
    }
    void TearDown() override
    {
        isam_set_wait_hook(old_wait);
        isam_set_message_hook(old_message);
    }
    isam_wait_fn old_wait = nullptr;
    isam_message_fn old_message = nullptr;
    test_support::TempDir dir;
    // Static because the message hook's lambda captures nothing and so cannot reach a member of
    // the fixture object. It outlives each test, which is why SetUp clears it.
    static std::vector<std::string> lines;
};

std::vector<std::string> merge_sort::lines;

TEST_F(merge_sort, one_run_in_memory)
{
    // Equal keys with different tags show whether entries were moved.
    std::vector<entry> ascending{make(1, 9), make(2, 8), make(2, 7), make(5, 6)};
    EXPECT_EQ(sorted_in_memory(ascending), ascending);

    // A falling run is turned round as a whole, so the equal keys swap too: tag 3 comes out before
    // tag 2.
    std::vector<entry> falling{make(9, 1), make(7, 2), make(7, 3), make(1, 4)};
    std::vector<entry> reversed(falling.rbegin(), falling.rend());
    EXPECT_EQ(sorted_in_memory(falling), reversed);

    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 3, 17, 1000}) {
        std::vector<entry> v;
        for (int i = 0; i < n; ++i)
            v.push_back(make(rng() % 500, static_cast<unsigned>(i)));
        std::vector<entry> want = v;
        std::sort(want.begin(), want.end());
        // Comparing whole entries leaves no ties, since each tag is different, so there is just
        // one right result to hold against std::sort.
        EXPECT_EQ(sorted_in_memory(v, entry_size), want) << n << " entries";
    }
}

// Writes the input as sorted runs of run_entries into file1, merges, and
// returns file1's content.
std::string run_and_merge(const std::vector<entry>& input, int run_entries, const std::string& file1,
                          const std::string& file2, int* runs_out, isam_entry_compare compare = compare_keys,
                          int compare_len = entry_size)
{
    int h = plat::file_open(file1, plat::open_write | plat::open_create | plat::open_truncate);
    int runs = 0;
    int last = 0;
    // The last run may be short, and its size is handed over separately: 85 entries in runs of 10
    // give eight runs of 100 bytes and one of 50.
    for (std::size_t at = 0; at < input.size(); at += static_cast<std::size_t>(run_entries)) {
        std::vector<entry> run(input.begin() + static_cast<std::ptrdiff_t>(at),
                               input.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(input.size(), at + static_cast<std::size_t>(run_entries))));
        std::string bytes = join(sorted_in_memory(run, compare_len, compare));
        plat::file_write(h, bytes.data(), bytes.size());
        ++runs;
        last = static_cast<int>(bytes.size());
    }
    // Closed before the merge, which is given the runs by file name and not by handle.
    plat::file_close(h);
    isam_merge_job job;
    job.compare = compare;
    job.compare_len = compare_len;
    job.key_index = 2;
    job.file1 = file1;
    job.file2 = file2;
    job.runs = runs;
    job.run_bytes = run_entries * entry_size;
    job.last_run_bytes = last;
    job.entry_size = entry_size;
    EXPECT_EQ(__isam_merge_sort(job), 1);
    *runs_out = runs;
    // The result is expected in file1 whatever the number of passes.
    return read_file_bytes(file1);
}

TEST_F(merge_sort, runs_merge_into_one_order)
{
    struct shape {
        const char* name;
        int count;
        int run_entries;
    };
    // 3 runs: one pass; 9 runs (the last one short): two passes; 70 runs: three.
    const shape shapes[] = {{"one pass", 30, 10}, {"two passes", 85, 10}, {"three passes", 700, 10}};
    std::mt19937 rng(42);
    for (const shape& s : shapes) {
        for (const char* order : {"ascending", "descending", "random"}) {
            std::vector<entry> input;
            for (int i = 0; i < s.count; ++i) {
                // Random keys come from only 50 values, so they repeat often; the tag i then
                // decides between equal keys, as the whole entry is compared.
                unsigned key = std::string(order) == "ascending"    ? static_cast<unsigned>(i)
                               : std::string(order) == "descending" ? static_cast<unsigned>(s.count - i)
                                                                    : rng() % 50;
                input.push_back(make(key, static_cast<unsigned>(i)));
            }
            std::vector<entry> want = input;
            std::sort(want.begin(), want.end());
            int runs = 0;
            std::string got = run_and_merge(input, s.run_entries, dir.file("k.h1"), dir.file("k.h2"), &runs);
            EXPECT_EQ(split(got), want) << s.name << ", " << order;
            // Catches a broken entry at the end of the file, which split would pass over.
            EXPECT_EQ(got.size(), input.size() * entry_size);
            // Opened without the create flag, so a negative handle means that the file does not
            // exist.
            int probe = plat::file_open(dir.file("k.h2"), plat::open_read);
            EXPECT_LT(probe, 0) << "the second work file is gone";
            if (probe >= 0)
                plat::file_close(probe);
        }
    }
}

TEST_F(merge_sort, the_rebuilds_order_is_the_text_then_the_record_number)
{
    // Record numbers above 255, whose little-endian bytes order otherwise
    // than the numbers, under texts that repeat.
    std::mt19937 rng(3);
    std::vector<entry> input;
    // Number 256 is stored as 00 01 00 00 and number 1 as 01 00 00 00, so a plain byte comparison
    // would put 256 first.
    for (int i = 0; i < 500; ++i)
        input.push_back(make(rng() % 40, static_cast<unsigned>(rng() % 100000)));
    std::vector<entry> want = input;
    std::stable_sort(want.begin(), want.end(), [](const entry& a, const entry& b) {
        const std::string ta = a.substr(0, key_len);
        const std::string tb = b.substr(0, key_len);
        if (ta != tb)
            return ta < tb;
        // Reading the last four bytes backwards puts the highest byte first, and text order
        // becomes number order.
        const std::string na(a.rbegin(), a.rbegin() + 4);  // big-endian
        const std::string nb(b.rbegin(), b.rbegin() + 4);
        return na < nb;
    });
    // The length passed covers the text alone; the order function itself goes on to the record
    // number behind it.
    EXPECT_EQ(sorted_in_memory(input, key_len, isam_sort_entry_order), want);
    int runs = 0;
    const std::string got =
        run_and_merge(input, 30, dir.file("o.h1"), dir.file("o.h2"), &runs, isam_sort_entry_order, key_len);
    // 500 entries in runs of 30 make 16 full runs and one of 20.
    EXPECT_EQ(runs, 17);
    EXPECT_EQ(split(got), want);
}

TEST_F(merge_sort, progress_names_key_group_and_runs)
{
    std::vector<entry> input;
    for (int i = 0; i < 85; ++i)
        input.push_back(make(static_cast<unsigned>(85 - i), 0));
    int runs = 0;
    run_and_merge(input, 10, dir.file("p.h1"), dir.file("p.h2"), &runs);
    ASSERT_EQ(runs, 9);
    std::vector<std::string> merges;
    // Other messages may arrive through the same hook, so only the merge lines are picked out.
    for (const std::string& l : lines)
        if (l.rfind("Merge", 0) == 0)
            merges.push_back(l);
    ASSERT_EQ(merges.size(), 2u);
    // The text takes 16 characters and is padded with 54 blanks to a width of 70. The 2 is the
    // job's key_index and the 9 its number of runs.
    EXPECT_EQ(merges[0], (std::string("Merge Key-2: 1 9") + std::string(54, ' ')));
    EXPECT_EQ(merges[1].substr(0, 16), "Merge Key-2: 8 9");
    EXPECT_EQ(merges[1].size(), 70u);
}

TEST_F(merge_sort, a_missing_run_file_is_an_io_error)
{
    isam_merge_job job;
    job.compare = compare_keys;
    job.compare_len = entry_size;
    job.file1 = dir.file("none.h1");
    job.file2 = dir.file("none.h2");
    // Promises three runs in a file that was never written, so the merge has to report the failure
    // by returning -1 instead of 1.
    job.runs = 3;
    job.run_bytes = 10 * entry_size;
    job.last_run_bytes = entry_size;
    job.entry_size = entry_size;
    EXPECT_EQ(__isam_merge_sort(job), -1);
}

} // namespace
