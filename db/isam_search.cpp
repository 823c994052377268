/*
 * Scans a data file from its first record to its highest, without using an index, and counts the
 * records that contain the wanted terms or those that do not, writing them to a text file unless
 * only the count is asked for. Records are read in blocks; on a shared file each block is locked
 * just for its read, and the comparison works on the copy in memory. Upper and lower case are made
 * equal by passing both the wanted text and the compared bytes through isam_lower_char.
 */
#include "db/isam_search.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "db/isam_header.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_wait.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "plat/clock_wait.h"
#include "runtime/key_wait.h"
#include "plat/file.h"

namespace wolm {

namespace {

constexpr int block_bytes = 65000;
constexpr int progress_every = 30;

} // namespace

char isam_lower_char(char c)
{
    // The unsigned copy matters: where char is signed, bytes from 0x80 up would be negative and
    // match none of the cases below.
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 32);
    switch (b) {
    case 0x8E: return static_cast<char>(0x84);
    case 0x99: return static_cast<char>(0x94);
    case 0x9A: return static_cast<char>(0x81);
    default: return c;
    }
}

namespace {

// The compared byte range of a record: [first, last] (0-based, inclusive).
void column_range(const char* columns, bool dbase, int record_length, int* first, int* last)
{
    *first = 0;
    *last = record_length - 1;
    const char* semi = columns ? std::strchr(columns, ';') : nullptr;
    if (!semi)
        return;
    long from = std::strtol(columns, nullptr, 10);
    long to = std::strtol(semi + 1, nullptr, 10);
    // An unusable range leaves the defaults set above, so the whole record is compared.
    if (to < from || from == 0)
        return;
    // Columns count from 1 in the own layout, so "5;8" means bytes 4 to 7. In a dBASE file byte 0
    // is the deletion flag, so the same text means bytes 5 to 8.
    long shift = dbase ? 0 : -1;
    long a = from + shift;
    long b = to + shift;
    if (a < 0)
        a = 0;
    if (b > record_length - 1)
        b = record_length - 1;
    // Happens when the range starts behind the record: 300 to 310 in an own-layout record of 200
    // bytes gives a = 299 and b = 199, and the whole record is compared.
    if (a > b)
        return;
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
}

bool matches(std::string_view hay, const std::vector<std::string>& terms, bool all)
{
    for (const std::string& t : terms) {
        bool found = hay.find(t) != std::string_view::npos;
        if (all && !found)
            return false;
        if (!all && found)
            return true;
    }
    // Getting here means that no term was missing when all are required, or that none was found
    // when one is enough.
    return all;
}

} // namespace

int isam_lock_data_block(int64_t start, int64_t length)
{
    const isam_file_t& f = isam_cur();
    const int64_t began = plat::monotonic_ms();
    bool shown = false;
    for (;;) {
        const int rc = isam_lock_range_waiting(f.data_handle, {start, length});
        if (rc == 0) {
            if (shown)
                __isam_message(0, "");
            return 0;
        }
        // Only a refused lock is worth another round; other errors end the wait at once. The
        // seconds shown run from the first attempt, across all rounds.
        if (rc != -EAGAIN)
            return isam_fail_io(-rc);
        char text[isam_name_max + 80];
        isam_locked_text(text, sizeof text, f.base_name, static_cast<long>((plat::monotonic_ms() - began) / 1000));
        __isam_message(0, text);
        shown = true;
        if (isam_wait_key() == abort_key) {
            __isam_message(0, "");
            return isam_fail(lock_given_up(-rc));
        }
    }
}

void __isam_lower_name(char* text)
{
    for (; *text; ++text)
        *text = isam_lower_char(*text);
}

