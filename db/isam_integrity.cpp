/*
 * Checks an open index from its pages up and returns the first fault as text. For each key,
 * check() walks the tree from its root, compares the leaf chain with the leaves the walk
 * collected, and compares the record numbers with those of key 1. The free lists follow, then a
 * sweep for pages that were not reached. These steps share one checker, whose page counters span
 * the whole file while its leaves and records are emptied for each key. A fault makes the later
 * steps drop out, but control still runs to the end of check(), where locks are released and the
 * work state is restored.
 */
#include "db/isam_integrity.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/isam_btree.h"
#include "db/isam_header.h"
#include "db/isam_node.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_key.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

// State of one check. p must be set and seen sized to the next page number before a walk, because
// reach() takes the size of seen as the end of the file.
struct checker {
    int p = 0;
    std::vector<int> seen;  // times each page was reached
    std::string fault;
    std::vector<uint32_t> leaves;
    std::vector<uint32_t> records;  // record numbers of the key being walked
    int leaf_depth = -1;
    // With the records: each entry's record is read and must be live and
    // carry the entry's key.
    bool with_records = false;
    int64_t records_in_file = 0;
    uint32_t first_record = 1;
    std::vector<char> record;

    // Keeps the first text only, so a caller further up may call it again without hiding the
    // cause. It returns false so that a check can leave with its result directly.
    bool fail(const std::string& text)
    {
        if (fault.empty())
            fault = text;
        return false;
    }

    // Counts a visit to a page that a pointer leads to. Since a second visit fails, a loop of page
    // pointers ends the check instead of running forever; free_list() relies on this.
    bool reach(uint32_t page, const char* what)
    {
        if (page < 2 || page >= seen.size())
            return fail(std::string(what) + " page " + std::to_string(page) + " outside the file");
        if (seen[page]++)
            return fail(std::string(what) + " page " + std::to_string(page) + " reached twice");
        return true;
    }

    bool read(uint32_t page, unsigned char* buf)
    {
        if (__isam_read_page(page, buf) < 0)
            return fail("page " + std::to_string(page) + " cannot be read");
        if (isam_locked_regime() && page != 1)
            isam_unlock_page(page);  // a whole index would exceed the command's lock list
        return true;
    }

