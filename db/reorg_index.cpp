/*
 * Builds the new index from the records of the new data file, one key at a time. reorg_start_index
 * puts an empty index in place of the current one; reorg_build_key then has sort_key write sorted
 * entries of key text and record position to the run file, from which insert_key fills the tree.
 * Key 1 has to come first, as it sets the record counters and finds duplicates. The counters live
 * in the current file's state, and reorg_finish_index writes them to the header at the end. Once
 * records are dropped, positions shift and the index must be started over.
 */
#include "db/reorg_index.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "db/isam_header.h"
#include "db/isam_hooks.h"
#include "db/isam_new_index.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"
#include "db/key_collation.h"
#include "db/merge_sort.h"
#include "db/reorg_copy.h"
#include "db/reorg_keys.h"
#include "db/reorg_tree_fill.h"
#include "db/reorg_view.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

// The key text of a record as the index stores it (collated when the file's
// keys are).
void build_text(const reorg_job& job, int key, const reorg_key_layout& layout, const char* record, char* out)
{
    const isam_file_t& f = isam_cur();
    reorg_key_text(record, job.new_record_length, layout, f.dbase != 0, out);
    // The collation runs over the finished text, after number and date fields have been normalised
    // in it. Keys count from 1 but key_flags from 0, so key 3 looks at key_flags[2].
    if (job.collate)
        key_collate_n(out, layout.length, f.key_flags[key - 1] != 'J');
}

// Writes at *offset and moves it on once all bytes are written; after a failure it still marks the
// end of the last complete piece.
int append(int handle, const std::vector<unsigned char>& data, int64_t bytes, int64_t* offset)
{
    int64_t put = plat::file_write_at(handle, data.data(), static_cast<std::size_t>(bytes), *offset);
    if (put < 0)
        return isam_fail_io(static_cast<int>(-put));
    if (put < bytes)
        return isam_fail_io(ENOSPC);
    *offset += bytes;
    return 0;
}

void show_sorted(int key_index, uint32_t entries)
{
    std::string text = "Sortieren Key-" + std::to_string(key_index) + ": " + std::to_string(entries);
    reorg_view_show(3, 2, text.c_str());
}

void show_inserted(const reorg_job& job, int key_index, uint32_t count)
{
    std::string text = "Reorganisiert in " + job.base + " " + std::to_string(count) + " Sätze von Key-"_cp850 +
                       std::to_string(key_index);
    reorg_view_show(3, 2, text.c_str());
}

// Step b: the sorted entries of the key in ".h1".
int sort_key(reorg_job& job, int key, const reorg_key_layout& layout)
{
    // An entry is the key text followed by four bytes of record position. With a text of 20 bytes
    // and blocks of 4096, an entry takes 24 bytes, and a run holds 170 entries or 4080 bytes.
    const int entry = layout.length + 4;
    const int run_entries = std::max(1, job.block_size / entry);
    const int run_bytes = run_entries * entry;
    std::vector<unsigned char> run(static_cast<std::size_t>(run_bytes));
    const uint32_t per_block = static_cast<uint32_t>(std::max(1, job.block_size / job.new_record_length));
    std::vector<char> block(static_cast<std::size_t>(per_block) * job.new_record_length);
    // Truncating clears out the previous key's entries; insert_key reads this file from offset 0.
    int h1 = plat::file_open(job.paths.run1, plat::open_read | plat::open_write | plat::open_create |
                                                 plat::open_truncate | plat::open_private);
    if (h1 < 0)
        return isam_fail(open_error(-h1));
    int64_t written = 0;
    int runs = 0;
    int in_run = 0;
    int last_run_bytes = 0;
    uint32_t total = 0;
    reorg_ticker ticker;
    int rc = 0;
    // Sorts what the run buffer holds and appends it as one run. Runs are full except perhaps the
    // last, so the merge can find each by run_bytes and needs the size of the last one separately.
    auto flush_run = [&]() {
        __isam_sort_entries(run.data(), entry, in_run, isam_sort_entry_order, layout.length);
        last_run_bytes = in_run * entry;
        ++runs;
        in_run = 0;
        return append(h1, run, last_run_bytes, &written);
    };
    const uint32_t last = job.first + job.count - 1;
    for (uint32_t p = job.first; rc == 0 && job.count > 0 && p <= last; p += per_block) {
        const uint32_t n = std::min(per_block, last - p + 1);
        rc = reorg_read_new(job, p, n, block.data());
        for (uint32_t i = 0; rc == 0 && i < n; ++i) {
            unsigned char* e = run.data() + static_cast<std::ptrdiff_t>(in_run) * entry;
            build_text(job, key, layout, block.data() + static_cast<std::ptrdiff_t>(i) * job.new_record_length,
                       reinterpret_cast<char*>(e));
            // The position goes behind the text, so the entry still leads to its record after
            // sorting has moved it.
            __isam_put_u32(e, layout.length, p + i);
            ++in_run;
            ++total;
            if (in_run == run_entries) {
                rc = flush_run();
                if (rc == 0 && ticker.due())
                    show_sorted(key - 1, total);
            }
        }
        reorg_pump();
    }
    // The rest forms a shorter run: 400 entries at 170 a run give 170, 170 and 60.
    if (rc == 0 && in_run > 0)
        rc = flush_run();
    // The file is closed on failure too, but a close error is reported just when nothing failed
    // before, so the first status is kept.
    int closed = plat::file_close(h1);
    if (rc == 0 && closed < 0)
        rc = isam_fail_io(-closed);
    if (rc < 0)
        return -1;
    show_sorted(key - 1, total);
    // A single run is already in order, and no run means no entries, so the file can be used as it
    // is.
    if (runs < 2)
        return 0;
    if (__isam_set_cache(0) < 0)
        return -1;
    isam_merge_job merge;
    merge.compare = isam_sort_entry_order;
    merge.compare_len = layout.length;
    merge.key_index = key - 1;
    merge.file1 = job.paths.run1;
    merge.file2 = job.paths.run2;
    merge.runs = runs;
    merge.run_bytes = run_bytes;
    merge.last_run_bytes = last_run_bytes;
    merge.entry_size = entry;
    // The merge reports success with 1, which is turned into the 0 or -1 used here. insert_key
    // expects the merged entries in the first run file.
    return __isam_merge_sort(merge) == 1 ? 0 : -1;
}

