// Removal of one key entry: take it out of its leaf; a leaf at half or less
// merges with a sibling under the same parent when both fit in one page,
// else shares entries with it; inner pages that fall below half do the same
// through their parent's separator; a root left with one child takes over
// that child's content.
#include <cassert>
#include <cstring>

#include "db/isam_btree.h"
#include "db/isam_free_lists.h"
#include "db/isam_node.h"
#include "db/isam_page_io.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

constexpr int big = 3 * isam_page_max;

// Sets child j (0-based) of the inner node to page.
void set_child(unsigned char* node, int j, uint32_t page)
{
    __isam_put_u32(node, isam_child_at(j, isam_work.entry_size), page);
}

uint32_t child(const unsigned char* node, int j)
{
    return __isam_get_u32(node, isam_child_at(j, isam_work.entry_size));
}

// The parent at level d lost a separator; settles it and the levels above.
int settle_after_removal(int d, unsigned char* node)
{
    // An inner page of the last descent that has just lost a separator.
    assert(d >= 0 && d < isam_work.depth && node[0] == isam_kind_inner);
    const int e = isam_work.entry_size;
    const int p = isam_cur().page_size;
    const int cap = isam_inner_capacity(p, e);
    unsigned char upper[2 * isam_page_max];
    unsigned char other[2 * isam_page_max];
    unsigned char comb[big];
    for (;;) {
        const int n = isam_page_entries(node);
        const uint32_t here = isam_work.path_page[d];
        if (n == 0 && d == 0) {
            // The root's two children merged into one: the root takes it over.
            uint32_t only = child(node, 0);
            if (__isam_read_page(only, other) < 0)
                return -1;
            if (!isam_node_valid(other, p))
                return __isam_index_damaged();
            if (__isam_write_page(here, other) < 0)
                return -1;
            return __isam_free_page(only);
        }
        if (d == 0 || 2 * n * e + isam_inner_entries >= p)
            return __isam_write_page(here, node);
        if (__isam_read_page(isam_work.path_page[d - 1], upper) < 0)
            return -1;
        if (upper[0] != isam_kind_inner || !isam_node_valid(upper, p))
            return __isam_index_damaged();
        const int cx = isam_work.path_pos[d - 1];  // this page is child cx - 1
        const bool node_is_left = cx == 1;
        const int cl = node_is_left ? cx : cx - 1;   // separator between the pair
        if (child(upper, cx - 1) != here)
            return __isam_index_damaged();
        const uint32_t other_no = node_is_left ? child(upper, cx) : child(upper, cx - 2);
        if (__isam_read_page(other_no, other) < 0)
            return -1;
        if (other[0] != isam_kind_inner || !isam_node_valid(other, p))
            return __isam_index_damaged();
        unsigned char* left = node_is_left ? node : other;
        unsigned char* right = node_is_left ? other : node;
        // left's separators, the parent's separator over right's child 0, right's separators
        isam_node_init(comb, isam_kind_inner, p);
        set_child(comb, 0, child(left, 0));
        isam_node_append(comb, left, 1, isam_page_entries(left));
        unsigned char item[isam_key_buffer + 4];
        std::memcpy(item, isam_node_key(upper, cl), static_cast<std::size_t>(isam_work.key_len));
        __isam_put_u32(item, isam_work.key_len, child(right, 0));
        if (!isam_node_fits(comb, isam_page_entries(comb) + 1, item) ||
            (isam_page_entries(right) > 0 &&
             __isam_compare_keys(item, isam_node_key(right, 1), isam_work.key_len, isam_primary()) >= 0))
            return __isam_index_damaged();
        isam_node_insert(comb, isam_page_entries(comb) + 1, item);
        isam_node_append(comb, right, 1, isam_page_entries(right));
        const int total = isam_page_entries(comb);
        if (total > cap) {
            const int lh = total / 2;
            isam_node_truncate(left, 0, p);
            set_child(left, 0, child(comb, 0));
            isam_node_append(left, comb, 1, lh);
            isam_node_truncate(right, 0, p);
            set_child(right, 0, __isam_get_u32(comb, isam_node_slot(comb, lh + 1) + isam_work.key_len));
            isam_node_append(right, comb, lh + 2, total - lh - 1);
            isam_node_set_key(upper, cl, isam_node_key(comb, lh + 1));
            const uint32_t left_no = node_is_left ? here : other_no;
            const uint32_t right_no = node_is_left ? other_no : here;
            if (__isam_write_page(left_no, left) < 0 || __isam_write_page(right_no, right) < 0)
                return -1;
            return __isam_write_page(isam_work.path_page[d - 1], upper);
        }
        // Everything fits in the underflowing page; the neighbour is freed.
        if (__isam_write_page(here, comb) < 0)
            return -1;
        if (__isam_free_page(other_no) < 0)
            return -1;
        if (!node_is_left)
            set_child(upper, cl - 1, here);
        isam_node_remove(upper, cl, p);
        --d;
        std::memcpy(node, upper, sizeof upper);
    }
}