    // Walks the subtree at page; keys must be > low (when given) and <= high.
    bool walk(uint32_t page, int depth, const unsigned char* low, const unsigned char* high, bool root)
    {
        // The key's sizes come from isam_work, so isam_use_key() must have selected the key before
        // the walk starts.
        const int e = isam_work.entry_size;
        const int l = isam_work.key_len;
        const bool primary = isam_primary();
        // Each level has its own buffer, so a parent's separators survive the reading of its
        // children. The depth limit below also bounds the stack this takes.
        unsigned char buf[2 * isam_page_max];
        if (!root && !reach(page, "tree"))
            return false;
        // A failed read has already stored its own text, which fail() keeps, so the depth message
        // shows up only when the depth is the cause.
        if (depth > isam_path_max || !read(page, buf))
            return fail("tree too deep at page " + std::to_string(page));
        const std::string at = "key " + std::to_string(isam_work.key) + " page " + std::to_string(page);
        const int n = isam_page_entries(buf);
        const bool leaf = buf[0] == isam_kind_leaf;
        if (!leaf && buf[0] != isam_kind_inner)
            return fail(at + ": not a tree page");
        // With 512-byte pages and 14-byte entries a leaf holds (512 - 11) / 14 = 35 entries and an
        // inner page (512 - 7) / 14 = 36 separators.
        const int cap = leaf ? isam_leaf_capacity(p, e) : isam_inner_capacity(p, e);
        // Must come before the loops, which trust n to stay inside the page. The count is signed,
        // so a negative one fails here too. Only a leaf that is also the root may be empty, as in
        // an index without records.
        if (n < (leaf ? (root ? 0 : 1) : 1) || n > cap)
            return fail(at + ": count " + std::to_string(n));
        // Order is strict, so equal keys are a fault; secondary keys with the same text still
        // differ in their record number. The low bound is exclusive and the high bound inclusive,
        // because a key equal to a separator belongs to the child on its left.
        for (int i = 1; i <= n; ++i) {
            const unsigned char* k = isam_node_key(buf, i);
            if (i > 1 && __isam_compare_keys(isam_node_key(buf, i - 1), k, l, primary) >= 0)
                return fail(at + ": keys out of order at " + std::to_string(i));
            if (low && __isam_compare_keys(k, low, l, primary) <= 0)
                return fail(at + ": key below its separator");
            if (high && __isam_compare_keys(k, high, l, primary) > 0)
                return fail(at + ": key above its separator");
        }
        // First byte after the last entry: a leaf with 3 entries of 14 bytes ends at 11 + 42 = 53,
        // so bytes 53 to p - 1 must be blank.
        int tail = (leaf ? isam_leaf_entries : isam_inner_entries) + n * e;
        for (int b = tail; b < p; ++b)
            if (buf[b] != ' ')
                return fail(at + ": unused byte not blank");
        if (leaf) {
            // The first leaf met sets the depth that the other leaves of this key must have.
            if (leaf_depth < 0)
                leaf_depth = depth;
            if (depth != leaf_depth)
                return fail(at + ": leaves at different depths");
            // Children are visited from left to right, so leaves ends up in key order, which
            // chain() depends on.
            leaves.push_back(page);
            for (int i = 1; i <= n; ++i) {
                // A secondary entry holds its record number twice, as the last 4 bytes of the key
                // and again behind the key; both must agree.
                uint32_t r = __isam_get_u32(buf, isam_node_slot(buf, i) + l);
                if (!primary && __isam_get_u32(buf, isam_node_slot(buf, i) + l - 4) != r)
                    return fail(at + ": entry's record number differs from its key");
                if (with_records && !entry_agrees(isam_node_key(buf, i), r))
                    return fail(at + ": the entry of record " + std::to_string(r) +
                                " disagrees with the record (deleted, missing or with another key)");
                records.push_back(r);
            }
            return true;
        }
        unsigned char keys[isam_key_buffer * 2];
        for (int j = 0; j <= n; ++j) {
            // An inner page passes its own bounds on at the edges. With separators 10 and 20,
            // child 0 gets low to 10, child 1 gets 10 to 20 and child 2 gets 20 to high. A null
            // bound stays null, so the outermost children of the root are open on one side.
            const unsigned char* lo = j == 0 ? low : isam_node_key(buf, j);
            const unsigned char* hi = j == n ? high : isam_node_key(buf, j + 1);
            // copy the bounds: buf is reused by the recursion's own frame only
            unsigned char* lo_copy = nullptr;
            unsigned char* hi_copy = nullptr;
            if (lo) {
                std::memcpy(keys, lo, static_cast<std::size_t>(l));
                lo_copy = keys;
            }
            if (hi) {
                std::memcpy(keys + isam_key_buffer, hi, static_cast<std::size_t>(l));
                hi_copy = keys + isam_key_buffer;
            }
            uint32_t child = __isam_get_u32(buf, isam_child_at(j, e));
            if (!walk(child, depth + 1, lo_copy, hi_copy, false))
                return false;
        }
        return true;
    }

    // Whether record r exists, is live and carries the entry's key.
    bool entry_agrees(const unsigned char* stored, uint32_t r)
    {
        const isam_file_t& f = isam_cur();
        // Tested before the read, so the offset computed from r always falls on a whole record of
        // the data file.
        if (r < first_record || static_cast<int64_t>(r) > records_in_file)
            return false;
        const int64_t got = plat::mapped_read_at(f.data_handle, record.data(), static_cast<std::size_t>(f.record_length),
                                                 f.data_offset + static_cast<int64_t>(r - 1) * f.record_length);
        return got == f.record_length && isam_record_matches(isam_work.key, stored, r, record.data());
    }

    bool chain()
    {
        // Reads the leaves again in the order the walk found them and compares both links with the
        // neighbours in that list; the first and last leaf must have 0 on their outer side. Needs
        // a completed walk of the same key.
        unsigned char buf[2 * isam_page_max];
        for (std::size_t j = 0; j < leaves.size(); ++j) {
            if (!read(leaves[j], buf))
                return false;
            uint32_t prev = __isam_get_u32(buf, isam_leaf_prev);
            uint32_t next = __isam_get_u32(buf, isam_leaf_next);
            uint32_t want_prev = j == 0 ? 0 : leaves[j - 1];
            uint32_t want_next = j + 1 == leaves.size() ? 0 : leaves[j + 1];
            if (prev != want_prev || next != want_next)
                return fail("key " + std::to_string(isam_work.key) + " leaf chain broken at page " +
                            std::to_string(leaves[j]));
        }
        return true;
    }

