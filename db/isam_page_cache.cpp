/*
 * Keeps index pages in memory for reads and writes, and moves pages between memory and the index
 * file. A read or write first looks for the page in a slot; on a miss it takes a free slot or
 * evicts the least recently used one, writing that one back first if it is dirty. Page 1 goes
 * around the slots in both directions. The slots are shared by all files, so each carries its file
 * number, and a file's slots must be dropped while its index handle and page size are still valid,
 * since the write-back uses both.
 */
#include "db/isam_page_cache.h"

#include <cerrno>
#include <cstring>

#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

struct cache_slot {
    unsigned char data[isam_page_max];
    int file;
    uint32_t page;
    bool dirty;
};

cache_slot slots[isam_cache_max];
int order[isam_cache_max];  // slot numbers in use, most recently used first
int used = 0;               // slots in use are 0..used-1
int size = isam_cache_default;

// Returns a position in order, not a slot number; callers go through order[k] to reach the slot.
// The position is stale after the next to_front or free_at.
int find(int file, uint32_t page)
{
    for (int k = 0; k < used; ++k) {
        const cache_slot& s = slots[order[k]];
        if (s.file == file && s.page == page)
            return k;
    }
    return -1;
}

// Shifts the k entries before position k up by one and puts slot order[k] first: with order 4, 2,
// 7 and k = 2 the result is 7, 4, 2.
void to_front(int k)
{
    int slot = order[k];
    std::memmove(order + 1, order, static_cast<std::size_t>(k) * sizeof(int));
    order[0] = slot;
}

int write_back(cache_slot& s)
{
    if (!s.dirty)
        return 0;
    int rc = isam_index_pwrite(s.file, s.page, s.data);
    if (rc < 0)
        return isam_fail_io(-rc);
    // Cleared only after the write succeeded, so a failed page stays dirty and its content is kept
    // for another try.
    s.dirty = false;
    return 0;
}

// A slot for a new page, at the front of the use order.
int take_slot()
{
    // Slots in use are 0..used-1, so the next free slot has the number used itself. With size 0
    // and nothing in use there would be no victim below, so callers come here only when size is
    // above 0.
    if (used < size) {
        order[used] = used;
        ++used;
        to_front(used - 1);
        return order[0];
    }
    cache_slot& victim = slots[order[used - 1]];
    // On failure the victim keeps its place and content, and the new page gets no slot.
    if (write_back(victim) < 0)
        return -1;
    to_front(used - 1);
    return order[0];
}

// The page must not be in a slot already, or two slots would hold it; both callers have looked
// with find first.
int put_in_slot(int file, uint32_t page, const unsigned char* buffer, bool dirty)
{
    int slot = take_slot();
    if (slot < 0)
        return -1;
    cache_slot& s = slots[slot];
    std::memcpy(s.data, buffer, static_cast<std::size_t>(isam_files[file].page_size));
    s.file = file;
    s.page = page;
    s.dirty = dirty;
    return 0;
}

// Removes order position k: the highest-numbered slot in use moves into the
// freed slot so the slots in use stay 0..used-1.
void free_at(int k)
{
    int slot = order[k];
    std::memmove(order + k, order + k + 1, static_cast<std::size_t>(used - k - 1) * sizeof(int));
    --used;
    // Example: order 3, 1, 0, 2 with k = 1 frees slot 1. The order closes to 3, 0, 2, slot 3 is
    // copied into slot 1, and the entry 3 becomes 1, giving 1, 0, 2. Nothing moves when the freed
    // slot was the highest one.
    if (slot != used) {
        slots[slot] = slots[used];
        for (int j = 0; j < used; ++j)
            if (order[j] == used)
                order[j] = slot;
    }
}

} // namespace

int isam_index_pread(int file, uint32_t page, unsigned char* buffer)
{
    const isam_file_t& f = isam_files[file];
    // Pages count from 1, so page 3 of 1024 bytes each starts at byte 2048. The cast comes before
    // the multiplication so that large offsets do not overflow 32 bits.
    int64_t got = plat::mapped_read_at(f.index_handle, buffer, static_cast<std::size_t>(f.page_size),
                                     static_cast<int64_t>(page - 1) * f.page_size);
    if (got < 0)
        return static_cast<int>(got);
    __isam_blank_page(buffer, static_cast<int>(got), f.page_size);
    return 0;
}

int isam_index_pwrite(int file, uint32_t page, const unsigned char* buffer)
{
    const isam_file_t& f = isam_files[file];
    // Of the header page only its fields: other programs raise the change
    // counters behind them without its lock (isam_change_count.h).
    const int64_t n = page == 1 ? isam_hdr_fields : f.page_size;
    int64_t put = plat::mapped_write_at(f.index_handle, buffer, static_cast<std::size_t>(n),
                                      static_cast<int64_t>(page - 1) * f.page_size);
    if (put < 0)
        return static_cast<int>(put);
    return put < n ? -ENOSPC : 0;
}

int isam_cache_read(int file, uint32_t page, unsigned char* buffer)
{
    int k = page == 1 ? -1 : find(file, page);
    if (k >= 0) {
        std::memcpy(buffer, slots[order[k]].data, static_cast<std::size_t>(isam_files[file].page_size));
        to_front(k);
        return 0;
    }
    int rc = isam_index_pread(file, page, buffer);
    if (rc < 0)
        return isam_fail_io(-rc);
    if (size == 0 || page == 1)
        return 0;
    // This can fail on the write-back of another page, perhaps of another file; buffer is filled
    // by then, but the read still returns -1.
    return put_in_slot(file, page, buffer, false);
}

int isam_cache_write(int file, uint32_t page, const unsigned char* buffer)
{
    int k = page == 1 ? -1 : find(file, page);
    if (k >= 0) {
        cache_slot& s = slots[order[k]];
        std::memcpy(s.data, buffer, static_cast<std::size_t>(isam_files[file].page_size));
        s.dirty = true;
        to_front(k);
        return 0;
    }
    if (size == 0 || page == 1) {
        int rc = isam_index_pwrite(file, page, buffer);
        return rc < 0 ? isam_fail_io(-rc) : 0;
    }
    return put_in_slot(file, page, buffer, true);
}

int isam_cache_drop_file(int file)
{
    for (int k = 0; k < used;) {
        cache_slot& s = slots[order[k]];
        if (s.file != file) {
            ++k;
            continue;
        }
        if (write_back(s) < 0)
            return -1;
        // k stays where it is, because free_at moves the next entry into this position.
        free_at(k);
    }
    return 0;
}

int __isam_set_cache(int n)
{
    // Everything is written before any slot is given up, so a failure leaves all pages held; those
    // already written are merely no longer dirty.
    for (int k = 0; k < used; ++k)
        if (write_back(slots[order[k]]) < 0)
            return -1;
    used = 0;
    size = n < 0 ? 0 : n > isam_cache_max ? isam_cache_max : n;
    return 0;
}

uint32_t isam_cache_highest_page(int file)
{
    uint32_t highest = 0;
    for (int k = 0; k < used; ++k)
        if (slots[order[k]].file == file && slots[order[k]].page > highest)
            highest = slots[order[k]].page;
    return highest;
}

int isam_cache_size()
{
    return size;
}

int isam_cache_used()
{
    return used;
}

} // namespace wolm
