// Descent, positioning and stepping along the leaves of a key.
#include <cassert>
#include <cstring>

#include "db/isam_btree.h"
#include "db/isam_hooks.h"
#include "db/isam_node.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

constexpr int lateral_retry_ms = 1000;

const unsigned char* entry_key(const unsigned char* page, int i)
{
    return page + isam_leaf_entry_at(i, isam_work.entry_size);
}

uint32_t entry_record(const unsigned char* page, int i)
{
    return __isam_get_u32(page, isam_leaf_entry_at(i, isam_work.entry_size) + isam_work.key_len);
}

int text_len()
{
    return isam_primary() ? isam_work.key_len : isam_work.key_len - 4;
}

bool safe_for_command(const unsigned char* page, int n, int page_size)
{
    int h = page[0] == isam_kind_leaf ? isam_leaf_entries : isam_inner_entries;
    switch (isam_work.letter) {
    case 'I': return (n + 1) * isam_work.entry_size + h < page_size;
    case 'D': return (2 * n - 2) * isam_work.entry_size + h > page_size;
    default: return true;
    }
}

// Entry i of the leaf in isam_work.page is handed out: the leaf and the
// entry are kept for the checks of the record read for it.
void keep_found_leaf(int i)
{
    // A read without locks never waits for its record, so it never checks
    // the leaf again.
    if (isam_work.optimistic) {
        isam_work.found_leaf_page = 0;
    } else {
        std::memcpy(isam_work.found_leaf, isam_work.page, static_cast<std::size_t>(isam_cur().page_size));
        isam_work.found_leaf_page = isam_work.leaf_page;
    }
    std::memcpy(isam_work.found_key, entry_key(isam_work.page, i), static_cast<std::size_t>(isam_work.key_len));
    isam_work.found_key_no = isam_work.key;
}

// The entry i of the leaf in isam_work.page goes out; remembers it as the last key.
void hand_out(int i, uint32_t* record, unsigned char* found_text)
{
    isam_file_t& f = isam_cur();
    *record = entry_record(isam_work.page, i);
    if (found_text)
        std::memcpy(found_text, entry_key(isam_work.page, i), static_cast<std::size_t>(text_len()));
    std::memcpy(f.last_key, entry_key(isam_work.page, i), static_cast<std::size_t>(isam_work.key_len));
    f.has_last_key = 1;
    keep_found_leaf(i);
}

// What a check of a step found wrong when the step went on from a kept
// position (isam_step): not yet damage, the step is taken up again from the
// root.
constexpr int out_of_step = -3;

// Whether a check that failed is damage: always, unless the step went on
// from a kept position under the locks, where it is first looked at again
// (a leaf another program changed since the position was kept).
int check_failed(bool kept)
{
    if (kept && isam_locked_regime() && !isam_work.optimistic)
        return out_of_step;
    return __isam_index_damaged();
}

// Reads leaf p into isam_work.page for a move along the chain from leaf
// `from`: on a shared file one lock attempt only. The leaf reached must
// link back to the leaf left (its pointer at `back`), else the chain is
// damaged (a cycle would otherwise be walked for ever). A link to one of
// the fixed pages (header, roots, the user slots that every program on the
// set keeps locked) is damage before any lock is tried: the lock of the
// user slots would be refused for as long as the set is open. (from 0: the
// leaf is read again, with no move; it may be a root.) 1 read, 0
// refused (all page locks released, caller waits and starts again), -1
// failure, out_of_step (kept, see check_failed).
int read_lateral(uint32_t p, uint32_t from, int back, bool kept = false)
{
    isam_file_t& f = isam_cur();
    if (from != 0 && !isam_may_be_leaf(p))
        return check_failed(kept);
    if (isam_locked_regime() && !isam_work.optimistic && isam_lock_page_once(p) < 0) {
        isam_release_page_locks();
        return 0;
    }
    if (__isam_read_page(p, isam_work.page) < 0)
        return -1;
    if (!isam_leaf_valid(isam_work.page, f.page_size) || (from != 0 && __isam_get_u32(isam_work.page, back) != from))
        return check_failed(kept);
    isam_work.leaf_page = p;
    isam_work.leaf_n = isam_page_entries(isam_work.page);
    return 1;
}

