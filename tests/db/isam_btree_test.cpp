// The B+-tree of an index file against std::map / std::set under long random
// runs of insert, delete, exact and approximate positioning, next and
// previous, for both page sizes and for a primary and a secondary key, with
// the whole index checked structurally along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/isam_data_records.h"
#include "db/isam_integrity.h"
#include "db/isam_page_io.h"
#include "isam_tree_fixture.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using namespace isam_test;

namespace {

constexpr int file_no = 7;

// The same seed and length give the same bytes, so a small number stands for a whole key: key1(17)
// can be rebuilt anywhere without storing it. Bytes run from 0 to 255, so keys may hold zero bytes
// and bytes above 127.
std::string random_bytes(uint32_t seed, int len)
{
    std::mt19937 gen(seed);
    std::string s(static_cast<std::size_t>(len), ' ');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

const unsigned char* u(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Builds the key 2 entry handed to insert and delete: the text, then the record number with its
// low byte first. Record 258 adds the bytes 2, 1, 0, 0. The number makes entries with equal texts
// distinct.
std::string stored2(const std::string& text, uint32_t rec)
{
    std::string s = text;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((rec >> (8 * i)) & 0xFF));
    return s;
}

// Cursor of one key order as the engine keeps it: on an entry, in the gap a
// removed entry left, after the end, before the start, or nowhere.
template <class Key>
struct cursor_model {
    // The anchor's meaning follows the state: the current entry for on, the removed key for gap,
    // the last entry for after_end and the first for before_start. For none it means nothing.
    enum state_t { none, on, gap, after_end, before_start } state = none;
    Key anchor{};
};

// Key 1 values ordered by unsigned bytes; key 2 by (text, signed record).
struct key2_t {
    std::string text;
    int32_t rec;
    bool operator<(const key2_t& o) const
    {
        // The cast in the comparison matters where char is signed: without it byte 0x80 would sort
        // before 0x7F. Records decide only between equal texts, so set2_ can hold one text many
        // times.
        if (text != o.text)
            return std::lexicographical_compare(text.begin(), text.end(), o.text.begin(), o.text.end(),
                                                [](char a, char b) {
                                                    return static_cast<unsigned char>(a) <
                                                           static_cast<unsigned char>(b);
                                                });
        return rec < o.rec;
    }
    bool operator==(const key2_t& o) const { return text == o.text && rec == o.rec; }
};

struct ucmp {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    }
};

// Strictly greater, and k itself need not be in the set. With 10 and 30 present, a removed 20
// still leads to 30, which is what a cursor in a gap relies on.
template <class Set, class Key>
std::optional<Key> first_greater(const Set& s, const Key& k)
{
    auto it = s.upper_bound(k);
    if (it == s.end())
        return std::nullopt;
    return *it;
}

// lower_bound gives the first element not less than k, so the one before it is strictly less. The
// test against begin() also covers an empty set and keeps the iterator from being decremented past
// the start.
template <class Set, class Key>
std::optional<Key> last_less(const Set& s, const Key& k)
{
    auto it = s.lower_bound(k);
    if (it == s.begin())
        return std::nullopt;
    return *--it;
}

struct run_config {
    int page_size;
    int len1;
    int len2;
    int cache;
    int ops;
    uint32_t seed;
    int shared = 0;  // 1: every page under its page lock, no cache
};

// Applies each operation to the engine and to ordered containers, then compares results. An ASSERT
// in a helper returns only from that helper, so the loops test HasFailure themselves; otherwise
// they would go on with a model that no longer matches the file.
class random_run {
public:
    explicit random_run(const run_config& cfg) : cfg_(cfg), gen_(cfg.seed)
    {
        __isam_set_cache(cfg.cache);
        setup_tree_file(file_no, dir_.file("t"), cfg.page_size, cfg.len1, cfg.len2, cfg.shared, true);
        // Only 40 texts serve all records, so key 2 gets many equal texts and the record number
        // has to order them. Seeds from 100000 up stay apart from the numbers used for key 1.
        for (int t = 0; t < 40; ++t)
            texts_.push_back(random_bytes(100000 + t, cfg.len2));
    }
    ~random_run()
    {
        // Runs before the members are destroyed, so the file is closed while dir_ still exists.
        close_tree_file(file_no);
        __isam_set_cache(20);
    }