// A duplicate primary key: the record is shown, the user asked; 0 when the
// record is to be dropped, -1 with 1090/917 when not.
int ask_duplicate(const reorg_job& job, const reorg_key_layout& layout, uint32_t position)
{
    // One byte more than the record, left at zero, ends the text for __isam_message.
    std::vector<char> record(static_cast<std::size_t>(job.new_record_length) + 1, '\0');
    if (reorg_read_new(job, position, 1, record.data()) < 0)
        return -1;
    __isam_message(0, record.data());
    std::string line1 = "Fehler: Doppelter Primärkey in Datei: "_cp850 + job.base;
    // Any answer other than "J" abandons the reorganisation.
    if (__isam_ask(line1.c_str(), "Weiter ?  Satz geht verloren, wenn Ja !!!") != 'J')
        return isam_fail(st_reorganise_abandoned);
    std::string key(static_cast<std::size_t>(layout.length), ' ');
    // The key is built again without the collation, because the index form of the text is not what
    // the record shows.
    reorg_key_text(record.data(), job.new_record_length, layout, isam_cur().dbase != 0, key.data());
    std::string told = "Doppelter Primärkey in Datei: "_cp850 + job.base + ": Satz mit Key " + key + " entfernt.";
    __isam_message(1, told.c_str());
    return 0;
}

// Step d: the sorted entries of ".h1" into the tree, filled page by page
// (reorg_tree_fill.h). The entries come in the tree's order, so a duplicate
// primary key follows the entry it repeats; the earlier record keeps the key.
int insert_key(reorg_job& job, int key, const reorg_key_layout& layout, std::vector<uint32_t>* dropped)
{
    isam_file_t& f = isam_cur();
    // reorg_start_index leaves highest_record at 1 for the own layout and 0 for dBASE, which is
    // first - 1. Five own-layout records then give highest_record 6 and live_records 5. Duplicates
    // dropped below are still counted here, one more reason to start the index over after a drop.
    if (key == 1) {
        // Every record position takes the next record number, as an
        // allocation per record would give them.
        if (f.free_record_head != 0 || f.highest_record != job.first - 1)
            return isam_fail(st_reorganise_out_of_step);
        f.highest_record = job.first - 1 + job.count;
        f.live_records = job.count;
    }
    const int entry = layout.length + 4;
    const int per_block = std::max(1, job.block_size / entry);
    std::vector<unsigned char> block(static_cast<std::size_t>(per_block) * entry);
    int h1 = plat::file_open(job.paths.run1, plat::open_read);
    if (h1 < 0)
        return isam_fail_io(-h1);
    reorg_tree_fill tree(key);
    std::vector<unsigned char> last_key(static_cast<std::size_t>(layout.length));
    bool any = false;
    reorg_ticker ticker;
    int rc = 0;
    int have = 0;
    int at = 0;
    int64_t offset = 0;
    for (uint32_t step = 0; rc == 0 && step < job.count; ++step) {
        // Refills the block when it is used up. The number of entries comes from job.count, not
        // from the file's size, so a run file that ends early is an error.
        if (at == have) {
            const int64_t want = static_cast<int64_t>(std::min<uint32_t>(per_block, job.count - step)) * entry;
            int64_t got = plat::file_read_at(h1, block.data(), static_cast<std::size_t>(want), offset);
            if (got < want) {
                rc = isam_fail_io(got < 0 ? static_cast<int>(-got) : EIO);
                break;
            }
            offset += want;
            have = static_cast<int>(want / entry);
            at = 0;
            reorg_pump();
            if (ticker.due())
                show_inserted(job, key - 1, step);
        }
        const unsigned char* e = block.data() + static_cast<std::ptrdiff_t>(at) * entry;
        ++at;
        // An entry whose text begins with a zero byte is left out of the tree; its record stays in
        // the data file.
        if (e[0] == '\0')
            continue;
        const uint32_t position = __isam_get_u32(e, layout.length);
        // last_key changes when an entry is added and not when one is dropped, so among three
        // equal keys the second and third are both compared with the first, which stays. The
        // comparison covers the text without the position.
        if (key == 1 && any && std::memcmp(last_key.data(), e, last_key.size()) == 0) {
            rc = ask_duplicate(job, layout, position);
            if (rc == 0)
                dropped->push_back(position);
            continue;
        }
        // The stored key: the text, for a secondary key with the record
        // number (the entry as sorted).
        rc = tree.add(e, position);
        if (key == 1) {
            std::memcpy(last_key.data(), e, last_key.size());
            any = true;
        }
    }
    plat::file_close(h1);
    // The tree is finished just when all entries went in; after an error the index is incomplete
    // and must not be used.
    if (rc == 0)
        rc = tree.finish();
    if (rc < 0)
        return -1;
    // Duplicates were found in key order, for instance at positions 9 and 4, while
    // reorg_drop_records needs them ascending. This runs for secondary keys too, so dropped must
    // point to a list for every key.
    std::sort(dropped->begin(), dropped->end());
    show_inserted(job, key - 1, job.count);
    return 0;
}

} // namespace

