#include "db/merge_sort.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/isam_index_page.h"
#include "db/isam_state.h"
#include "db/reorg_view.h"
#include "plat/file.h"
#include "plat/fs_ops.h"

namespace wolm {

namespace {

constexpr int merge_ways = 8;

void swap_entries(unsigned char* a, unsigned char* b, int size)
{
    unsigned char t[2 * isam_key_buffer];
    std::memcpy(t, a, static_cast<std::size_t>(size));
    std::memcpy(a, b, static_cast<std::size_t>(size));
    std::memcpy(b, t, static_cast<std::size_t>(size));
}

// The first n (up to 8) bytes of an entry as one number that orders as the
// bytes do (the bytes as a big-endian number, zeros after the n).
inline uint64_t leading_bytes(const unsigned char* entry, int n)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, entry, static_cast<std::size_t>(n));
    uint64_t v;
    std::memcpy(&v, bytes, 8);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

// One way of a merge: a sequence of the input file, read a run at a time.
struct way {
    int64_t next = 0;  // file offset of the bytes not yet loaded
    int64_t end = 0;   // end of the sequence
    std::vector<unsigned char> buffer;
    int have = 0;      // bytes loaded
    int at = 0;        // offset of the current entry in the buffer
    bool live() const { return at < have; }
};

// Loads the next run's bytes of the way when its buffer is used up.
int refill(way& w, int handle, int run_bytes)
{
    if (w.at < w.have || w.next >= w.end)
        return 0;
    int n = static_cast<int>(std::min<int64_t>(run_bytes, w.end - w.next));
    int64_t got = plat::file_read_at(handle, w.buffer.data(), static_cast<std::size_t>(n), w.next);
    if (got < 0)
        return isam_fail_io(static_cast<int>(-got));
    if (got < n)
        return isam_fail_io(EIO);
    w.next += n;
    w.have = n;
    w.at = 0;
    return 0;
}

int write_block(int handle, const std::vector<unsigned char>& block, int bytes, int64_t* offset)
{
    if (bytes == 0)
        return 0;
    int64_t put = plat::file_write_at(handle, block.data(), static_cast<std::size_t>(bytes), *offset);
    if (put < 0)
        return isam_fail_io(static_cast<int>(-put));
    if (put < bytes)
        return isam_fail_io(ENOSPC);
    *offset += bytes;
    reorg_pump();
    return 0;
}

void show_pass(const isam_merge_job& job, long long group)
{
    std::string text = "Merge Key-" + std::to_string(job.key_index) + ": " + std::to_string(group) + " " +
                       std::to_string(job.runs);
    text.resize(reorg_view_columns, ' ');
    reorg_view_show(3, 2, text.c_str());
}

// One pass: sequences of `group` runs from `in` merged eight at a time into
// `out`.
int merge_pass(const isam_merge_job& job, long long group, const std::string& in_name,
               const std::string& out_name)
{
    show_pass(job, group);
    const int64_t total = static_cast<int64_t>(job.runs - 1) * job.run_bytes + job.last_run_bytes;
    const int64_t sequence_bytes = group * job.run_bytes;
    int in = plat::file_open(in_name, plat::open_read);
    if (in < 0)
        return isam_fail_io(-in);
    int out = plat::file_open(out_name, plat::open_read | plat::open_write | plat::open_create |
                                            plat::open_truncate | plat::open_private);
    if (out < 0) {
        plat::file_close(in);
        return isam_fail_io(-out);
    }
    std::vector<way> ways(merge_ways);
    for (way& w : ways)
        w.buffer.resize(static_cast<std::size_t>(job.run_bytes));
    std::vector<unsigned char> block(static_cast<std::size_t>(job.run_bytes));
    int filled = 0;
    int64_t written = 0;
    int rc = 0;
    for (int64_t start = 0; rc == 0 && start < total; start += sequence_bytes * merge_ways) {
        for (int i = 0; i < merge_ways; ++i) {
            way& w = ways[static_cast<std::size_t>(i)];
            w.next = std::min(total, start + i * sequence_bytes);
            w.end = std::min(total, w.next + sequence_bytes);
            w.have = w.at = 0;
            if (rc == 0)
                rc = refill(w, in, job.run_bytes);
        }
        // A tournament of the eight ways: the winner's current entry comes
        // first (an empty way loses, on equal entries the later way wins);
        // each inner node keeps the loser of its match, so after the winner
        // moves on only its path to the top is played again.
        auto wins = [&](int a, int b) {
            const way& x = ways[static_cast<std::size_t>(a)];
            const way& y = ways[static_cast<std::size_t>(b)];
            if (!x.live() || !y.live())
                return x.live();
            const int c = job.compare(x.buffer.data() + x.at, y.buffer.data() + y.at, job.compare_len);
            return c < 0 || (c == 0 && a > b);
        };
        int loser[merge_ways];
        int winner[2 * merge_ways];
        for (int i = 0; i < merge_ways; ++i)
            winner[merge_ways + i] = i;
        for (int n = merge_ways - 1; n >= 1; --n) {
            const int l = winner[2 * n];
            const int r = winner[2 * n + 1];
            winner[n] = wins(l, r) ? l : r;
            loser[n] = wins(l, r) ? r : l;
        }
        int best = winner[1];
        while (rc == 0 && ways[static_cast<std::size_t>(best)].live()) {
            way& w = ways[static_cast<std::size_t>(best)];
            std::memcpy(block.data() + filled, w.buffer.data() + w.at, static_cast<std::size_t>(job.entry_size));
            filled += job.entry_size;
            w.at += job.entry_size;
            if (filled == job.run_bytes) {
                rc = write_block(out, block, filled, &written);
                filled = 0;
            }
            if (rc == 0)
                rc = refill(w, in, job.run_bytes);
            for (int n = (best + merge_ways) / 2; n >= 1; n /= 2)
                if (wins(loser[n], best))
                    std::swap(loser[n], best);
        }
    }
    if (rc == 0)
        rc = write_block(out, block, filled, &written);
    plat::file_close(in);
    int closed = plat::file_close(out);
    if (rc == 0 && closed < 0)
        rc = isam_fail_io(-closed);
    return rc;
}

// Sorts entries in isam_sort_entry_order: each entry's text is taken as
// big-endian 8-byte words (the last one filled with zeros) followed by its
// record number, and the places are sorted by those words.
void sort_in_entry_order(unsigned char* entries, int entry_size, int count, int text_len)
{
    const int words = (text_len + 7) / 8 + 1;
    std::vector<uint64_t> keys(static_cast<std::size_t>(count) * static_cast<std::size_t>(words));
    for (int k = 0; k < count; ++k) {
        const unsigned char* e = entries + static_cast<std::ptrdiff_t>(k) * entry_size;
        uint64_t* w = keys.data() + static_cast<std::ptrdiff_t>(k) * words;
        for (int i = 0; i < words - 1; ++i)
            w[i] = leading_bytes(e + i * 8, std::min(8, text_len - i * 8));
        w[words - 1] = __isam_get_u32(e, text_len);
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        order[static_cast<std::size_t>(k)] = k;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const uint64_t* x = keys.data() + static_cast<std::ptrdiff_t>(a) * words;
        const uint64_t* y = keys.data() + static_cast<std::ptrdiff_t>(b) * words;
        for (int i = 0; i < words; ++i)
            if (x[i] != y[i])
                return x[i] < y[i];
        return a < b;
    });
    std::vector<unsigned char> sorted(static_cast<std::size_t>(count) * static_cast<std::size_t>(entry_size));
    for (int k = 0; k < count; ++k)
        std::memcpy(sorted.data() + static_cast<std::ptrdiff_t>(k) * entry_size,
                    entries + static_cast<std::ptrdiff_t>(order[static_cast<std::size_t>(k)]) * entry_size,
                    static_cast<std::size_t>(entry_size));
    std::memcpy(entries, sorted.data(), sorted.size());
}

} // namespace