// Whether the leaf copy is the leaf as it stands: made by a read without
// locks, and no change began since (isam_optimistic.h).
bool leaf_copy_current()
{
    const isam_file_t& f = isam_cur();
    return isam_work.optimistic && f.leaf_copy_stamped && f.leaf_copy_stamp == isam_work.stamp.changes;
}

void keep_leaf_copy()
{
    isam_file_t& f = isam_cur();
    if (leaf_copy_current() && f.leaf_copy_page == isam_work.leaf_page)
        return;  // the copy is this very page
    std::memcpy(f.leaf_copy, isam_work.page, static_cast<std::size_t>(f.page_size));
    f.leaf_copy_page = isam_work.leaf_page;
    f.leaf_copy_stamped = isam_work.optimistic;
    f.leaf_copy_stamp = isam_work.stamp.changes;
}

// Whether the leaf the position was taken from is unchanged on disk; leaves
// it in isam_work.page. 1 unchanged, 0 changed, -1 failure.
int leaf_unchanged()
{
    isam_file_t& f = isam_cur();
    if (f.leaf_copy_page == 0)
        return 0;
    if (leaf_copy_current()) {
        std::memcpy(isam_work.page, f.leaf_copy, static_cast<std::size_t>(f.page_size));
        isam_work.leaf_page = f.leaf_copy_page;
        isam_work.leaf_n = isam_page_entries(isam_work.page);
        return 1;
    }
    if (__isam_read_page(f.leaf_copy_page, isam_work.page) < 0)
        return -1;
    isam_work.leaf_page = f.leaf_copy_page;
    isam_work.leaf_n = isam_page_entries(isam_work.page);
    return std::memcmp(isam_work.page, f.leaf_copy, static_cast<std::size_t>(f.page_size)) == 0;
}

bool same_pos(const isam_pos& a, const isam_pos& b)
{
    return a.page == b.page && a.index == b.index;
}

// Which way a step goes, for the check that keys keep their order.
enum step_order { no_order, rising, falling };

// Takes entry index of the leaf now in isam_work.page and stores the
// position. A step must hand out a key beyond the last one returned
// (rising for READ-NEXT, falling for READ-PREVIOUS; equal only when the
// step returns the entry last read again): a key out of that order is a
// damaged index, which would otherwise hand out the same entries again
// (kept: see check_failed).
int take(int index, uint32_t* record, unsigned char* found_text, step_order order = no_order,
         bool equal_allowed = false, bool kept = false)
{
    isam_file_t& f = isam_cur();
    int n = isam_work.leaf_n;
    if (index == -1)
        index = n;
    if (index < 1 || index > n)
        return -2;  // the stored position no longer fits the page
    if (order != no_order && f.has_last_key) {
        const int c = __isam_compare_keys(entry_key(isam_work.page, index), f.last_key, isam_work.key_len, isam_primary());
        const bool ahead = order == rising ? c > 0 : c < 0;
        if (!ahead && !(equal_allowed && c == 0))
            return check_failed(kept);
    }
    hand_out(index, record, found_text);
    __isam_store_position(index, n);
    keep_leaf_copy();
    return 0;
}

// Whether the keys of the leaf in isam_work.page rise from entry to entry.
// A descent's binary search meets only a few of them; the searches that
// take up a walk again after a change check them all, as a leaf whose
// order is damaged would have the walk skip entries there.
bool leaf_in_order()
{
    const int n = isam_work.leaf_n;
    for (int i = 2; i <= n; ++i)
        if (__isam_compare_keys(entry_key(isam_work.page, i - 1), entry_key(isam_work.page, i), isam_work.key_len,
                                isam_primary()) >= 0)
            return false;
    return true;
}

