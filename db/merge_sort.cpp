#include "db/merge_sort.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
        while (rc == 0) {
            int best = -1;
            for (int i = 0; i < merge_ways; ++i) {
                const way& w = ways[static_cast<std::size_t>(i)];
                if (!w.live())
                    continue;
                // On equal entries the later way goes first.
                if (best < 0 || job.compare(w.buffer.data() + w.at,
                                            ways[static_cast<std::size_t>(best)].buffer.data() +
                                                ways[static_cast<std::size_t>(best)].at,
                                            job.compare_len) <= 0)
                    best = i;
            }
            if (best < 0)
                break;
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

} // namespace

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
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int j = gap; j < count; ++j)
            for (int k = j - gap; k >= 0 && compare(at(k), at(k + gap), compare_len) > 0; k -= gap)
                swap_entries(at(k), at(k + gap), entry_size);
        reorg_pump();
    }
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