    void run()
    {
        for (int op = 0; op < cfg_.ops && !::testing::Test::HasFailure(); ++op) {
            int pick = static_cast<int>(gen_() % 100);
            // Grow first, then keep the tree around its size, then shrink it.
            int phase = op * 3 / cfg_.ops;
            // A phase is a third of the run; with 12000 operations it changes at 4000 and 8000. In
            // phase 0 picks below 60 insert, so the erase branch below 55 is never reached. Phase
            // 1 gives 35% inserts and 20% deletes, phase 2 gives 15% and 40%.
            int insert_share = phase == 0 ? 60 : phase == 1 ? 35 : 15;
            if (pick < insert_share)
                insert();
            else if (pick < 55)
                erase();
            else if (pick < 65)
                position(1);
            else if (pick < 72)
                position(2);
            else
                step();
            // Checks at operations 0, 997, 1994 and so on: 13 times in a run of 12000, as the
            // whole index is walked each time.
            if (op % 997 == 0)
                check();
        }
        // About one erase in ten asks for an absent key and removes nothing, so this takes more
        // calls than there are keys.
        while (!by_key1_.empty() && !::testing::Test::HasFailure())
            erase();
        check();
        unsigned char root[isam_page_max];
        begin(file_no, 'S');
        ASSERT_EQ(0, __isam_read_page(2, root));
        EXPECT_EQ('B', root[0]) << "an emptied tree is a leaf root again";
        end(false);
        // Growing again takes every new page from the free list: the file
        // does not grow while freed pages are listed.
        const uint32_t end_of_file = isam_files[file_no].next_page;
        // The numbers are drawn from 3000 with repeats, so some of the 400 calls may only meet a
        // duplicate and add no record.
        for (int i = 0; i < 400 && !::testing::Test::HasFailure(); ++i)
            insert();
        check();
        EXPECT_EQ(end_of_file, isam_files[file_no].next_page) << "freed pages must be handed out again";
        begin(file_no, 'S');
        ASSERT_EQ(0, __isam_read_page(2, root));
        end(false);
        // Without this the page count would prove nothing: a tree that still fits in its root
        // takes no new page and leaves next_page unchanged anyway.
        EXPECT_NE('B', root[0]) << "the regrown tree must need pages beside its root";
        reused_pages_ = root[0] != 'B' && isam_files[file_no].next_page == end_of_file;
    }

    // The highest next_page met at a check, not the number of pages in use: freed pages still
    // count.
    int pages_seen() const { return max_next_page_; }
    int depth_seen() const { return max_depth_; }
    bool free_lists_used() const { return saw_free_pages_ && saw_free_records_; }
    bool free_lists_reused() const { return reused_pages_ && reused_records_; }

private:
    std::string key1(uint32_t n) { return random_bytes(n, cfg_.len1); }

    // An empty string means the index is sound. The marks below are sampled only here, so a free
    // list that fills and empties between two checks goes unnoticed.
    void check()
    {
        std::string fault = isam_check_index(file_no);
        ASSERT_EQ("", fault);
        const isam_file_t& f = isam_files[file_no];
        if (static_cast<int>(f.next_page) > max_next_page_)
            max_next_page_ = static_cast<int>(f.next_page);
        saw_free_pages_ |= f.free_page_head != 0;
        saw_free_records_ |= f.free_record_head != 0;
    }