    bool free_list(uint32_t head, char kind, std::vector<uint32_t>* numbers)
    {
        // Follows the list from its head. Without a numbers vector the entries are themselves
        // pages and are counted through reach(), so a free page that a tree also uses is found;
        // with one they are record numbers and are only collected for the caller.
        unsigned char buf[2 * isam_page_max];
        uint32_t prev = 0;
        for (uint32_t page = head; page != 0;) {
            if (!reach(page, kind == isam_kind_free_pages ? "free-page list" : "free-record list"))
                return false;
            if (!read(page, buf))
                return false;
            int n = isam_page_entries(buf);
            if (buf[0] != static_cast<unsigned char>(kind) || n < 1 || isam_list_numbers + n * 4 >= p + 4)
                return fail("list page " + std::to_string(page) + " malformed");
            // The head page must name 0 as its previous page, and each later page the one just
            // left.
            if (__isam_get_u32(buf, isam_list_prev) != prev)
                return fail("list page " + std::to_string(page) + " has a wrong previous page");
            for (int j = 0; j < n; ++j) {
                uint32_t v = __isam_get_u32(buf, isam_list_numbers + j * 4);
                if (numbers)
                    numbers->push_back(v);
                else if (!reach(v, "free"))
                    return false;
            }
            prev = page;
            page = __isam_get_u32(buf, isam_list_next);
        }
        return true;
    }
};

} // namespace

