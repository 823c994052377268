#include "db/reorg_tree_fill.h"

#include <cerrno>
#include <cstring>

#include "db/isam_free_lists.h"
#include "db/isam_index_page.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

constexpr std::size_t write_block = 256 * 1024;  // bytes of consecutive pages gathered before a write

} // namespace

// One page being filled. Its items are E bytes each: in a leaf the entries
// (stored key, record); in an inner page one per child (the child's largest
// key, its page), so that child 0 is the first item's page and separator j
// pairs item j's key with item j + 1's page.
struct node {
    std::vector<unsigned char> items;
    int count = 0;
    uint32_t page = 0;  // 0 until given (the first page of a level may be the root)
    uint32_t prev = 0;  // leaves: the neighbours in the chain
    uint32_t next = 0;
};

// The pages of one depth (0 the leaves) still held: the one being filled
// and the full one before it, which waits so that the last two can share
// their entries at the end.
struct reorg_tree_fill::level {
    bool leaf = true;
    int capacity = 0;   // items a page takes
    node held[2];       // [0] the full page before, [1] the page being filled
    int count = 0;      // pages held (0..2)
    bool written = false;
};

reorg_tree_fill::reorg_tree_fill(int key)
    : key_(key),
      key_len_(isam_cur().key_len[key]),
      entry_size_(key_len_ + 4),
      page_size_(isam_cur().page_size),
      handle_(isam_cur().index_handle)
{
}

reorg_tree_fill::~reorg_tree_fill() = default;

int reorg_tree_fill::flush_pages()
{
    if (pending_.empty())
        return 0;
    const int64_t put = plat::file_write_at(handle_, pending_.data(), pending_.size(),
                                            static_cast<int64_t>(pending_first_ - 1) * page_size_);
    const std::size_t bytes = pending_.size();
    pending_.clear();
    if (put < 0)
        return isam_fail_io(static_cast<int>(-put));
    return static_cast<std::size_t>(put) < bytes ? isam_fail_io(ENOSPC) : 0;
}

int reorg_tree_fill::put_page(uint32_t number, const unsigned char* page)
{
    const uint32_t held = static_cast<uint32_t>(pending_.size() / static_cast<std::size_t>(page_size_));
    if (!pending_.empty() && (number != pending_first_ + held || pending_.size() >= write_block))
        if (flush_pages() < 0)
            return -1;
    if (pending_.empty())
        pending_first_ = number;
    pending_.insert(pending_.end(), page, page + page_size_);
    return 0;
}

// Writes page `which` of the depth (at its page, or at the root when it is
// the depth's only page and so the top) and hands its largest key up.
int reorg_tree_fill::finish_node(int depth, int which)
{
    level& lv = *levels_[static_cast<std::size_t>(depth)];
    node& n = lv.held[which];
    const bool root = !lv.written && lv.count == 1;
    const int e = entry_size_;
    unsigned char page[isam_page_max];
    __isam_blank_page(page, 0, page_size_);
    if (lv.leaf) {
        page[isam_page_kind] = static_cast<unsigned char>(isam_kind_leaf);
        isam_set_page_entries(page, n.count);
        __isam_put_u32(page, isam_leaf_prev, n.prev);
        __isam_put_u32(page, isam_leaf_next, n.next);
        std::memcpy(page + isam_leaf_entries, n.items.data(), static_cast<std::size_t>(n.count) * e);
    } else {
        page[isam_page_kind] = static_cast<unsigned char>(isam_kind_inner);
        isam_set_page_entries(page, n.count - 1);
        const unsigned char* items = n.items.data();
        __isam_put_u32(page, isam_inner_child0, __isam_get_u32(items, key_len_));
        for (int j = 1; j < n.count; ++j) {
            unsigned char* sep = page + isam_separator_at(j, e);
            std::memcpy(sep, items + static_cast<std::ptrdiff_t>(j - 1) * e, static_cast<std::size_t>(key_len_));
            __isam_put_u32(sep, key_len_, __isam_get_u32(items + static_cast<std::ptrdiff_t>(j) * e, key_len_));
        }
    }
    if (root)
        return put_page(static_cast<uint32_t>(key_ + 1), page);
    if (put_page(n.page, page) < 0)
        return -1;
    lv.written = true;
    const unsigned char* last = n.items.data() + static_cast<std::ptrdiff_t>(n.count - 1) * e;
    return push(depth + 1, last, n.page);
}

int reorg_tree_fill::push(int depth, const unsigned char* key, uint32_t page)
{
    if (static_cast<std::size_t>(depth) == levels_.size()) {
        auto lv = std::make_unique<level>();
        lv->leaf = depth == 0;
        lv->capacity = lv->leaf ? isam_leaf_capacity(page_size_, entry_size_)
                                : isam_inner_capacity(page_size_, entry_size_) + 1;
        for (node& n : lv->held)
            n.items.resize(static_cast<std::size_t>(lv->capacity) * entry_size_);
        levels_.push_back(std::move(lv));
    }
    level& lv = *levels_[static_cast<std::size_t>(depth)];
    if (lv.count == 0) {
        lv.count = 1;
    } else if (lv.held[1].count == lv.capacity) {
        // The page being filled is full: the one before it goes out, and a
        // new page follows it (the first page of the depth is given its
        // number now that it is not the root).
        if (lv.count == 2 && finish_node(depth, 0) < 0)
            return -1;
        std::swap(lv.held[0], lv.held[1]);
        lv.count = 2;
        node& before = lv.held[0];
        node& fresh = lv.held[1];
        if (before.page == 0 && (before.page = __isam_alloc_page(0)) == 0)
            return -1;
        fresh.count = 0;
        fresh.next = 0;
        if ((fresh.page = __isam_alloc_page(0)) == 0)
            return -1;
        fresh.prev = before.page;
        before.next = fresh.page;
    }
    node& n = lv.held[1];
    unsigned char* item = n.items.data() + static_cast<std::ptrdiff_t>(n.count) * entry_size_;
    std::memcpy(item, key, static_cast<std::size_t>(key_len_));
    __isam_put_u32(item, key_len_, page);
    ++n.count;
    return 0;
}

int reorg_tree_fill::add(const unsigned char* stored_key, uint32_t record)
{
    return push(0, stored_key, record);
}

int reorg_tree_fill::finish()
{
    // Depth by depth from the leaves: the pages written hand their keys to
    // the depth above, which is finished next.
    for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
        level& lv = *levels_[depth];
        if (lv.count == 2) {
            // The last page takes entries from the full one before it until
            // it holds half of the two.
            node& before = lv.held[0];
            node& last = lv.held[1];
            const int total = before.count + last.count;
            const int keep = total - total / 2;
            const int move = before.count - keep;
            if (move > 0) {
                const std::size_t e = static_cast<std::size_t>(entry_size_);
                std::memmove(last.items.data() + move * e, last.items.data(), static_cast<std::size_t>(last.count) * e);
                std::memcpy(last.items.data(), before.items.data() + static_cast<std::size_t>(keep) * e, move * e);
                before.count = keep;
                last.count += move;
            }
            if (finish_node(static_cast<int>(depth), 0) < 0 || finish_node(static_cast<int>(depth), 1) < 0)
                return -1;
        } else if (lv.count == 1) {
            if (finish_node(static_cast<int>(depth), 1) < 0)
                return -1;
        }
        lv.count = 0;
    }
    if (flush_pages() < 0)
        return -1;
    // On its way to the disk while the next key is built.
    plat::file_start_writeback(handle_);
    return 0;
}

} // namespace wolm