    // Key 1 goes first because it yields the record number that the key 2 entry must contain. It
    // also rejects duplicates before key 2 is touched, so a refused insert leaves the model
    // unchanged.
    void insert()
    {
        uint32_t n = gen_() % 3000;
        std::string k = key1(n);
        std::string text = texts_[gen_() % texts_.size()];
        std::string record(static_cast<std::size_t>(16), 'r');
        begin(file_no, 'I');
        uint32_t rec = 0;
        int rc = __isam_insert_key(1, u(k), &rec, record.c_str());
        auto found = by_key1_.find(k);
        if (found != by_key1_.end()) {
            ASSERT_EQ(-1, rc);
            ASSERT_EQ(1061, isam_work.code);
            ASSERT_EQ(found->second.second, rec) << "duplicate reports the existing record";
            end(false);
            return;
        }
        ASSERT_EQ(0, rc) << isam_work.code << "/" << isam_work.sub_code;
        isam_unlock_records(file_no);
        std::string s2 = stored2(text, rec);
        ASSERT_EQ(0, __isam_insert_key(2, u(s2), &rec, nullptr));
        // The new record's number came with the live count; a shared file
        // wrote its header then, as the insert command leaves it.
        end(!cfg_.shared);
        ASSERT_EQ(0u, records_.count(rec)) << "record number handed out twice";
        records_.insert(rec);
        // erase returns 1 only if this number was released by an earlier delete, which proves that
        // it was reused.
        if (freed_.erase(rec))
            reused_records_ = true;
        by_key1_[k] = {text, rec};
        set1_.insert(k);
        set2_.insert({text, static_cast<int32_t>(rec)});
        // An insert puts the current key's cursor on the new entry. Only that model is moved: step
        // follows the current key alone, and position overwrites the model of the key it searches.
        int cur = isam_files[file_no].current_key;
        if (cur == 1)
            c1_ = {cursor_model<std::string>::on, k};
        if (cur == 2)
            c2_ = {cursor_model<key2_t>::on, {text, static_cast<int32_t>(rec)}};
    }

    void erase()
    {
        std::string k;
        bool present = !by_key1_.empty() && gen_() % 10 != 0;
        if (present) {
            // Takes the first present key at or after a random one and wraps to the smallest, so a
            // delete meant to succeed always names an existing key.
            auto it = by_key1_.lower_bound(key1(gen_() % 3000));
            if (it == by_key1_.end())
                it = by_key1_.begin();
            k = it->first;
        } else {
            // Numbers 5000 to 5099 lie outside the 0 to 2999 that insert draws from, so the engine
            // has to report the key as not found.
            k = key1(5000 + gen_() % 100);
        }
        begin(file_no, 'D');
        uint32_t rec = 0;
        int rc = __isam_delete_key(1, u(k), &rec);
        if (!present) {
            ASSERT_EQ(-1, rc);
            ASSERT_EQ(1051, isam_work.code);
            ASSERT_EQ(800, isam_work.sub_code);
            end(false);
            return;
        }
        ASSERT_EQ(0, rc) << isam_work.code << "/" << isam_work.sub_code;
        // A copy, not a reference: the text is needed for k2 after by_key1_ has dropped the entry.
        auto entry = by_key1_[k];
        ASSERT_EQ(entry.second, rec);
        std::string s2 = stored2(entry.first, rec);
        uint32_t rec2 = 0;
        ASSERT_EQ(0, __isam_delete_key(2, u(s2), &rec2));
        ASSERT_EQ(rec, rec2);
        // The record is deleted on the data side as the delete command
        // does it: a number is handed out again only for a deleted record.
        ASSERT_EQ(0, isam_mark_record_deleted(rec));
        if (cfg_.shared) {
            ASSERT_EQ(0, isam_read_header());
        }
        ASSERT_EQ(0, isam_release_record(rec));
        isam_files[file_no].live_records--;
        end(true);
        records_.erase(rec);
        freed_.insert(rec);
        by_key1_.erase(k);
        set1_.erase(k);
        key2_t k2{entry.first, static_cast<int32_t>(rec)};
        set2_.erase(k2);
        // The cursor goes to the gap of the removed entry wherever it stood before. With 10 and 30
        // left after removing 20, next gives 30 and previous gives 10.
        int cur = isam_files[file_no].current_key;
        if (cur == 1)
            c1_ = {cursor_model<std::string>::gap, k};
        if (cur == 2)
            c2_ = {cursor_model<key2_t>::gap, k2};
    }

