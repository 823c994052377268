#include "db/isam_plausible.h"

#include <cstring>

#include "db/isam_dbase_header.h"
#include "db/isam_definition.h"
#include "db/isam_file_names.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_optimistic.h"
#include "db/isam_record_count.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

// Pages a running change may have handed out and not yet written, and
// record numbers handed out whose records are not yet written (inserts of
// other programs under way, or given up by programs that died).
constexpr int64_t pages_in_flight = 64;
constexpr int64_t records_in_flight = 64;

// What the data file says of itself.
struct data_facts {
    bool read = false;
    uint32_t count = 0;      // its own count of records written
    int offset = 0;          // where record 1 starts
    int64_t records = 0;     // whole records in the file (own layout: record 1 included)
};

uint32_t own_count_of(const char* bytes)
{
    uint32_t n = 0;
    for (int i = 0; i < 11 && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        n = n * 10 + static_cast<uint32_t>(bytes[i] - '0');
    return n;
}

// The count first, the length after it: a record is written before the
// count is raised over it, so a count never runs ahead of the length read
// after it, even while another program inserts.
data_facts data_of(int handle, int record_length, bool dbase)
{
    data_facts d;
    char head[dbase_header_size];
    const int want = dbase ? dbase_header_size : 11;
    if (plat::mapped_read_at(handle, head, static_cast<std::size_t>(want), 0) != want)
        return d;
    if (dbase) {
        d.count = __isam_get_u32(reinterpret_cast<unsigned char*>(head), 4);
        d.offset = __isam_get_u16(reinterpret_cast<unsigned char*>(head), 8);
    } else {
        d.count = own_count_of(head);
    }
    const int64_t size = plat::file_size(handle);
    if (size < 0)
        return d;
    d.records = size <= d.offset ? 0 : (size - d.offset) / record_length;
    d.read = true;
    return d;
}

// Whether record n of the data file is live (false beyond its end).
bool live_at(int handle, const data_facts& d, int record_length, bool dbase, uint32_t n)
{
    if (n < 1 || static_cast<int64_t>(n) > d.records)
        return false;
    char flag = '\0';
    if (plat::mapped_read_at(handle, &flag, 1, d.offset + static_cast<int64_t>(n - 1) * record_length) != 1)
        return false;
    return flag != '\0' && !(dbase && flag == '*');
}

// The data file against the highest record number handed out.
std::string data_fault(int handle, const data_facts& d, int record_length, bool dbase, uint32_t highest)
{
    // Own layout: records run from 2 (record 1 holds the count).
    if (static_cast<int64_t>(d.count) > d.records)
        return "the data file holds " + std::to_string(d.records) + " records, its count says " +
               std::to_string(d.count);
    if (dbase ? d.records > static_cast<int64_t>(highest) : live_at(handle, d, record_length, dbase, highest + 1))
        return "the data file has a record past the highest number handed out (" + std::to_string(highest) + ")";
    if (static_cast<int64_t>(highest) > d.records + records_in_flight)
        return "the highest number handed out (" + std::to_string(highest) + ") lies far past the data file's " +
               std::to_string(d.records) + " records";
    return "";
}

} // namespace

std::string isam_check_plausible()
{
    const isam_file_t& f = isam_cur();
    const int p = f.page_size;
    const int k = f.key_count;
    const int index = plat::file_open(isam_index_path(), plat::open_read | plat::open_write);
    if (index < 0)
        return "";
    const int data = plat::file_open(isam_data_path(), plat::open_read);
    if (data < 0) {
        plat::file_close(index);
        return "";
    }
    const isam_range header = isam_page_range(1, p);
    std::string fault;
    if (isam_lock_range_waiting(index, header) == 0) {
        unsigned char h[20];
        const int64_t length = plat::file_size(index);
        const int64_t got = plat::file_read_at(index, h, sizeof h, 0);
        const int64_t pages = length < 0 ? 0 : length / p;
        const uint32_t next_page = __isam_get_u32(h, isam_hdr_next_page);
        const uint32_t free_records = __isam_get_u32(h, isam_hdr_free_record_head);
        const uint32_t highest = __isam_get_u32(h, isam_hdr_highest_record);
        const uint32_t free_pages = __isam_get_u32(h, isam_hdr_free_page_head);
        const uint32_t live = __isam_get_u32(h, isam_hdr_live_records);
        const uint32_t fixed = static_cast<uint32_t>(k + 2);
        auto list_head_ok = [&](uint32_t head) { return head == 0 || (head > fixed && head < next_page); };
        if (length >= 0 && pages < fixed)
            fault = "the index holds " + std::to_string(pages) + " pages, fewer than its fixed pages";
        else if (got != static_cast<int64_t>(sizeof h))
            fault = "";
        else if (next_page <= fixed || static_cast<int64_t>(next_page) - 1 > pages + pages_in_flight)
            fault = "next page " + std::to_string(next_page) + " does not fit an index of " +
                    std::to_string(pages) + " pages";
        else if (!list_head_ok(free_records) || !list_head_ok(free_pages))
            fault = "a free list starts outside the index";
        else if (live > (f.dbase ? highest : (highest > 0 ? highest - 1 : 0)))
            fault = std::to_string(live) + " live records of " + std::to_string(highest) + " handed out";
        else {
            const data_facts d = data_of(data, f.record_length, f.dbase != 0);
            if (d.read)
                fault = data_fault(data, d, f.record_length, f.dbase != 0, highest);
        }
        plat::file_unlock(index, header.start, header.length);
    }
    plat::file_close(data);
    plat::file_close(index);
    return fault;
}

int isam_data_damaged()
{
    if (isam_work.optimistic)
        return isam_optimism_failed();
    if (!isam_work.quiet_damage) {
        const std::string text =
            std::string("Datendatei ") + isam_cur().base_name + " ist defekt. Reorganisation ist notwendig.";
        __isam_message(1, text.c_str());
        isam_note_abandoned();
    }
    return isam_fail(st_index_damaged);
}

int isam_check_new_record(uint32_t n)
{
    const isam_file_t& f = isam_cur();
    if (isam_work.reorganising)
        return 0;
    // The length as the file has it now: another program may have cut it
    // even under a set opened by this one alone.
    const data_facts d = data_of(f.data_handle, f.record_length, f.dbase != 0);
    if (!d.read)
        return 0;  // the write of the record reports what is wrong with the file
    const bool past_records = f.dbase ? static_cast<int64_t>(n) > d.records
                                      : !live_at(f.data_handle, d, f.record_length, false, n);
    // A number far past the file's end would lengthen it by a gap of zeros
    // (a header that lost its count).
    const bool near_end = static_cast<int64_t>(n) <= d.records + 1 + records_in_flight;
    // A set opened by this program alone counts its records in the data
    // file at the close only; every number handed out before n (n itself
    // may be the highest) was written, so the file must hold them all.
    const int64_t written = static_cast<int64_t>(f.highest_record) - (n == f.highest_record ? 1 : 0);
    const bool holds_earlier = f.shared == 1 || written <= d.records;
    if (n < (f.dbase ? 1u : 2u) || !past_records || !near_end || static_cast<int64_t>(d.count) > d.records ||
        !holds_earlier)
        return isam_data_damaged();
    return 0;
}

} // namespace wolm
