/*
 * Fills the new data file of a reorganisation with the live records of the old one, packed without
 * gaps. reorg_start_data has to run first: it sets first, old_last and both data offsets in the
 * shared reorg_job, and the later steps turn record positions into file offsets with them.
 * reorg_copy_records then streams blocks of the old file through an output buffer and counts what
 * it keeps. reorg_drop_records can still shorten the result, so reorg_finish_data comes last and
 * stores the count that holds by then.
 */
#include "db/reorg_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/isam_dbase_header.h"
#include "db/isam_record_count.h"
#include "db/isam_record_key.h"
#include "db/isam_state.h"
#include "db/reorg_run.h"
#include "db/reorg_view.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

// An error arrives as a negative errno value, so its sign is turned before isam_fail_io gets it. A
// write that stops short is reported as a full disk; callers test for a negative result and need
// not compare byte counts.
int write_at(int handle, const char* data, int64_t n, int64_t offset)
{
    int64_t put = plat::file_write_at(handle, data, static_cast<std::size_t>(n), offset);
    if (put < 0)
        return isam_fail_io(static_cast<int>(-put));
    return put < n ? isam_fail_io(ENOSPC) : 0;
}

void show_copied(const reorg_job& job)
{
    std::string text = "Reorganisiert in " + job.base + " " + std::to_string(job.count) + " Datensätze"_cp850;
    reorg_view_show(3, 2, text.c_str());
}

// Positions count from 1 in both layouts. With records of 100 bytes, dBASE position 1 lies right
// behind the header, at new_offset, and own-layout position 2 lies at byte 100, behind record 1.
// The cast comes before the multiplication so that large files do not overflow 32 bits.
int64_t new_position(const reorg_job& job, uint32_t p)
{
    return job.new_offset + static_cast<int64_t>(p - 1) * job.new_record_length;
}

} // namespace

int reorg_start_data(reorg_job& job)
{
    isam_file_t& f = isam_cur();
    job.first = f.dbase ? 1 : 2;
    uint32_t counted = 0;
    if (job.mode == reorg_load) {
        // The record file holds records only: its first record is numbered
        // as the first data record, so it lies at offset 0.
        int64_t size = plat::file_size(job.old_data);
        if (size < 0)
            return isam_fail_io(static_cast<int>(-size));
        const int64_t whole = size / job.old_record_length;
        // The negative offset lets the copy loop use one formula for all modes: own-layout records
        // of 100 bytes give -100, so p = 2 reads from byte 0. Five such records give old_last = 6.
        job.old_offset = -static_cast<int64_t>(job.first - 1) * job.old_record_length;
        job.old_last = job.first - 1 + static_cast<uint32_t>(whole);
        counted = static_cast<uint32_t>(whole);
    } else if (job.mode != reorg_empty) {
        if (f.dbase) {
            int header_length = 0;
            if (isam_read_dbase_header(job.old_data, &counted, &header_length) < 0)
                return -1;
            job.old_offset = header_length;
        } else {
            job.old_offset = 0;
            // One byte more than is read, so the text stays zero-terminated for strtoul even when
            // all 11 bytes are digits. An empty file yields 0.
            char head[12] = {};
            int64_t got = plat::file_read_at(job.old_data, head, 11, 0);
            if (got < 0)
                return isam_fail_io(static_cast<int>(-got));
            counted = static_cast<uint32_t>(std::strtoul(head, nullptr, 10));
        }
        int64_t size = plat::file_size(job.old_data);
        if (size < 0)
            return isam_fail_io(static_cast<int>(-size));
        // The range to read comes from the file's size; the stored count goes into the message
        // alone. The division drops a partial record at the end: 1000 bytes with a header of 97
        // and records of 100 give 9.
        const int64_t whole = size > job.old_offset ? (size - job.old_offset) / job.old_record_length : 0;
        job.old_last = static_cast<uint32_t>(std::max<int64_t>(whole, 0));
    } else {
        job.old_last = 0;
    }
    std::string shown = "Anzahl Datensätze: "_cp850 + std::to_string(job.mode == reorg_empty ? (f.dbase ? 0 : 1) : counted) + "     ";
    reorg_view_show(2, 2, shown.c_str());

    job.new_data = plat::file_open(job.paths.new_data, plat::open_read | plat::open_write | plat::open_create |
                                                           plat::open_truncate | plat::open_private);
    // The field goes back to -1 so that the job does not carry a negated errno as if it were a
    // handle.
    if (job.new_data < 0) {
        int err = -job.new_data;
        job.new_data = -1;
        return isam_fail(open_error(err));
    }
    if (f.dbase) {
        // Writes the header from the field table and sets the file's data
        // offset to its length.
        if (__isam_write_dbase_header(job.new_data) < 0)
            return -1;
        job.new_offset = f.data_offset;
        return 0;
    }
    job.new_offset = 0;
    // Record 1 starts with a count of 1, itself, and is blank-filled to the full length so that
    // record 2 begins at its proper offset. reorg_finish_data overwrites its first 11 bytes.
    std::string record1(static_cast<std::size_t>(job.new_record_length), ' ');
    record1[0] = '1';
    return write_at(job.new_data, record1.data(), job.new_record_length, 0);
}