int __isam_search_to_file(const char* out_name, const char* text, const char* columns, int mode,
                          int* hits, int case_sensitive, int count_only, char separator, int all_terms)
{
    // hits carries the limit in and the count out. It is set to -1 before anything can fail, so
    // every failing return leaves -1 there.
    const int limit = *hits;
    *hits = -1;
    isam_file_t& f = isam_cur();
    const int r = f.record_length;
    int first_byte, last_byte;
    column_range(columns, f.dbase != 0, r, &first_byte, &last_byte);
    // Other programs may have added records, so the header is read again before highest_record is
    // used. Page 1 is let go at once so that it is not held during the scan.
    if (f.shared == 1) {
        isam_unlock_records(isam_work.file);
        if (isam_read_header() < 0)
            return -1;
        isam_unlock_page(1);
    }
    // Record 1 of the own layout holds the record count, not data.
    const uint32_t first_record = f.dbase ? 1 : 2;
    if (f.highest_record < first_record) {
        *hits = 0;
        return 0;
    }
    int per_block = block_bytes / r;
    std::vector<char> block;
    try {
        block.resize(static_cast<std::size_t>(per_block) * r);
    } catch (const std::bad_alloc&) {
        per_block = block_bytes / 2 / r;
        try {
            block.resize(static_cast<std::size_t>(per_block) * r);
        } catch (const std::bad_alloc&) {
            return isam_fail(st_no_memory);
        }
    }
    // A record longer than block_bytes gives 0 records per block, which would divide by zero when
    // the blocks are counted.
    if (per_block < 1)
        per_block = 1, block.resize(static_cast<std::size_t>(r));
    std::string wanted = text ? text : "";
    if (!case_sensitive)
        for (char& c : wanted)
            c = isam_lower_char(c);
    std::vector<std::string> terms;
    if (separator != '\0') {
        // Two separators in a row, or one at either end, produce an empty term, which find reports
        // as present in every record.
        std::size_t at = 0;
        for (;;) {
            std::size_t next = wanted.find(separator, at);
            terms.push_back(wanted.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos)
                break;
            at = next + 1;
        }
    } else {
        terms.push_back(wanted);
    }
    int out = -1;
    if (!count_only) {
        out = plat::file_open(out_name, plat::open_write | plat::open_create | plat::open_truncate);
        if (out < 0)
            return isam_fail_io(-out);
    }
    // Once the output may be open, every return goes through here, so the file is closed and the
    // progress message cleared on failure too.
    auto finish = [&](int rc) {
        if (out >= 0)
            plat::file_close(out);
        __isam_message(0, "");
        return rc;
    };
    const int64_t records = f.highest_record - first_record + 1;
    // Rounded up: 1000 records at 325 per block make 4 blocks, the last with 25 records.
    const int64_t blocks = (records + per_block - 1) / per_block;
    // Bit 0 of mode selects the records that match, and without it those that do not; bit 1 leaves
    // out the line feed.
    const bool want_match = mode & 1;
    const bool line_feed = !(mode & 2);
    int count = 0;
    std::string compared;
    for (int64_t b = 0; b < blocks; ++b) {
        const int64_t in_block = b + 1 < blocks ? per_block : records - b * per_block;
        // With own-layout records of 200 bytes and 325 per block, block 0 starts 200 bytes after
        // data_offset and block 1 starts 65200 bytes after it.
        const int64_t start = f.data_offset + (static_cast<int64_t>(first_record - 1) + b * per_block) * r;
        const int64_t length = in_block * r;
        if (f.shared == 1 && isam_lock_data_block(start, length) < 0)
            return finish(-1);
        int64_t got = plat::file_read_at(f.data_handle, block.data(), static_cast<std::size_t>(length), start);
        // Unlocked before the result is looked at, so that a failed read does not leave the block
        // locked.
        if (f.shared == 1)
            plat::file_unlock(f.data_handle, start, length);
        if (got < 0)
            return finish(isam_fail_io(static_cast<int>(-got)));
        // The buffer still holds the previous block. Zeros make the records that were not read
        // look deleted, so they are skipped below instead of being counted again.
        if (got < length)
            std::memset(block.data() + got, '\0', static_cast<std::size_t>(length - got));
        if ((b + 1) % progress_every == 0 || b + 1 == blocks) {
            char progress[48];
            std::snprintf(progress, sizeof progress, "gelesen: %.2f MB",
                          static_cast<double>(per_block) * r * static_cast<double>(b + 1) / 1048576.0);
            __isam_message(0, progress);
        }
        for (int64_t i = 0; i < in_block; ++i) {
            const char* rec = block.data() + i * r;
            if (rec[0] == '\0' || (f.dbase && rec[0] == '*'))
                continue;
            // A copy is lowered, so the line written below keeps the record's own spelling.
            compared.assign(rec + first_byte, static_cast<std::size_t>(last_byte - first_byte + 1));
            if (!case_sensitive)
                for (char& c : compared)
                    c = isam_lower_char(c);
            if (matches(compared, terms, all_terms != 0) != want_match)
                continue;
            ++count;
            if (out >= 0) {
                // The line ends at the first NUL byte in the record, if there is one; trailing
                // blanks are kept.
                std::size_t len = ::strnlen(rec, static_cast<std::size_t>(r));
                std::string line(rec, len);
                if (line_feed)
                    line.push_back('\n');
                int64_t put = plat::file_write(out, line.data(), line.size());
                if (put < 0)
                    return finish(isam_fail_io(static_cast<int>(-put)));
            }
            // A limit of 0 or less means no limit.
            if (limit > 0 && count >= limit) {
                *hits = count;
                return finish(0);
            }
        }
    }
    *hits = count;
    return finish(0);
}

} // namespace wolm