    void position(int key)
    {
        // 'S' must hit the key itself, while 'G' also accepts the next greater entry.
        char command = gen_() % 2 ? 'S' : 'G';
        begin(file_no, command);
        uint32_t rec = 0;
        if (key == 1) {
            // Every third search names a present key.
            std::string k = key1(gen_() % 3000);
            if (gen_() % 3 == 0 && by_key1_.lower_bound(k) != by_key1_.end())
                k = by_key1_.lower_bound(k)->first;
            unsigned char text[isam_key_buffer];
            int rc = __isam_position(command, 1, 0, u(k), cfg_.len1, &rec, text);
            // The depth is taken from key 1 searches only, so depth_seen says nothing about key 2.
            max_depth_ = std::max(max_depth_, isam_work.depth);
            auto it = set1_.lower_bound(k);
            bool hit = it != set1_.end() && (command == 'G' || *it == k);
            if (hit) {
                ASSERT_EQ(0, rc);
                ASSERT_EQ(by_key1_[*it].second, rec);
                ASSERT_EQ(*it, std::string(reinterpret_cast<char*>(text), cfg_.len1));
            } else {
                ASSERT_EQ(-1, rc);
                ASSERT_EQ(1051, isam_work.code);
            }
            // The cursor moves even when the search fails. With keys 10 and 30, 'S' for 20 reports
            // 1051 yet stands on 30; a search for 40 stands after the end, and previous then gives
            // 30.
            if (it != set1_.end())
                c1_ = {cursor_model<std::string>::on, *it};
            else if (!set1_.empty())
                c1_ = {cursor_model<std::string>::after_end, *set1_.rbegin()};
            else
                c1_ = {};
        } else {
            std::string t = texts_[gen_() % texts_.size()];
            unsigned char text[isam_key_buffer];
            int rc = __isam_position(command, 2, 0, u(t), cfg_.len2, &rec, text);
            // Record 0 sorts before the positive numbers, so this finds the first entry of text t,
            // or the next greater text if t is absent.
            auto it = set2_.lower_bound({t, 0});
            bool hit = it != set2_.end() && (command == 'G' || it->text == t);
            if (hit) {
                ASSERT_EQ(0, rc);
                ASSERT_EQ(static_cast<uint32_t>(it->rec), rec) << "equal texts come in record order";
            } else {
                ASSERT_EQ(-1, rc);
                ASSERT_EQ(1051, isam_work.code);
            }
            if (it != set2_.end())
                c2_ = {cursor_model<key2_t>::on, *it};
            else if (!set2_.empty())
                c2_ = {cursor_model<key2_t>::after_end, *set2_.rbegin()};
            else
                c2_ = {};
        }
        end(false);
    }

    // Works out the expected entry from the model before the step, compares it with the engine's
    // result, then moves the model. rec_of hides that key 1 looks its record up while key 2
    // carries it.
    template <class Set, class Key>
    void step_model(cursor_model<Key>& c, const Set& s, bool forward, int rc, uint32_t rec,
                    uint32_t (*rec_of)(const random_run&, const Key&))
    {
        using M = cursor_model<Key>;
        std::optional<Key> want;
        switch (c.state) {
        case M::none:
            break;
        case M::on:
        case M::gap:
            want = forward ? first_greater(s, c.anchor) : last_less(s, c.anchor);
            break;
        case M::after_end:
            // Stepping back from the end returns to the last entry itself, not to the one before
            // it; stepping forward again fails.
            if (!forward && s.count(c.anchor))
                want = c.anchor;
            break;
        case M::before_start:
            if (forward && s.count(c.anchor))
                want = c.anchor;
            break;
        }
        if (want) {
            ASSERT_EQ(0, rc) << isam_work.code << "/" << isam_work.sub_code;
            ASSERT_EQ(rec_of(*this, *want), rec);
            c = {M::on, *want};
        } else {
            ASSERT_EQ(-1, rc);
            ASSERT_EQ(1051, isam_work.code);
            // Only a cursor on an entry moves off the end. One in a gap stays there after a failed
            // step, so the opposite direction still starts from the removed key.
            if (c.state == M::on)
                c.state = forward ? M::after_end : M::before_start;
        }
    }

