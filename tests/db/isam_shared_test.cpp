// Files opened shared by several processes: user slots, page locks with the
// retry question, and a process reading along the leaves of a key while
// another one splits and merges them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_page_io.h"
#include "db/isam_user_slots.h"
#include "isam_tree_fixture.h"
#include "plat/clock_wait.h"
#include "tests/db/process_events.h"
#include "tests/support/temp_dir.h"

using namespace wolm;
using namespace isam_test;

namespace {

constexpr int f_no = 11;
constexpr int p = 512;

const unsigned char* u(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string key(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "S%09d", n);
    return buf;
}

void short_wait(int ms)
{
    plat::sleep_ms(ms > 5 ? 5 : ms);
}

using isam_test::send_byte;
using isam_test::wait_byte;

// Insert and delete as the change commands do it on a shared file: the
// header's live count is re-read and written under the lock on page 1 (an
// insert's with the new record's number).
int shared_insert(const std::string& k)
{
    begin(f_no, 'I');
    uint32_t rec = 0;
    std::string record(16, 'v');
    int rc = __isam_insert_key(1, u(k), &rec, record.c_str());
    isam_unlock_records(f_no);
    end(false);
    return rc;
}

int shared_delete(const std::string& k)
{
    begin(f_no, 'D');
    uint32_t rec = 0;
    int rc = __isam_delete_key(1, u(k), &rec);
    if (rc == 0 && isam_read_header() == 0) {
        isam_files[f_no].live_records--;
        rc = __isam_write_header();
    }
    end(false);
    return rc;
}

class shared_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_wait_ = isam_set_wait_hook(short_wait);
        setup_tree_file(f_no, dir.file("s"), p, 10, 0, 1, true);
    }
    void TearDown() override
    {
        close_tree_file(f_no);
        isam_set_wait_hook(old_wait_);
        isam_set_ask_hook(nullptr);
        isam_set_message_hook(nullptr);
        isam_lock_wait_ms = 5000;
    }

    // In a forked child: the inherited handles share the parent's locks, so
    // the child opens the files anew as a process of its own.
    void reopen_in_child()
    {
        isam_files[f_no] = isam_file_t{};
        setup_tree_file(f_no, dir.file("s"), p, 10, 0, 1, false);
    }

    int users()
    {
        begin(f_no, 'V');
        return __isam_count_users();
    }

    test_support::TempDir dir;
    isam_wait_fn old_wait_ = nullptr;
};