// READ-NEXT after a change: the first entry greater than the last key
// returned (or equal to it when the next position was the current one).
int rebuild_next(bool include_equal, uint32_t* record, unsigned char* found_text)
{
    isam_file_t& f = isam_cur();
    for (;;) {
        isam_release_page_locks();
        std::memcpy(isam_work.search, f.last_key, static_cast<std::size_t>(isam_work.key_len));
        if (__isam_descend() < 0)
            return -1;
        if (!leaf_in_order())
            return __isam_index_damaged();
        int i = isam_work.leaf_i;
        if (!include_equal && i <= isam_work.leaf_n &&
            __isam_compare_keys(entry_key(isam_work.page, i), f.last_key, isam_work.key_len, isam_primary()) == 0)
            ++i;
        if (i > isam_work.leaf_n) {
            uint32_t next = __isam_get_u32(isam_work.page, isam_leaf_next);
            if (next == 0) {
                if (!isam_descent_at_edge(true))
                    return __isam_index_damaged();  // the chain ends before the tree does
                if (isam_work.leaf_n > 0) {
                    __isam_store_position(isam_work.leaf_n + 1, isam_work.leaf_n);
                    keep_leaf_copy();
                }
                f.next = {};
                if (f.current.page != 0)
                    f.previous = f.current;
                return isam_fail(st_not_found);
            }
            int rc = read_lateral(next, isam_work.leaf_page, isam_leaf_prev);
            if (rc < 0)
                return -1;
            if (rc == 0) {
                isam_wait(lateral_retry_ms);
                continue;
            }
            i = 1;
        }
        return take(i, record, found_text, rising, include_equal);
    }
}

// READ-PREVIOUS after a change: searches the last key returned.
int rebuild_previous(bool was_equal, uint32_t* record, unsigned char* found_text)
{
    isam_file_t& f = isam_cur();
    for (;;) {
        isam_release_page_locks();
        std::memcpy(isam_work.search, f.last_key, static_cast<std::size_t>(isam_work.key_len));
        if (__isam_descend() < 0)
            return -1;
        if (!leaf_in_order())
            return __isam_index_damaged();
        int i = isam_work.leaf_i;
        int n = isam_work.leaf_n;
        if (was_equal && i <= n &&
            __isam_compare_keys(entry_key(isam_work.page, i), f.last_key, isam_work.key_len, isam_primary()) == 0)
            return take(i, record, found_text, falling, true);
        if (i >= 2)
            return take(i - 1, record, found_text, falling);
        uint32_t prev = __isam_get_u32(isam_work.page, isam_leaf_prev);
        if (prev == 0) {
            if (!isam_descent_at_edge(false))
                return __isam_index_damaged();  // the chain ends before the tree does
            if (n > 0) {
                // At the start: READ-NEXT returns the first entry again.
                __isam_store_position(1, n);
                keep_leaf_copy();
                f.next = f.current;
            }
            f.previous = {};
            return isam_fail(st_not_found);
        }
        int rc = read_lateral(prev, isam_work.leaf_page, isam_leaf_next);
        if (rc < 0)
            return -1;
        if (rc == 0) {
            isam_wait(lateral_retry_ms);
            continue;
        }
        return take(-1, record, found_text, falling);
    }
}

} // namespace

bool isam_may_be_leaf(uint32_t page)
{
    return page > static_cast<uint32_t>(isam_cur().key_count + 2);
}

int isam_read_neighbour_leaf(uint32_t page, uint32_t from, int back, unsigned char* buf)
{
    if (!isam_may_be_leaf(page))
        return __isam_index_damaged();
    if (__isam_read_page(page, buf) < 0)
        return -1;
    if (!isam_leaf_valid(buf, isam_cur().page_size) || __isam_get_u32(buf, back) != from)
        return __isam_index_damaged();
    return 0;
}

void isam_release_page_locks()
{
    isam_unlock_pages(isam_work.file);
}

int __isam_select_key(int key)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    if (key < 1 || key > f.key_count)
        return isam_fail(st_syntax);
    if (key != f.current_key)
        return isam_fail(st_not_current_key);
    isam_use_key(key);
    return 0;
}