    void step()
    {
        int key = isam_files[file_no].current_key;
        if (key == 0)
            return;
        // One direction is kept for 1 to 20 steps, so a walk can cross page borders or run off an
        // end and fail repeatedly there.
        bool forward = gen_() % 2;
        int count = 1 + static_cast<int>(gen_() % 20);
        for (int i = 0; i < count && !::testing::Test::HasFailure(); ++i) {
            begin(file_no, forward ? 'N' : 'P');
            uint32_t rec = 0;
            int rc = forward ? __isam_next(key, &rec, nullptr) : __isam_previous(key, &rec, nullptr);
            end(false);
            // The plus sign turns each lambda into a plain function pointer; without it the
            // template could not deduce Key from that argument.
            if (key == 1)
                step_model(c1_, set1_, forward, rc, rec,
                           +[](const random_run& r, const std::string& k) { return r.by_key1_.at(k).second; });
            else
                step_model(c2_, set2_, forward, rc, rec,
                           +[](const random_run&, const key2_t& k) { return static_cast<uint32_t>(k.rec); });
        }
    }

    run_config cfg_;
    // Every random choice draws from this one generator, so a seed repeats a run exactly. An added
    // or removed draw changes everything after it.
    std::mt19937 gen_;
    test_support::TempDir dir_;
    std::vector<std::string> texts_;
    // Key 1 to its key 2 text and record number. set1_ holds the same keys again because the step
    // templates need a container whose elements are the keys themselves; both must change
    // together.
    std::map<std::string, std::pair<std::string, uint32_t>, ucmp> by_key1_;
    std::set<std::string, ucmp> set1_;
    std::set<key2_t> set2_;
    std::set<uint32_t> records_;
    cursor_model<std::string> c1_;
    cursor_model<key2_t> c2_;
    int max_next_page_ = 0;
    int max_depth_ = 0;
    bool saw_free_pages_ = false;
    bool saw_free_records_ = false;
    // Numbers released and not yet handed out again; a number is never in records_ and here at
    // once.
    std::set<uint32_t> freed_;
    bool reused_pages_ = false;
    bool reused_records_ = false;
};

class btree_random : public ::testing::TestWithParam<run_config> {};

TEST_P(btree_random, matches_ordered_containers_and_stays_sound)
{
    random_run r(GetParam());
    r.run();
    // These floors keep the comparison meaningful: a change of sizes or operation counts that
    // leaves the tree small fails here instead of passing with little tested.
    EXPECT_GE(r.depth_seen(), 3) << "the run must grow trees of several levels";
    EXPECT_GT(r.pages_seen(), 60);
    EXPECT_TRUE(r.free_lists_used()) << "freed pages and record numbers must be listed";
    EXPECT_TRUE(r.free_lists_reused()) << "listed pages and record numbers must be handed out again";
}

INSTANTIATE_TEST_SUITE_P(
    page_sizes, btree_random,
    ::testing::Values(run_config{512, 30, 24, 20, 12000, 1}, run_config{1024, 60, 56, 20, 12000, 2},
                      run_config{512, 9, 5, 0, 8000, 3}, run_config{1024, 100, 100, 3, 8000, 4},
                      run_config{512, 20, 12, 20, 8000, 5, 1}),
    [](const ::testing::TestParamInfo<run_config>& info) {
        // Test names must be unique and hold only letters, digits and underscores. len2, ops and
        // seed are left out, so two configurations differing only in those would clash.
        return "p" + std::to_string(info.param.page_size) + "_k" + std::to_string(info.param.len1) +
               "_cache" + std::to_string(info.param.cache) + (info.param.shared ? "_shared" : "");
    });

} // namespace