int reorg_copy_records(reorg_job& job)
{
    const isam_file_t& f = isam_cur();
    job.count = 0;
    // An own-layout file with nothing but record 1 has old_last 1 and first 2; the new file then
    // keeps just its start.
    if (job.old_last < job.first)
        return 0;
    const int64_t old_r = job.old_record_length;
    const int64_t new_r = job.new_record_length;
    // Both buffers hold whole records, at least one even when a record is longer than a block:
    // 4096 bytes take 40 records of 100. The two lengths can differ, so the output buffer is
    // flushed independently of the reads.
    const uint32_t in_records = static_cast<uint32_t>(std::max<int64_t>(1, job.block_size / old_r));
    const uint32_t out_records = static_cast<uint32_t>(std::max<int64_t>(1, job.block_size / new_r));
    std::vector<char> in(static_cast<std::size_t>(in_records * old_r));
    std::vector<char> out(static_cast<std::size_t>(out_records * new_r));
    uint32_t out_used = 0;
    uint32_t out_first = job.first;  // position of the first record in out
    reorg_ticker ticker;
    for (uint32_t p = job.first; p <= job.old_last; p += in_records) {
        const uint32_t n = std::min<uint32_t>(in_records, job.old_last - p + 1);
        const int64_t want = n * old_r;
        int64_t got = plat::file_read_at(job.old_data, in.data(), static_cast<std::size_t>(want),
                                         job.old_offset + (p - 1) * old_r);
        if (got < 0)
            return isam_fail_io(static_cast<int>(-got));
        // old_last was worked out from the file's size, so a short read is an error here and not
        // the end of the data.
        if (got < want)
            return isam_fail_io(EIO);
        for (uint32_t i = 0; i < n; ++i) {
            const char* rec = in.data() + i * old_r;
            // Deleted records, gaps of zeros left by an insert that was
            // given a number and ended before writing its record, and slots
            // that hold no record (a dBASE deletion byte other than blank or
            // "*", a NUL inside: bytes appended to the file) are not copied.
            if (!isam_slot_live(rec, old_r, f.dbase != 0))
                continue;
            // There is room for one more record, because a full buffer is written and reset below
            // before the next one arrives. Old positions 2, 4 and 5, with 3 deleted, become 2, 3
            // and 4.
            char* to = out.data() + out_used * new_r;
            std::memcpy(to, rec, static_cast<std::size_t>(std::min(old_r, new_r)));
            if (new_r > old_r)
                std::memset(to + old_r, ' ', static_cast<std::size_t>(new_r - old_r));
            ++out_used;
            ++job.count;
            if (out_used == out_records) {
                if (write_at(job.new_data, out.data(), out_used * new_r, new_position(job, out_first)) < 0)
                    return -1;
                out_first += out_used;
                out_used = 0;
            }
        }
        if (ticker.due())
            show_copied(job);
        reorg_pump();
    }
    if (out_used > 0 && write_at(job.new_data, out.data(), out_used * new_r, new_position(job, out_first)) < 0)
        return -1;
    // On its way to the disk while the keys are built; the sync at the end
    // then waits for less.
    plat::file_start_writeback(job.new_data);
    show_copied(job);
    return 0;
}

// The buffer needs room for n records of the new length, and all of them must already be written:
// a range that runs past the end of the file fails with EIO.
int reorg_read_new(const reorg_job& job, uint32_t p, uint32_t n, char* buffer)
{
    const int64_t want = static_cast<int64_t>(n) * job.new_record_length;
    int64_t got = plat::file_read_at(job.new_data, buffer, static_cast<std::size_t>(want), new_position(job, p));
    if (got < 0)
        return isam_fail_io(static_cast<int>(-got));
    return got < want ? isam_fail_io(EIO) : 0;
}

// Walks the records and the drop list side by side, which is why the list must ascend. With first
// = 2, five records and drops at 3 and 5, record 4 moves to 3 and record 6 to 4. Since to stays at
// or below p, a write cannot destroy a record still to be read. Index entries built earlier hold
// the old positions and no longer fit afterwards.
int reorg_drop_records(reorg_job& job, const std::vector<uint32_t>& positions)
{
    std::vector<char> rec(static_cast<std::size_t>(job.new_record_length));
    std::size_t next_drop = 0;
    uint32_t to = job.first;
    const uint32_t last = job.first + job.count - 1;
    for (uint32_t p = job.first; p <= last; ++p) {
        if (next_drop < positions.size() && positions[next_drop] == p) {
            ++next_drop;
            continue;
        }
        if (to != p) {
            if (reorg_read_new(job, p, 1, rec.data()) < 0 ||
                write_at(job.new_data, rec.data(), job.new_record_length, new_position(job, to)) < 0)
                return -1;
        }
        ++to;
    }
    // In that example to ends at 5, so three records remain and the file is cut where position 5
    // would begin.
    job.count = to - job.first;
    int rc = plat::file_truncate(job.new_data, new_position(job, to));
    return rc < 0 ? isam_fail_io(-rc) : 0;
}

int reorg_finish_data(reorg_job& job)
{
    const isam_file_t& f = isam_cur();
    if (f.dbase) {
        if (isam_store_dbase_count(job.new_data, job.count, true) < 0)
            return -1;
    } else {
        char count[11];
        // The own-layout count includes record 1, hence one more than the data records.
        isam_format_own_count(count, job.count + 1);
        if (write_at(job.new_data, count, 11, 0) < 0)
            return -1;
    }
    // Synced after the count is written, so that one sync covers the records and the count.
    int rc = plat::file_sync(job.new_data);
    return rc < 0 ? isam_fail_io(-rc) : 0;
}

} // namespace wolm