int __isam_descend()
{
    isam_file_t& f = isam_cur();
    // The key is selected (isam_use_key) and the search key set.
    assert(isam_work.key >= 1 && isam_work.key <= f.key_count);
    assert(isam_work.entry_size == isam_work.key_len + 4 && isam_work.key_len == f.key_len[isam_work.key]);
    const int e = isam_work.entry_size;
    const int l = isam_work.key_len;
    const bool primary = isam_primary();
    const bool locked = isam_locked_regime();
    uint32_t page = static_cast<uint32_t>(isam_work.key + 1);
    isam_work.depth = 0;
    int released_below = 0;  // path levels below this index are already unlocked
    // The separators around the child taken: its keys must lie above low
    // and at or below high. A page reached by a damaged child pointer
    // holds other keys; a leaf reached through first (last) children only
    // must be the first (last) of its chain, and any other must not be.
    unsigned char low[isam_key_buffer];
    unsigned char high[isam_key_buffer];
    bool has_low = false;
    bool has_high = false;
    for (;;) {
        if (isam_work.depth == isam_path_max)
            return __isam_index_damaged();
        unsigned char* buf = isam_work.page;
        if (__isam_read_page(page, buf) < 0)
            return -1;
        if (!isam_node_valid(buf, f.page_size))
            return __isam_index_damaged();
        const bool leaf = buf[0] == isam_kind_leaf;
        const int n = isam_page_entries(buf);
        const int first = leaf ? isam_leaf_entry_at(1, e) : isam_separator_at(1, e);
        const int last = leaf ? isam_leaf_entry_at(n, e) : isam_separator_at(n, e);
        if (n > 0 && ((has_low && __isam_compare_keys(buf + first, low, l, primary) <= 0) ||
                      (has_high && __isam_compare_keys(buf + last, high, l, primary) > 0)))
            return __isam_index_damaged();
        if (leaf && isam_work.depth > 0 &&
            ((__isam_get_u32(buf, isam_leaf_prev) != 0) != has_low ||
             (__isam_get_u32(buf, isam_leaf_next) != 0) != has_high))
            return __isam_index_damaged();
        int lo = 0;
        int hi = n + 1;
        while (lo != hi - 1) {
            int mid = (lo + hi) / 2;
            int at = leaf ? isam_leaf_entry_at(mid, e) : isam_separator_at(mid, e);
            if (__isam_compare_keys(isam_work.search, buf + at, l, primary) <= 0)
                hi = mid;
            else
                lo = mid;
        }
        const int d = isam_work.depth;
        isam_work.path_page[d] = page;
        isam_work.path_pos[d] = hi;
        isam_work.path_n[d] = n;
        isam_work.depth = d + 1;
        if (locked && safe_for_command(buf, n, f.page_size)) {
            for (int k = released_below; k < d - 1; ++k)
                isam_spare_page(isam_work.path_page[k]);
            if (d - 1 > released_below)
                released_below = d - 1;
        }
        if (leaf) {
            isam_work.leaf_page = page;
            isam_work.leaf_n = n;
            isam_work.leaf_i = hi;
            return 0;
        }
        if (hi > 1) {
            std::memcpy(low, buf + isam_separator_at(hi - 1, e), static_cast<std::size_t>(l));
            has_low = true;
        }
        if (hi <= n) {
            std::memcpy(high, buf + isam_separator_at(hi, e), static_cast<std::size_t>(l));
            has_high = true;
        }
        page = __isam_get_u32(buf, isam_child_at(hi - 1, e));
    }
}

bool isam_descent_at_edge(bool last)
{
    for (int d = 0; d + 1 < isam_work.depth; ++d)
        if (isam_work.path_pos[d] != (last ? isam_work.path_n[d] + 1 : 1))
            return false;
    return true;
}

