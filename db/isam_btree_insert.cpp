// Insertion of one key entry: place it in its leaf; on overflow move entries
// to a sibling under the same parent when the two fit, else split, pushing a
// separator up as far as pages overflow.
#include <cassert>
#include <cstring>

#include "db/isam_btree.h"
#include "db/isam_data_records.h"
#include "db/isam_definition.h"
#include "db/isam_free_lists.h"
#include "db/isam_node.h"
#include "db/isam_page_io.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

constexpr int big = 3 * isam_page_max;

void make_item(unsigned char* item, const unsigned char* key, uint32_t number)
{
    std::memcpy(item, key, static_cast<std::size_t>(isam_work.key_len));
    __isam_put_u32(item, isam_work.key_len, number);
}

// The largest key below the inner node: rightmost children down to a leaf.
int largest_key(const unsigned char* node, unsigned char* key)
{
    const int e = isam_work.entry_size;
    unsigned char buf[2 * isam_page_max];
    uint32_t child = __isam_get_u32(node, isam_child_at(isam_page_entries(node), e));
    for (int depth = 0; depth < isam_path_max; ++depth) {
        if (__isam_read_page(child, buf) < 0)
            return -1;
        int n = isam_page_entries(buf);
        if (buf[0] == isam_kind_leaf) {
            if (n < 1)
                return __isam_index_damaged();
            std::memcpy(key, isam_node_key(buf, n), static_cast<std::size_t>(isam_work.key_len));
            return 0;
        }
        if (buf[0] != isam_kind_inner || n < 1)
            return __isam_index_damaged();
        child = __isam_get_u32(buf, isam_child_at(n, e));
    }
    return __isam_index_damaged();
}

// Pushes separators up from level d while pages overflow. node holds the
// page of level d with its new separator.
int settle_inner(int d, unsigned char* node)
{
    // A level of the last descent, holding an inner page one separator over.
    assert(d >= 0 && d < isam_work.depth && node[0] == isam_kind_inner);
    const int e = isam_work.entry_size;
    const int p = isam_cur().page_size;
    unsigned char right[2 * isam_page_max];
    unsigned char upper[2 * isam_page_max];
    for (;;) {
        int n = isam_page_entries(node);
        if (n * e + isam_inner_entries <= p)
            return __isam_write_page(isam_work.path_page[d], node);
        int h = n / 2;
        unsigned char up[isam_key_buffer];
        std::memcpy(up, isam_node_key(node, h + 1), static_cast<std::size_t>(isam_work.key_len));
        uint32_t up_child = __isam_get_u32(node, isam_node_slot(node, h + 1) + isam_work.key_len);
        isam_node_init(right, isam_kind_inner, p);
        __isam_put_u32(right, isam_inner_child0, up_child);
        isam_node_append(right, node, h + 2, n - h - 1);
        isam_node_truncate(node, h, p);
        if (d == 0) {
            uint32_t a = __isam_alloc_page(1);
            if (a == 0)
                return -1;
            uint32_t b = __isam_alloc_page(1);
            if (b == 0)
                return -1;
            if (__isam_write_page(a, node) < 0 || __isam_write_page(b, right) < 0)
                return -1;
            unsigned char sep[isam_key_buffer];
            if (largest_key(node, sep) < 0)
                return -1;
            unsigned char item[isam_key_buffer + 4];
            make_item(item, sep, b);
            isam_node_init(upper, isam_kind_inner, p);
            __isam_put_u32(upper, isam_inner_child0, a);
            isam_node_insert(upper, 1, item);
            return __isam_write_page(isam_work.path_page[0], upper);
        }
        uint32_t fresh = __isam_alloc_page(1);
        if (fresh == 0)
            return -1;
        if (__isam_write_page(fresh, right) < 0 || __isam_write_page(isam_work.path_page[d], node) < 0)
            return -1;
        if (__isam_read_page(isam_work.path_page[d - 1], upper) < 0)
            return -1;
        if (upper[0] != isam_kind_inner || !isam_node_valid(upper, p))
            return __isam_index_damaged();
        unsigned char item[isam_key_buffer + 4];
        make_item(item, up, fresh);
        if (!isam_node_fits(upper, isam_work.path_pos[d - 1], item))
            return __isam_index_damaged();
        isam_node_insert(upper, isam_work.path_pos[d - 1], item);
        --d;
        std::memcpy(node, upper, sizeof upper);
    }
}

// Points the neighbour leaf `page` (which links to `from` at offset) at value.
int relink(uint32_t page, uint32_t from, int offset, uint32_t value)
{
    unsigned char buf[2 * isam_page_max];
    if (isam_read_neighbour_leaf(page, from, offset, buf) < 0)
        return -1;
    __isam_put_u32(buf, offset, value);
    return __isam_write_page(page, buf);
}