int underflow_leaf(unsigned char* leaf)
{
    const int p = isam_cur().page_size;
    // A leaf below the root, at half or less after the removal.
    assert(isam_work.depth >= 2 && leaf[0] == isam_kind_leaf);
    assert(2 * isam_page_entries(leaf) * isam_work.entry_size + isam_leaf_entries <= p);
    const int cap = isam_leaf_capacity(p, isam_work.entry_size);
    const int depth = isam_work.depth;
    const uint32_t leaf_no = isam_work.path_page[depth - 1];
    const int pd = depth - 2;
    const int c = isam_work.path_pos[pd];
    unsigned char parent[2 * isam_page_max];
    unsigned char other[2 * isam_page_max];
    if (__isam_read_page(isam_work.path_page[pd], parent) < 0)
        return -1;
    const bool leaf_is_left = c == 1;
    const int pn = isam_page_entries(parent);
    if (parent[0] != isam_kind_inner || !isam_node_valid(parent, p) || (leaf_is_left && pn < 1) ||
        child(parent, c - 1) != leaf_no)
        return __isam_index_damaged();
    // The neighbour under the same parent: the right one for the first
    // child, else the left one; the leaf chain must lead to the same page.
    const uint32_t other_no = __isam_get_u32(leaf, leaf_is_left ? isam_leaf_next : isam_leaf_prev);
    if (other_no != child(parent, leaf_is_left ? c : c - 2))
        return __isam_index_damaged();
    if (isam_read_neighbour_leaf(other_no, leaf_no, leaf_is_left ? isam_leaf_prev : isam_leaf_next, other) < 0)
        return -1;
    unsigned char* left = leaf_is_left ? leaf : other;
    unsigned char* right = leaf_is_left ? other : leaf;
    const uint32_t left_no = leaf_is_left ? leaf_no : other_no;
    const uint32_t right_no = leaf_is_left ? other_no : leaf_no;
    const int cl = leaf_is_left ? c : c - 1;
    const int ln = isam_page_entries(left);
    const int rn = isam_page_entries(right);
    if (ln + rn <= cap) {
        isam_node_append(left, right, 1, rn);
        uint32_t after = __isam_get_u32(right, isam_leaf_next);
        __isam_put_u32(left, isam_leaf_next, after);
        if (after != 0) {
            unsigned char buf[2 * isam_page_max];
            if (isam_read_neighbour_leaf(after, right_no, isam_leaf_prev, buf) < 0)
                return -1;
            __isam_put_u32(buf, isam_leaf_prev, left_no);
            if (__isam_write_page(after, buf) < 0)
                return -1;
        }
        if (__isam_write_page(left_no, left) < 0)
            return -1;
        if (__isam_free_page(right_no) < 0)
            return -1;
        isam_node_remove(parent, cl, p);
        return settle_after_removal(pd, parent);
    }
    unsigned char comb[big];
    isam_node_init(comb, isam_kind_leaf, p);
    isam_node_append(comb, left, 1, ln);
    isam_node_append(comb, right, 1, rn);
    const int total = ln + rn;
    isam_node_truncate(left, 0, p);
    isam_node_append(left, comb, 1, total / 2);
    isam_node_truncate(right, 0, p);
    isam_node_append(right, comb, total / 2 + 1, total - total / 2);
    isam_node_set_key(parent, cl, isam_node_key(left, total / 2));
    if (__isam_write_page(left_no, left) < 0 || __isam_write_page(right_no, right) < 0)
        return -1;
    return __isam_write_page(isam_work.path_page[pd], parent);
}

} // namespace

int __isam_delete_key(int key, const unsigned char* stored, uint32_t* record)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    if (key < 1 || key > f.key_count)
        return isam_fail(st_syntax);
    isam_use_key(key);
    std::memcpy(isam_work.search, stored, static_cast<std::size_t>(isam_work.key_len));
    if (__isam_descend() < 0)
        return -1;
    unsigned char* leaf = isam_work.page;
    const int i = isam_work.leaf_i;
    if (i > isam_work.leaf_n ||
        __isam_compare_keys(isam_node_key(leaf, i), stored, isam_work.key_len, key == 1) != 0)
        return isam_fail(entry_missing(key - 1));
    *record = __isam_get_u32(leaf, isam_node_slot(leaf, i) + isam_work.key_len);
    isam_node_remove(leaf, i, f.page_size);
    const int n = isam_page_entries(leaf);
    const bool stays = isam_work.depth == 1 || 2 * n * isam_work.entry_size + isam_leaf_entries > f.page_size;
    int rc = stays ? __isam_write_page(isam_work.leaf_page, leaf) : underflow_leaf(leaf);
    if (rc < 0)
        return -1;
    if (key != f.current_key)
        return 0;
    // The leaf in hand still holds the neighbours of the removed entry,
    // unless it was merged or shared with a neighbour.
    return stays ? isam_position_in_leaf(stored, false) : isam_position_after_change(stored, false);
}

} // namespace wolm