int isam_position_after_change(const unsigned char* stored, bool on_entry)
{
    // The change's pages are done with; the descent takes the path anew and
    // lets them go before it would wait for any page.
    isam_spare_page_locks();
    std::memcpy(isam_work.search, stored, static_cast<std::size_t>(isam_work.key_len));
    if (__isam_descend() < 0)
        return -1;
    return isam_position_in_leaf(stored, on_entry);
}

int isam_position_in_leaf(const unsigned char* stored, bool on_entry)
{
    isam_file_t& f = isam_cur();
    isam_work.leaf_n = isam_page_entries(isam_work.page);
    const int i = isam_work.leaf_i;
    const int n = isam_work.leaf_n;
    const uint32_t leaf = isam_work.leaf_page;
    if (on_entry && i <= n &&
        __isam_compare_keys(entry_key(isam_work.page, i), stored, isam_work.key_len, isam_primary()) == 0) {
        __isam_store_position(i, n);
    } else {
        f.current = {};
        f.next = i <= n ? isam_pos{leaf, i} : isam_pos{__isam_get_u32(isam_work.page, isam_leaf_next), 1};
        f.previous = i >= 2 ? isam_pos{leaf, i - 1} : isam_pos{__isam_get_u32(isam_work.page, isam_leaf_prev), -1};
    }
    keep_leaf_copy();
    std::memcpy(f.last_key, stored, static_cast<std::size_t>(isam_work.key_len));
    f.has_last_key = 1;
    return 0;
}

void __isam_store_position(int i, int n)
{
    assert(n >= 0 && i >= 1 && i <= n + 1);
    isam_file_t& f = isam_cur();
    const uint32_t leaf = isam_work.leaf_page;
    const unsigned char* page = isam_work.page;
    f.current = {leaf, i < n ? i : n};
    if (i < n)
        f.next = {leaf, i + 1};
    else
        f.next = {__isam_get_u32(page, isam_leaf_next), 1};
    if (i >= 2)
        f.previous = {leaf, i - 1};
    else
        f.previous = {__isam_get_u32(page, isam_leaf_prev), -1};
}

int __isam_position(char command, int key, int mode, const unsigned char* text, int len,
                    uint32_t* record, unsigned char* found_text)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    if (key < 1 || key > f.key_count)
        return isam_fail(st_syntax);
    isam_use_key(key);
    if (len != text_len())
        return isam_fail(st_key_length);
    for (;;) {
        std::memcpy(isam_work.search, text, static_cast<std::size_t>(len));
        if (!isam_primary())
            __isam_put_u32(isam_work.search, len, 0);
        if (__isam_descend() < 0)
            return -1;
        int i = isam_work.leaf_i;
        if (i > isam_work.leaf_n) {
            uint32_t next = __isam_get_u32(isam_work.page, isam_leaf_next);
            if (next == 0) {
                if (!isam_descent_at_edge(true))
                    return __isam_index_damaged();  // the chain ends before the tree does
                if (mode == 0) {
                    f.current_key = key;
                    if (isam_work.leaf_n > 0) {
                        __isam_store_position(isam_work.leaf_n + 1, isam_work.leaf_n);
                        keep_leaf_copy();
                        std::memcpy(f.last_key, isam_work.search, static_cast<std::size_t>(isam_work.key_len));
                        f.has_last_key = 1;
                    } else {
                        f.current = f.next = f.previous = {};
                        f.leaf_copy_page = 0;
                    }
                }
                return isam_fail(st_not_found);
            }
            int rc = read_lateral(next, isam_work.leaf_page, isam_leaf_prev);
            if (rc < 0)
                return -1;
            if (rc == 0) {
                isam_wait(lateral_retry_ms);
                continue;
            }
            i = 1;
        }
        const unsigned char* found = entry_key(isam_work.page, i);
        *record = entry_record(isam_work.page, i);
        keep_found_leaf(i);
        if (found_text)
            std::memcpy(found_text, found, static_cast<std::size_t>(len));
        bool hit = command == 'G' || std::memcmp(found, text, static_cast<std::size_t>(len)) == 0;
        if (hit && mode == 3 && f.shared == 1 && isam_lock_mode[isam_work.file] == 0 &&
            !isam_record_lock_held(isam_work.file, *record))
            return isam_fail(st_not_locked);
        if (mode == 0) {
            f.current_key = key;
            __isam_store_position(i, isam_work.leaf_n);
            keep_leaf_copy();
            std::memcpy(f.last_key, found, static_cast<std::size_t>(isam_work.key_len));
            f.has_last_key = 1;
        }
        return hit ? 0 : isam_fail(st_not_found);
    }
}