int reorg_start_index(reorg_job& job)
{
    isam_file_t& f = isam_cur();
    isam_unlock_pages(isam_work.file);
    // On a repeated call the current handle is already the new index, and the user slot, given up
    // with the old index the first time, is left alone.
    if (f.index_handle >= 0 && f.index_handle != job.new_index)
        __isam_user_slot(0);
    // Pages cached for the old index (or an abandoned new one) must not be
    // served for the new one.
    isam_cache_drop_file(isam_work.file);
    if (f.index_handle >= 0)
        plat::file_close(f.index_handle);
    // Cleared before the open, so that a failure leaves no closed handle in the file's state.
    f.index_handle = -1;
    job.new_index = plat::file_open(job.paths.new_index, plat::open_read | plat::open_write | plat::open_create |
                                                             plat::open_truncate | plat::open_private);
    if (job.new_index < 0) {
        int err = -job.new_index;
        job.new_index = -1;
        return isam_fail(open_error(err));
    }
    f.index_handle = job.new_index;
    // In the own layout record 1 holds the count and is taken from the start, so the first data
    // record gets number 2.
    const uint32_t highest = f.dbase ? 0 : 1;
    int rc = isam_write_new_index(job.new_index, f.key_count, f.page_size, highest);
    if (rc < 0)
        return isam_fail_io(-rc);
    // These fields must match the header just written, since the tree is built with them and
    // reorg_finish_index writes them back. Three keys give a next page of 6.
    f.next_page = static_cast<uint32_t>(f.key_count + 3);
    f.free_record_head = 0;
    f.free_page_head = 0;
    f.highest_record = highest;
    f.live_records = 0;
    f.current_key = 0;
    return 0;
}

int reorg_build_key(reorg_job& job, int key, std::vector<uint32_t>* dropped)
{
    isam_file_t& f = isam_cur();
    reorg_key_layout layout;
    // Secondary keys are stored with the four-byte record number behind the text, the primary key
    // without it: a text of 20 bytes needs key_len 20 for key 1 and 24 for key 2. A mismatch stops
    // here, before entries of the wrong size reach the tree.
    if (reorg_parse_key(f.key_desc[key], &layout) < 0 ||
        layout.length + (key > 1 ? 4 : 0) != f.key_len[key])
        return isam_fail(st_definition_broken);
    if (isam_cache_drop_file(isam_work.file) < 0)
        return -1;
    if (sort_key(job, key, layout) < 0)
        return -1;
    int rc = insert_key(job, key, layout, dropped);
    // The run file is removed whether or not the insertion worked; its result is passed on
    // afterwards.
    plat::remove_file(job.paths.run1);
    return rc;
}

int reorg_finish_index(reorg_job& job)
{
    const isam_file_t& f = isam_cur();
    unsigned char page[isam_page_max];
    // Formatted after all keys are built, because next_page and the record counters have their
    // final values by then.
    isam_format_header(page, f.page_size, f.next_page, f.free_record_head, f.highest_record, f.free_page_head,
                       f.live_records);
    int rc = isam_index_pwrite(isam_work.file, 1, page);
    if (rc < 0)
        return isam_fail_io(-rc);
    // The cached pages have to be out before the sync below, or it would miss them.
    if (isam_cache_drop_file(isam_work.file) < 0)
        return -1;
    rc = plat::file_sync(job.new_index);
    return rc < 0 ? isam_fail_io(-rc) : 0;
}

} // namespace wolm
