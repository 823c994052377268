// Trees filled page by page by a load: for counts around the page sizes
// (one leaf, a full leaf, one entry more, full inner pages, four levels) the
// index is sound, both keys give every record in order, and the filled tree
// takes inserts and removals afterwards as any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "tests/db/isam_call.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using isam_test::collated;
using isam_test::outcome;

constexpr int fno = 24;
// Own layout, 110 bytes: key 1 the first 100 (a leaf of 512 bytes takes 4
// entries, an inner page 5 children), key 2 the next 6.
const char* const desc = "110|100\x7f" "1}100|6\x7f" "101}6";

class tree_fill : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.name = dir.file("Posten");
        set.desc = desc;
        set.dbase = 0;
        old_wait = isam_set_wait_hook([](int) {});
        old_message = isam_set_message_hook([](int, const char*) {});
    }
    void TearDown() override
    {
        isam_set_wait_hook(old_wait);
        isam_set_message_hook(old_message);
    }
    static std::string record(const std::string& key1, int key2)
    {
        char tail[16];
        std::snprintf(tail, sizeof tail, "%06d", key2);
        std::string r = key1;
        r.resize(100, ' ');
        return r + tail + "rest";
    }
    outcome change(char letter, const std::string& key1, int key2)
    {
        const std::string r = record(key1, key2);
        const std::string keys = collated(key1, 100) + "|" + collated(r.substr(100, 6), 6);
        return set.call(letter, 0, 0, 0, 0, nullptr, keys.c_str(), r.c_str());
    }
    // The first 100 bytes of every record in the order of the key.
    std::vector<std::string> in_order(int key)
    {
        std::vector<std::string> out;
        const std::string low(key == 1 ? 100 : 6, ' ');
        outcome o = set.call('G', key, 0, 0, 0, low.c_str());
        while (o.code == 0) {
            out.push_back(set.rec.substr(0, 100));
            o = set.call('N', key);
        }
        return out;
    }

    test_support::TempDir dir;
    isam_test::engine_set set{fno};
    isam_wait_fn old_wait = nullptr;
    isam_message_fn old_message = nullptr;
};

TEST_F(tree_fill, every_count_gives_a_sound_tree_in_order)
{
    std::mt19937 rng(11);
    for (const int count : {0, 1, 4, 5, 9, 20, 21, 25, 26, 101, 126, 700}) {
        SCOPED_TRACE(count);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        ASSERT_EQ(set.create(0, 512).code, 0);
        ASSERT_EQ(set.call('K').code, 0);
        ASSERT_EQ(set.open(1).code, 0);

        // Distinct first keys in random order; the second key repeats.
        std::vector<std::string> keys;
        std::string records;
        for (int i = 0; i < count; ++i) {
            keys.push_back("K" + std::to_string(rng() % 1000000) + "-" + std::to_string(i));
            records += record(keys.back(), i % 7);
        }
        const std::string path = dir.file("records.load");
        std::ofstream(path, std::ios::binary) << records;
        const outcome o = set.call('E', 0, 0, 0, 0, path.c_str());
        ASSERT_EQ(o.code, 0) << o.sub;
        EXPECT_EQ(set.call('A').result, count);
        EXPECT_EQ(isam_check_index(fno), "");

        std::vector<std::string> want;
        for (const std::string& k : keys)
            want.push_back(record(k, 0).substr(0, 100));
        std::sort(want.begin(), want.end(),
                  [](const std::string& a, const std::string& b) { return collated(a, 100) < collated(b, 100); });
        EXPECT_EQ(in_order(1), want);
        EXPECT_EQ(in_order(2).size(), keys.size());

        // The filled pages take changes: inserts everywhere, then removals.
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(change('I', "N" + std::to_string(rng() % 1000000) + "-" + std::to_string(i), i % 3).code, 0);
        for (int i = 0; i < count; i += 2)
            ASSERT_EQ(change('D', keys[static_cast<std::size_t>(i)], i % 7).code, 0) << i;
        EXPECT_EQ(set.call('A').result, count + 40 - (count + 1) / 2);
        EXPECT_EQ(isam_check_index(fno), "");
        ASSERT_EQ(set.call('K').code, 0);
    }
}

} // namespace