// Chains the new leaf page fresh (contents other) into the leaf chain beside
// leaf page leaf_no (contents leaf): after it when toward is isam_leaf_next,
// before it when toward is isam_leaf_prev (back is the opposite offset).
// The page beyond, if any, is pointed at fresh; then both pages are written,
// the one earlier in the chain first.
int link_beside(unsigned char* leaf, uint32_t leaf_no, unsigned char* other, uint32_t fresh, int toward,
                int back)
{
    uint32_t beyond = __isam_get_u32(leaf, toward);
    __isam_put_u32(other, back, leaf_no);
    __isam_put_u32(other, toward, beyond);
    __isam_put_u32(leaf, toward, fresh);
    if (beyond != 0 && relink(beyond, leaf_no, back, fresh) < 0)
        return -1;
    if (toward == isam_leaf_next)
        return __isam_write_page(leaf_no, leaf) < 0 || __isam_write_page(fresh, other) < 0 ? -1 : 0;
    return __isam_write_page(fresh, other) < 0 || __isam_write_page(leaf_no, leaf) < 0 ? -1 : 0;
}

// Moves entries between two leaves so the first keeps total / 2.
void share(unsigned char* first, unsigned char* second, int page_size)
{
    unsigned char comb[big];
    isam_node_init(comb, isam_kind_leaf, page_size);
    int n1 = isam_page_entries(first);
    int n2 = isam_page_entries(second);
    isam_node_append(comb, first, 1, n1);
    isam_node_append(comb, second, 1, n2);
    int total = n1 + n2;
    isam_node_truncate(first, 0, page_size);
    isam_node_truncate(second, 0, page_size);
    isam_node_append(first, comb, 1, total / 2);
    isam_node_append(second, comb, total / 2 + 1, total - total / 2);
}

int split_root_leaf(unsigned char* leaf, int p)
{
    assert(isam_work.depth == 1 && leaf[0] == isam_kind_leaf);
    int n = isam_page_entries(leaf);
    int h = n / 2;
    uint32_t a = __isam_alloc_page(1);
    if (a == 0)
        return -1;
    uint32_t b = __isam_alloc_page(1);
    if (b == 0)
        return -1;
    unsigned char left[2 * isam_page_max];
    unsigned char right[2 * isam_page_max];
    isam_node_init(left, isam_kind_leaf, p);
    isam_node_append(left, leaf, 1, h);
    __isam_put_u32(left, isam_leaf_next, b);
    isam_node_init(right, isam_kind_leaf, p);
    isam_node_append(right, leaf, h + 1, n - h);
    __isam_put_u32(right, isam_leaf_prev, a);
    if (__isam_write_page(a, left) < 0 || __isam_write_page(b, right) < 0)
        return -1;
    unsigned char item[isam_key_buffer + 4];
    make_item(item, isam_node_key(left, h), b);
    isam_node_init(leaf, isam_kind_inner, p);
    __isam_put_u32(leaf, isam_inner_child0, a);
    isam_node_insert(leaf, 1, item);
    return __isam_write_page(isam_work.path_page[0], leaf);
}