namespace {

// The data file against key 1: record numbers from the first data record to
// the highest, read in blocks; a live record (isam_record_live) must have a
// key-1 entry, and every key-1 entry must lead to a live record.
std::string check_records(const isam_file_t& f, const std::vector<uint32_t>& primary)
{
    // Record 1 of the own layout carries a count instead of data, so its data records start at 2.
    const uint32_t first = f.dbase ? 1 : 2;
    const int64_t r = f.record_length;
    const int64_t length = plat::file_size(f.data_handle);
    const int64_t in_file = length < f.data_offset ? 0 : (length - f.data_offset) / r;
    // The smaller of the two limits: with a highest record of 500 but only 480 whole records in
    // the file, the check ends at 480, and a key-1 entry for 490 is reported below.
    const uint32_t last = static_cast<int64_t>(f.highest_record) < in_file ? f.highest_record
                                                                           : static_cast<uint32_t>(in_file);
    for (uint32_t n : primary)
        if (n < first || n > last)
            return "key 1 leads to record " + std::to_string(n) + ", which the data file does not hold";
    // Records of 100 bytes are read 655 at a time; a record longer than 65536 bytes still gets a
    // block of one.
    const int64_t per_block = std::max<int64_t>(1, 65536 / r);
    std::vector<char> block(static_cast<std::size_t>(per_block * r));
    std::size_t at = 0;  // next key-1 record number to meet
    for (int64_t n0 = first; n0 <= last; n0 += per_block) {
        const int64_t count = std::min<int64_t>(per_block, last - n0 + 1);
        const int64_t got = plat::file_read_at(f.data_handle, block.data(), static_cast<std::size_t>(count * r),
                                               f.data_offset + (n0 - 1) * r);
        if (got < count * r)
            return "the data file cannot be read at record " + std::to_string(n0);
        for (int64_t k = 0; k < count; ++k) {
            const uint32_t n = static_cast<uint32_t>(n0 + k);
            const bool live = isam_record_live(block.data() + k * r);
            // Works as a merge: primary is sorted ascending and n rises by one, so a single
            // position in primary is enough and no search is needed.
            const bool indexed = at < primary.size() && primary[at] == n;
            if (indexed)
                ++at;
            if (live && !indexed)
                return "record " + std::to_string(n) + " is live but has no key-1 entry";
            if (!live && indexed)
                return "key 1 leads to record " + std::to_string(n) + ", which is deleted";
        }
    }
    return "";
}

std::string check(int file, bool with_records)
{
    // isam_cur() and the tree functions work on the file and key in isam_work, so the caller's
    // selection is saved here and put back at the end. For that reason nothing below returns
    // early.
    const int saved_file = isam_work.file;
    const int saved_key = isam_work.key;
    isam_work.file = file;
    isam_file_t& f = isam_cur();
    const int saved_quiet = isam_work.quiet_damage;
    isam_work.quiet_damage = 1;
    checker c;
    c.p = f.page_size;
    if (with_records) {
        const int64_t length = plat::file_size(f.data_handle);
        c.with_records = true;
        c.records_in_file = length < f.data_offset ? 0 : (length - f.data_offset) / f.record_length;
        c.first_record = f.dbase ? 1 : 2;
        c.record.assign(static_cast<std::size_t>(f.record_length) + 1, '\0');
    }
    if (isam_locked_regime() && isam_read_header() < 0)
        c.fail("header cannot be read");
    if (isam_locked_regime())
        isam_unlock_page(1);  // no change to the header is waited for while pages are read
    // Every size below is bounded by the file's real length, not by what a
    // (perhaps damaged) header claims.
    // Pages still in the cache count as written.
    const int64_t length = plat::file_size(f.index_handle);
    // Rounds a partly filled last page up: 5000 bytes in 1024-byte pages count as 5. The cache may
    // know higher pages that the file does not contain yet.
    const int64_t pages_in_file = std::max<int64_t>(length < 0 ? 0 : (length + f.page_size - 1) / f.page_size,
                                                    isam_cache_highest_page(file));
    if (c.fault.empty() && static_cast<int64_t>(f.next_page) - 1 > pages_in_file)
        c.fail("next page " + std::to_string(f.next_page) + " beyond the end of the file (" +
               std::to_string(pages_in_file) + " pages)");
    if (c.fault.empty()) {
        // With 3 keys the header is page 1, the roots are 2 to 4 and the user slots page 5, so the
        // next page is at least 6. Passing this also makes the fixed indexes into seen valid.
        if (f.next_page < static_cast<uint32_t>(f.key_count + 3))
            c.fail("next page below the fixed pages");
        else
            c.seen.assign(f.next_page, 0);
    }
    std::vector<uint32_t> primary_records;
    for (int key = 1; c.fault.empty() && key <= f.key_count; ++key) {
        isam_use_key(key);
        c.leaves.clear();
        c.records.clear();
        c.leaf_depth = -1;
        if (c.walk(static_cast<uint32_t>(key + 1), 0, nullptr, nullptr, true) && c.chain()) {
            // The walk delivers records in key order, which differs from key to key. Sorting makes
            // the lists comparable and is required by the binary search and by check_records()
            // later.
            std::sort(c.records.begin(), c.records.end());
            if (c.records.size() != f.live_records)
                c.fail("key " + std::to_string(key) + " holds " + std::to_string(c.records.size()) +
                       " entries, live records " + std::to_string(f.live_records));
            else if (key == 1)
                primary_records = c.records;
            else if (c.records != primary_records)
                c.fail("key " + std::to_string(key) + " holds other records than key 1");
        }
        // The walk does not count its starting page, so the root is marked here for the final
        // sweep.
        if (c.fault.empty())
            c.seen[key + 1] = 1;
    }
    if (c.fault.empty()) {
        // No pointer leads to the header or the user-slot page, so they are marked by hand.
        c.seen[1] = 1;
        c.seen[f.key_count + 2] = 1;
        c.free_list(f.free_page_head, isam_kind_free_pages, nullptr);
    }
    std::vector<uint32_t> free_records;
    if (c.fault.empty())
        c.free_list(f.free_record_head, isam_kind_free_records, &free_records);
    for (uint32_t r : free_records) {
        if (!c.fault.empty())
            break;
        // A number on the free list would be handed to a new record, so it must not belong to one
        // that key 1 still holds.
        if (r < 1 || r > f.highest_record ||
            std::binary_search(primary_records.begin(), primary_records.end(), r))
            c.fail("free record " + std::to_string(r) + " is in use or out of range");
    }
    // Sorting puts equal numbers side by side, where adjacent_find sees them.
    std::sort(free_records.begin(), free_records.end());
    if (c.fault.empty() && std::adjacent_find(free_records.begin(), free_records.end()) != free_records.end())
        c.fail("a free record number is listed twice");
    // A page still at 0 belongs to no tree and no list.
    for (uint32_t page = 1; c.fault.empty() && page < c.seen.size(); ++page)
        if (c.seen[page] != 1)
            c.fail("page " + std::to_string(page) + " is not reached");
    // Runs after a fault as well, and before the data file is read, so no page lock is held during
    // that longer pass.
    isam_release_page_locks();
    if (c.fault.empty() && with_records)
        c.fault = check_records(f, primary_records);
    isam_work.quiet_damage = saved_quiet;
    isam_work.file = saved_file;
    // The file number is restored first; the key is selected again only if there was one and that
    // file has it.
    if (saved_file > 0 && saved_key > 0 && saved_key <= isam_files[saved_file].key_count)
        isam_use_key(saved_key);
    return c.fault;
}

} // namespace

std::string isam_check_index(int file)
{
    return check(file, false);
}

std::string isam_check_set(int file)
{
    return check(file, true);
}

} // namespace wolm