namespace {

using rebuild_fn = int (*)(bool, uint32_t*, unsigned char*);

// The step from the kept position met something wrong: the kept leaf is
// let go and the step searches the last key handed out from the root.
int again_from_root(rebuild_fn rebuild, bool ahead_is_current, uint32_t* record, unsigned char* found_text)
{
    isam_file_t& f = isam_cur();
    f.leaf_copy_page = 0;
    if (!f.has_last_key)
        return __isam_index_damaged();
    return rebuild(ahead_is_current, record, found_text);
}

// One step along the leaf chain, shared by next and previous: `ahead` is the
// position the step goes to, `behind` the one left for the reverse direction
// when the chain ends, `rebuild` the search that re-finds the neighbour of
// the last key when the leaf changed under us.
//
// On a shared set the step goes on from the kept leaf only while that leaf
// reads as it was kept, under its lock (a leaf that left its tree was
// blanked when it was freed). Should a check still fail on that way (the
// neighbour does not link back, a key out of order), the step is taken up
// again from the root, under the locks, as after any change: only what
// that way finds wrong is damage.
int isam_step(int key, bool forward, isam_pos isam_file_t::*ahead, isam_pos isam_file_t::*behind,
              rebuild_fn rebuild, uint32_t* record, unsigned char* found_text)
{
    if (__isam_select_key(key) < 0)
        return -1;
    isam_file_t& f = isam_cur();
    for (;;) {
        if ((f.*ahead).page == 0) {
            // The end of the leaf chain must be the end of the key: a
            // descent to the last key returned tells (a chain cut short by
            // damage would end the walk early, its entries skipped).
            if (f.has_last_key)
                return rebuild(same_pos(f.*ahead, f.current), record, found_text);
            if (f.current.page != 0)
                f.*behind = f.current;
            return isam_fail(st_not_found);
        }
        bool ahead_is_current = same_pos(f.*ahead, f.current);
        int same = isam_locked_regime() ? leaf_unchanged() : 1;
        if (same < 0)
            return -1;
        if (same == 1) {
            if ((f.*ahead).page != isam_work.leaf_page || !isam_locked_regime()) {
                // Moving to another leaf: it must link back to the one left.
                const uint32_t from = (f.*ahead).page != f.leaf_copy_page ? f.leaf_copy_page : 0;
                int rc = read_lateral((f.*ahead).page, from, forward ? isam_leaf_prev : isam_leaf_next, true);
                if (rc == out_of_step)
                    return again_from_root(rebuild, ahead_is_current, record, found_text);
                if (rc < 0)
                    return -1;
                if (rc == 0) {
                    isam_wait(lateral_retry_ms);
                    continue;
                }
            }
            int rc = take((f.*ahead).index, record, found_text, forward ? rising : falling, ahead_is_current, true);
            if (rc == out_of_step)
                return again_from_root(rebuild, ahead_is_current, record, found_text);
            if (rc != -2)
                return rc;
        }
        if (!f.has_last_key)
            return isam_fail(st_not_found);
        return rebuild(ahead_is_current, record, found_text);
    }
}

} // namespace

int __isam_next(int key, uint32_t* record, unsigned char* found_text)
{
    return isam_step(key, true, &isam_file_t::next, &isam_file_t::previous, rebuild_next, record,
                     found_text);
}

int __isam_previous(int key, uint32_t* record, unsigned char* found_text)
{
    return isam_step(key, false, &isam_file_t::previous, &isam_file_t::next, rebuild_previous, record,
                     found_text);
}

} // namespace wolm