int isam_sort_entry_order(const unsigned char* a, const unsigned char* b, int text_len)
{
    // Eight bytes at a time, as big-endian numbers.
    int i = 0;
    for (; i + 8 <= text_len; i += 8) {
        const uint64_t x = leading_bytes(a + i, 8);
        const uint64_t y = leading_bytes(b + i, 8);
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (; i < text_len; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    const uint32_t ra = __isam_get_u32(a, text_len);
    const uint32_t rb = __isam_get_u32(b, text_len);
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

void __isam_sort_entries(unsigned char* entries, int entry_size, int count, isam_entry_compare compare,
                         int compare_len)
{
    if (count < 2)
        return;
    auto at = [&](int i) { return entries + static_cast<std::ptrdiff_t>(i) * entry_size; };
    const unsigned char* last = at(count - 1);
    int i = 0;
    while (i < count - 1 && compare(at(i), last, compare_len) <= 0 && compare(at(i), at(i + 1), compare_len) <= 0)
        ++i;
    if (i == count - 1)
        return;
    if (i == 0 && compare(at(0), last, compare_len) > 0) {
        bool falling = true;
        for (int j = count - 1; falling && j > 0; --j)
            falling = compare(at(j - 1), at(j), compare_len) >= 0;
        if (falling) {
            for (int a = 0, b = count - 1; a < b; ++a, --b)
                swap_entries(at(a), at(b), entry_size);
            return;
        }
    }
    if (compare == isam_sort_entry_order && entry_size == compare_len + 4) {
        sort_in_entry_order(entries, entry_size, count, compare_len);
        reorg_pump();
        return;
    }
    // Sorted through a list of the entries' places (equal entries keep
    // their order), then moved once into place.
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        order[static_cast<std::size_t>(k)] = k;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compare(at(a), at(b), compare_len);
        return c < 0 || (c == 0 && a < b);
    });
    std::vector<unsigned char> sorted(static_cast<std::size_t>(count) * static_cast<std::size_t>(entry_size));
    for (int k = 0; k < count; ++k)
        std::memcpy(sorted.data() + static_cast<std::ptrdiff_t>(k) * entry_size,
                    at(order[static_cast<std::size_t>(k)]), static_cast<std::size_t>(entry_size));
    std::memcpy(entries, sorted.data(), sorted.size());
    reorg_pump();
}

int __isam_merge_sort(const isam_merge_job& job)
{
    if (job.runs < 2)
        return 1;
    int passes = 0;
    long long group = 1;
    const std::string* in = &job.file1;
    const std::string* out = &job.file2;
    for (;;) {
        ++passes;
        if (merge_pass(job, group, *in, *out) < 0)
            return -1;
        if (group * merge_ways >= job.runs)
            break;
        group *= merge_ways;
        std::swap(in, out);
    }
    // An even number of passes leaves the result in the first file.
    if (passes % 2 == 0) {
        plat::remove_file(job.file2);
        return 1;
    }
    // Renaming over the first file replaces it in one step.
    int rc = plat::rename_file(job.file2, job.file1);
    return rc < 0 ? isam_fail_io(-rc) : 1;
}

} // namespace wolm
