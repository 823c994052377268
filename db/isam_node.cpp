/*
 * Checks and edits tree pages in memory; nothing here reads or writes a file. Slot offsets all
 * come from the page's kind byte and the entry size in isam_work, so the current key must be the
 * one the page belongs to. The editing functions keep the entry count and the entries in step.
 * Removal and truncation also blank the freed tail, which the validity check relies on.
 */
#include "db/isam_node.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "db/isam_index_page.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

// Whether the slot after the last one is blank, as every page is written:
// a count lowered by damage leaves entries there, which would otherwise be
// skipped without a word.
bool blank_after(const unsigned char* page, int head, int n, int page_size)
{
    // With an 11-byte head, 20-byte entries and n = 3, bytes 71 to 90 must be blank. On a nearly
    // full page the range stops at the page end.
    const int from = head + n * isam_work.entry_size;
    const int to = std::min(page_size, from + isam_work.entry_size);
    for (int b = from; b < to; ++b)
        if (page[b] != ' ')
            return false;
    return true;
}

} // namespace

bool isam_node_valid(const unsigned char* page, int page_size)
{
    const int n = isam_page_entries(page);
    // The count is bounded before blank_after turns it into an offset, as a damaged page may hold
    // any number.
    if (page[0] == isam_kind_leaf)
        return n >= 0 && n <= isam_leaf_capacity(page_size, isam_work.entry_size) &&
               blank_after(page, isam_leaf_entries, n, page_size);
    if (page[0] == isam_kind_inner)
        return n >= 1 && n <= isam_inner_capacity(page_size, isam_work.entry_size) &&
               blank_after(page, isam_inner_entries, n, page_size);
    return false;
}

bool isam_leaf_valid(const unsigned char* page, int page_size)
{
    return page[0] == isam_kind_leaf && isam_node_valid(page, page_size) && isam_page_entries(page) >= 1;
}

int isam_node_head(const unsigned char* node)
{
    // Every kind but a leaf is taken for an inner page, so the kind must have been checked before.
    return node[0] == isam_kind_leaf ? isam_leaf_entries : isam_inner_entries;
}

int isam_node_slot(const unsigned char* node, int i)
{
    return isam_node_head(node) + (i - 1) * isam_work.entry_size;
}

bool isam_node_fits(const unsigned char* node, int i, const unsigned char* item)
{
    const int n = isam_page_entries(node);
    const int l = isam_work.key_len;
    const bool primary = isam_work.key == 1;
    if (i < 1 || i > n + 1)
        return false;
    // Both comparisons are strict, so an item equal to a neighbour is refused. At the first or
    // last position the missing neighbour is skipped.
    if (i > 1 && __isam_compare_keys(isam_node_key(node, i - 1), item, l, primary) >= 0)
        return false;
    return i > n || __isam_compare_keys(item, isam_node_key(node, i), l, primary) < 0;
}

void isam_node_insert(unsigned char* node, int i, const unsigned char* item)
{
    const int e = isam_work.entry_size;
    int n = isam_page_entries(node);
    assert(isam_node_fits(node, i, item));
    int at = isam_node_slot(node, i);
    int end = isam_node_slot(node, n + 1);
    // Source and target overlap, hence memmove. On a full page the last entry moves past the page
    // end, which is why the buffer needs the spare slot.
    std::memmove(node + at + e, node + at, static_cast<std::size_t>(end - at));
    std::memcpy(node + at, item, static_cast<std::size_t>(e));
    isam_set_page_entries(node, n + 1);
}

void isam_node_remove(unsigned char* node, int i, int page_size)
{
    const int e = isam_work.entry_size;
    int n = isam_page_entries(node);
    assert(i >= 1 && i <= n);
    int at = isam_node_slot(node, i);
    int end = isam_node_slot(node, n + 1);
    std::memmove(node + at, node + at + e, static_cast<std::size_t>(end - at - e));
    isam_set_page_entries(node, n - 1);
    // The old last slot still holds a copy of the moved entry, or the removed one if it was last;
    // left there, it would fail blank_after.
    __isam_blank_page(node, end - e, page_size);
}

void isam_node_init(unsigned char* node, char kind, int page_size)
{
    __isam_blank_page(node, 0, page_size);
    node[0] = static_cast<unsigned char>(kind);
    isam_set_page_entries(node, 0);
    __isam_put_u32(node, 3, 0);
    // An inner page's separators start at byte 7, so the second number belongs to a leaf alone.
    if (kind == isam_kind_leaf)
        __isam_put_u32(node, 7, 0);
}

void isam_node_append(unsigned char* dst, const unsigned char* src, int first, int count)
{
    if (count <= 0)
        return;
    int n = isam_page_entries(dst);
    assert(first >= 1 && first + count - 1 <= isam_page_entries(src));
    assert(isam_node_slot(dst, n + count + 1) <= 2 * isam_page_max);
    // Each offset follows its own page's kind. The two buffers must not overlap.
    std::memcpy(dst + isam_node_slot(dst, n + 1), src + isam_node_slot(src, first),
                static_cast<std::size_t>(count * isam_work.entry_size));
    isam_set_page_entries(dst, n + count);
}

void isam_node_truncate(unsigned char* node, int count, int page_size)
{
    // A count above the present one would make blanks pass for entries.
    isam_set_page_entries(node, count);
    __isam_blank_page(node, isam_node_slot(node, count + 1), page_size);
}

const unsigned char* isam_node_key(const unsigned char* node, int i)
{
    assert(i >= 1 && i <= isam_page_entries(node));
    return node + isam_node_slot(node, i);
}

void isam_node_set_key(unsigned char* node, int j, const unsigned char* key)
{
    assert(j >= 1 && j <= isam_page_entries(node));
    // Copies just the key length, so the number stored behind the key stays as it was.
    std::memcpy(node + isam_node_slot(node, j), key, static_cast<std::size_t>(isam_work.key_len));
}

} // namespace wolm