int overflow_leaf(unsigned char* leaf)
{
    const int p = isam_cur().page_size;
    // The leaf of the last descent, one entry beyond what a page holds.
    assert(isam_work.depth >= 1 && leaf[0] == isam_kind_leaf);
    assert(isam_page_entries(leaf) * isam_work.entry_size + isam_leaf_entries > p);
    const int cap = isam_leaf_capacity(p, isam_work.entry_size);
    const int depth = isam_work.depth;
    if (depth == 1)
        return split_root_leaf(leaf, p);
    const uint32_t leaf_no = isam_work.path_page[depth - 1];
    const int pd = depth - 2;
    const int c = isam_work.path_pos[pd];
    unsigned char parent[2 * isam_page_max];
    unsigned char other[2 * isam_page_max];
    if (__isam_read_page(isam_work.path_page[pd], parent) < 0)
        return -1;
    const int count = isam_page_entries(leaf);
    const int pn = isam_page_entries(parent);
    if (parent[0] != isam_kind_inner || !isam_node_valid(parent, p) || pn < c - 1 ||
        __isam_get_u32(parent, isam_child_at(c - 1, isam_work.entry_size)) != leaf_no)
        return __isam_index_damaged();
    if (c > 1) {
        uint32_t left_no = __isam_get_u32(leaf, isam_leaf_prev);
        if (left_no != __isam_get_u32(parent, isam_child_at(c - 2, isam_work.entry_size)))
            return __isam_index_damaged();
        if (isam_read_neighbour_leaf(left_no, leaf_no, isam_leaf_next, other) < 0)
            return -1;
        if (isam_page_entries(other) + count <= 2 * cap) {
            share(other, leaf, p);
            isam_node_set_key(parent, c - 1, isam_node_key(other, isam_page_entries(other)));
            if (__isam_write_page(left_no, other) < 0 || __isam_write_page(leaf_no, leaf) < 0)
                return -1;
            return __isam_write_page(isam_work.path_page[pd], parent);
        }
    }
    if (c <= pn) {
        uint32_t right_no = __isam_get_u32(leaf, isam_leaf_next);
        if (right_no != __isam_get_u32(parent, isam_child_at(c, isam_work.entry_size)))
            return __isam_index_damaged();
        if (isam_read_neighbour_leaf(right_no, leaf_no, isam_leaf_prev, other) < 0)
            return -1;
        if (isam_page_entries(other) + count <= 2 * cap) {
            share(leaf, other, p);
            isam_node_set_key(parent, c, isam_node_key(leaf, isam_page_entries(leaf)));
            if (__isam_write_page(leaf_no, leaf) < 0 || __isam_write_page(right_no, other) < 0)
                return -1;
            return __isam_write_page(isam_work.path_page[pd], parent);
        }
    }
    const int h = count / 2;
    uint32_t fresh = __isam_alloc_page(1);
    if (fresh == 0)
        return -1;
    unsigned char item[isam_key_buffer + 4];
    isam_node_init(other, isam_kind_leaf, p);
    if (c <= pn) {
        // The second half goes to a new page after the leaf.
        isam_node_append(other, leaf, h + 1, count - h);
        isam_node_truncate(leaf, h, p);
        if (link_beside(leaf, leaf_no, other, fresh, isam_leaf_next, isam_leaf_prev) < 0)
            return -1;
        make_item(item, isam_node_key(leaf, h), fresh);
        if (!isam_node_fits(parent, c, item))
            return __isam_index_damaged();
        isam_node_insert(parent, c, item);
    } else {
        // Last child: the first half goes to a new page before the leaf.
        unsigned char rest[2 * isam_page_max];
        isam_node_append(other, leaf, 1, h);
        std::memcpy(rest, leaf, sizeof rest);
        isam_node_truncate(leaf, 0, p);
        isam_node_append(leaf, rest, h + 1, count - h);
        if (link_beside(leaf, leaf_no, other, fresh, isam_leaf_prev, isam_leaf_next) < 0)
            return -1;
        __isam_put_u32(parent, isam_child_at(c - 1, isam_work.entry_size), fresh);
        make_item(item, isam_node_key(other, h), leaf_no);
        if (!isam_node_fits(parent, pn + 1, item))
            return __isam_index_damaged();
        isam_node_insert(parent, pn + 1, item);
    }
    return settle_inner(pd, parent);
}

// A new record's number (and the live count with it) was handed out, but its
// record or key 1 entry is not in place: the next open rebuilds the set.
int given_up_after_allocation()
{
    isam_note_abandoned();
    return -1;
}

} // namespace

int __isam_insert_key(int key, const unsigned char* stored, uint32_t* record, const char* record_text)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    if (key < 1 || key > f.key_count)
        return isam_fail(st_syntax);
    isam_use_key(key);
    const bool primary = key == 1;
    const bool with_record = primary && !isam_work.reorganising && record_text != nullptr;
    uint32_t number = with_record ? 0 : *record;
    for (;;) {
        std::memcpy(isam_work.search, stored, static_cast<std::size_t>(isam_work.key_len));
        if (__isam_descend() < 0)
            return -1;
        int i = isam_work.leaf_i;
        unsigned char* leaf = isam_work.page;
        if (primary && i <= isam_work.leaf_n &&
            __isam_compare_keys(isam_node_key(leaf, i), stored, isam_work.key_len, true) == 0) {
            *record = __isam_get_u32(leaf, isam_node_slot(leaf, i) + isam_work.key_len);
            if (f.shared == 1 && !isam_work.reorganising && isam_lock_mode[isam_work.file] == 0 &&
                !isam_record_lock_held(isam_work.file, *record))
                return isam_fail(st_not_locked);
            return isam_fail(st_duplicate);
        }
        if (with_record) {
            // Counted as a change before anything is written, so a definition
            // file that cannot be written stops the insert untouched.
            if (isam_note_change() < 0)
                return -1;
            if (number == 0) {
                number = __isam_alloc_record();
                if (number == 0)
                    return -1;
            }
            int rc = isam_write_new_record(number, record_text);
            if (rc == -2) {
                isam_release_page_locks();
                continue;
            }
            if (rc < 0)
                return given_up_after_allocation();
            *record = number;
        }
        unsigned char item[isam_key_buffer + 4];
        make_item(item, stored, number);
        if (!isam_node_fits(leaf, i, item))
            return __isam_index_damaged();  // raises the counter for the number handed out too
        isam_node_insert(leaf, i, item);
        const bool fits = isam_page_entries(leaf) * isam_work.entry_size + isam_leaf_entries <= f.page_size;
        int rc = fits ? __isam_write_page(isam_work.leaf_page, leaf) : overflow_leaf(leaf);
        if (rc < 0)
            return with_record ? given_up_after_allocation() : -1;
        if (key != f.current_key)
            return 0;
        // The entry stayed in the leaf in hand; after a split or a move to a
        // neighbour it is looked up again.
        return fits ? isam_position_in_leaf(stored, true) : isam_position_after_change(stored, true);
    }
}

} // namespace wolm