TEST_F(shared_file, each_process_holds_one_slot_and_counts_the_others)
{
    begin(f_no, 'O');
    ASSERT_EQ(0, __isam_user_slot(1));
    EXPECT_EQ(1, users());
    int to_child[2];
    int to_parent[2];
    ASSERT_EQ(0, pipe(to_child));
    ASSERT_EQ(0, pipe(to_parent));
    pid_t pid = fork();
    if (pid == 0) {
        reopen_in_child();
        begin(f_no, 'O');
        int ok = __isam_user_slot(1) == 0 && isam_files[f_no].user_slot != -1;
        send_byte(to_parent[1]);
        wait_byte(to_child[0]);
        ok = ok && users() == 2;
        begin(f_no, 'K');
        __isam_user_slot(0);
        _exit(ok ? 0 : 1);
    }
    wait_byte(to_parent[0]);
    EXPECT_EQ(2, users());
    send_byte(to_child[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child counted 2 users";
    EXPECT_EQ(1, users()) << "the child closed";
    begin(f_no, 'K');
    EXPECT_EQ(1, __isam_user_slot(0));
    EXPECT_EQ(-1, isam_files[f_no].user_slot);
}

TEST_F(shared_file, ending_a_command_frees_every_page_but_keeps_the_user_slot)
{
    begin(f_no, 'O');
    ASSERT_EQ(0, __isam_user_slot(1));
    // Enough keys for pages on both sides of the user-slot page, so the
    // locks a command releases together lie around it.
    for (int n = 0; n < 400; ++n)
        ASSERT_EQ(0, shared_insert(key(n * 7 % 400)));
    const uint32_t pages = std::min<uint32_t>(isam_files[f_no].next_page, 60);
    ASSERT_GT(pages, 10u);
    begin(f_no, 'I');
    uint32_t rec = 0;
    ASSERT_EQ(0, __isam_insert_key(1, u(key(1000)), &rec, std::string(16, 'w').c_str()));
    for (uint32_t page = 1; page < pages; ++page) {
        if (page != static_cast<uint32_t>(isam_files[f_no].key_count + 2)) {
            ASSERT_EQ(0, isam_lock_page_once(page)) << "page " << page;
        }
    }
    end(false);
    pid_t pid = fork();
    if (pid == 0) {
        reopen_in_child();
        begin(f_no, 'O');
        int ok = __isam_user_slot(1) == 0 && users() == 2;
        begin(f_no, 'S');
        for (uint32_t page = 1; ok && page < pages; ++page)
            if (page != static_cast<uint32_t>(isam_files[f_no].key_count + 2))
                ok = isam_lock_page_once(page) == 0;
        isam_release_page_locks();
        begin(f_no, 'K');
        __isam_user_slot(0);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child counted 2 users and could lock every page";
    begin(f_no, 'K');
    EXPECT_EQ(1, __isam_user_slot(0));
}

TEST_F(shared_file, a_process_searches_slots_above_its_highest_slot_elsewhere)
{
    // Bytes 0..39 of the slot page are held by others.
    int other = plat::file_open(dir.file("s.i1"), plat::open_read | plat::open_write);
    isam_range r = isam_user_slots_from(1, p, 0);
    ASSERT_EQ(0, plat::file_lock(other, r.start, 40, plat::lock_exclusive));
    begin(f_no, 'O');
    ASSERT_EQ(0, __isam_user_slot(1));
    EXPECT_EQ(40, isam_files[f_no].user_slot);
    EXPECT_EQ(41, users()) << "each held byte below is one more program";
    setup_tree_file(f_no + 1, dir.file("s2"), p, 10, 0, 1, true);
    begin(f_no + 1, 'O');
    ASSERT_EQ(0, __isam_user_slot(1));
    EXPECT_EQ(41, isam_files[f_no + 1].user_slot);
    __isam_user_slot(0);
    close_tree_file(f_no + 1);
    plat::file_close(other);
    begin(f_no, 'K');
    __isam_user_slot(0);
}

std::vector<std::string> questions;
int answers_yes = 0;

int scripted_answer(const char* line1, const char* line2)
{
    questions.push_back(std::string(line1) + "|" + line2);
    if (answers_yes > 0) {
        --answers_yes;
        return 'J';
    }
    return 'N';
}

void ignore_message(int, const char*) {}

TEST_F(shared_file, a_page_held_too_long_leads_to_the_question)
{
    std::strcpy(isam_files[f_no].base_name, "KUNDE");
    int other = plat::file_open(dir.file("s.i1"), plat::open_read | plat::open_write);
    isam_range r = isam_page_range(2, p);
    ASSERT_EQ(0, plat::file_lock(other, r.start, r.length, plat::lock_exclusive));
    isam_lock_wait_ms = 30;
    isam_set_ask_hook(scripted_answer);
    isam_set_message_hook(ignore_message);
    questions.clear();
    answers_yes = 1;
    unsigned char buf[isam_page_max];
    begin(f_no, 'N');
    EXPECT_EQ(-1, __isam_read_page(2, buf));
    EXPECT_EQ(2011, isam_work.code);
    ASSERT_EQ(2u, questions.size()) << "J tries again; the next refusal gives up";
    EXPECT_EQ("READ-NEXT: Datensatz in Indexdatei KUNDE.I1 ist gesperrt. |Zugriff erneut versuchen ?",
              questions[0]);
    end(false);
    plat::file_unlock(other, r.start, r.length);
    begin(f_no, 'N');
    EXPECT_EQ(0, __isam_read_page(2, buf)) << "free again";
    end(false);
    plat::file_close(other);
}

// Another program's handle on the index while the engine waits for page 1.
int other_index = -1;
bool root_free_in_wait = false;
bool header_handed_over = false;

void look_at_root_then_hand_over_the_header(int ms)
{
    short_wait(ms);
    if (header_handed_over)
        return;
    const isam_range root = isam_page_range(2, p);
    root_free_in_wait = plat::file_lock(other_index, root.start, root.length, plat::lock_exclusive) == 0;
    plat::file_unlock(other_index, root.start, root.length);
    const isam_range header = isam_page_range(1, p);
    plat::file_unlock(other_index, header.start, header.length);
    header_handed_over = true;
}

TEST_F(shared_file, a_page_no_longer_needed_on_the_way_down_is_let_go_before_any_wait)
{
    for (int n = 0; n < 1500; ++n)
        ASSERT_EQ(0, shared_insert(key(n * 7 % 1500 * 2)));
    // The way to the new key: three levels, and a leaf and an inner page
    // that take one more entry, so the insert no longer needs the root
    // once it holds the leaf.
    const std::string fresh = key(501);
    begin(f_no, 'I');
    isam_use_key(1);
    std::memcpy(isam_work.search, fresh.data(), fresh.size());
    ASSERT_EQ(0, __isam_descend());
    ASSERT_EQ(3, isam_work.depth);
    const int e = isam_work.entry_size;
    ASSERT_LT((isam_work.leaf_n + 1) * e + isam_leaf_entries, p);
    unsigned char inner[isam_page_max];
    ASSERT_EQ(0, __isam_read_page(isam_work.path_page[1], inner));
    ASSERT_LT((isam_page_entries(inner) + 1) * e + isam_inner_entries, p);
    end(false);
    // Another program holds the header: the insert waits for it when it
    // hands out the record's number, holding its leaf and the leaf's parent.
    other_index = plat::file_open(dir.file("s.i1"), plat::open_read | plat::open_write);
    const isam_range header = isam_page_range(1, p);
    ASSERT_EQ(0, plat::file_lock(other_index, header.start, header.length, plat::lock_exclusive));
    root_free_in_wait = false;
    header_handed_over = false;
    isam_set_wait_hook(look_at_root_then_hand_over_the_header);
    EXPECT_EQ(0, shared_insert(fresh));
    EXPECT_TRUE(header_handed_over) << "the insert waited for the header";
    EXPECT_TRUE(root_free_in_wait) << "the root was let go before the wait";
    plat::file_close(other_index);
}

TEST_F(shared_file, pages_of_the_free_lists_go_with_the_header)
{
    // The free lists are worked on only under the header's lock. A process
    // that kept a list page, or a page it freed, locked after letting go of
    // the header could wait for the header (a second freeing in the same
    // removal) while another process holding the header waits for that
    // page. So they go with the header. Freeing 300 pages fills list pages
    // and starts new ones; taking them back empties and frees list pages.
    begin(f_no, 'I');
    std::vector<uint32_t> pages;
    for (int n = 0; n < 301; ++n)
        pages.push_back(__isam_alloc_page(1));
    end(false);
    auto held_pages = [&] {
        std::string held;
        for (uint32_t q = 1; q < isam_files[f_no].next_page + 2; ++q)
            if (isam_page_locked(f_no, q))
                held += " " + std::to_string(q);
        return held;
    };
    for (int n = 0; n < 300; ++n) {
        begin(f_no, 'D');
        ASSERT_EQ(0, isam_lock_page(pages[n]));  // a page of a tree, held by the removal
        ASSERT_EQ(0, __isam_free_page(pages[n]));
        ASSERT_EQ("", held_pages()) << "after freeing page " << pages[n];
        end(false);
    }
    for (int n = 0; n < 300; ++n) {
        begin(f_no, 'I');
        ASSERT_NE(0u, __isam_alloc_page(1));
        ASSERT_EQ("", held_pages()) << "after taking page " << n;
        end(false);
    }
}

TEST_F(shared_file, reading_along_the_leaves_while_another_process_splits_and_merges_them)
{
    constexpr int stable = 300;
    for (int n = 0; n < stable; ++n)
        ASSERT_EQ(0, shared_insert(key(2 * n)));
    int go[2];
    int stop[2];
    int busy[2];
    ASSERT_EQ(0, pipe(go));
    ASSERT_EQ(0, pipe(stop));
    ASSERT_EQ(0, pipe(busy));
    pid_t pid = fork();
    if (pid == 0) {
        reopen_in_child();
        wait_byte(go[0]);
        std::mt19937 gen(7);
        int failures = 0;
        // Rounds of inserting and deleting odd keys until the reader is done.
        for (int round = 0; round < 1000; ++round) {
            if (isam_test::byte_waiting(stop[0]))
                break;
            std::vector<int> odd;
            for (int n = 0; n < stable; ++n)
                if (gen() % 2)
                    odd.push_back(2 * n + 1);
            for (int n : odd)
                failures += shared_insert(key(n)) != 0;
            if (round == 0)
                send_byte(busy[1]);  // the reader starts while keys come and go
            for (int n : odd)
                failures += shared_delete(key(n)) != 0;
        }
        _exit(failures == 0 ? 0 : 1);
    }
    send_byte(go[1]);
    wait_byte(busy[0]);
    int passes = 0;
    int passes_with_changes = 0;
    // Eight passes, and on while fewer than two of them met the writer's
    // keys (a busy machine can hold the writer back for a while).
    while (passes < 8 || (passes_with_changes < 2 && passes < 400)) {
        const bool forward = passes % 2 == 0;
        std::vector<std::string> seen;
        begin(f_no, 'G');
        uint32_t rec = 0;
        unsigned char text[isam_key_buffer];
        int rc = forward ? __isam_position('G', 1, 0, u(key(0)), 10, &rec, text)
                         : __isam_position('G', 1, 0, u(key(9999)), 10, &rec, text);
        end(false);
        if (forward) {
            ASSERT_EQ(0, rc);
            seen.emplace_back(reinterpret_cast<char*>(text), 10);
        }
        for (;;) {
            begin(f_no, forward ? 'N' : 'P');
            rc = forward ? __isam_next(1, &rec, text) : __isam_previous(1, &rec, text);
            end(false);
            if (rc < 0)
                break;
            seen.emplace_back(reinterpret_cast<char*>(text), 10);
        }
        ASSERT_EQ(1051, isam_work.code) << isam_work.sub_code;
        if (!forward)
            std::reverse(seen.begin(), seen.end());
        int stable_seen = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_TRUE(i == 0 || seen[i - 1] < seen[i]) << "order or duplicate at " << seen[i];
            int n = std::stoi(seen[i].substr(1));
            if (n % 2 == 0) {
                ASSERT_EQ(2 * stable_seen, n) << "a stable record was skipped";
                ++stable_seen;
            }
        }
        ASSERT_EQ(stable, stable_seen);
        passes_with_changes += static_cast<int>(seen.size()) > stable;
        ++passes;
    }
    send_byte(stop[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every change of the writer succeeded";
    EXPECT_GT(passes_with_changes, 1) << "the passes ran while the other process changed the key";
    begin(f_no, 'S');
    EXPECT_EQ("", isam_check_index(f_no));
    EXPECT_EQ(static_cast<uint32_t>(stable), isam_files[f_no].live_records);
}

} // namespace
