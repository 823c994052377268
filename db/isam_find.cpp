/*
 * Searches a dBASE file's records one after another, without using an index. The field names are
 * first turned into offsets and widths from the data file's header, then the records are read in
 * blocks and compared in memory. The file's find_last carries the position from one call to the
 * next and changes only on a hit, so going on after a miss searches the same remaining records
 * again.
 */
#include "db/isam_find.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "db/isam_dbase_header.h"
#include "db/isam_header.h"
#include "db/isam_index_page.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_locks.h"
#include "db/isam_search.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

constexpr int block_bytes = 65000;

struct field_range {
    int offset;  // in the record, the deletion byte counted
    int width;
};

// Empty parts are kept so that values stay in step with their fields: "A,,B" split at a comma
// gives "A", "" and "B". A null or empty text gives one empty part, never an empty list.
std::vector<std::string> split(const char* text, char separator)
{
    std::vector<std::string> parts;
    std::string t = text ? text : "";
    if (separator == '\0') {
        parts.push_back(t);
        return parts;
    }
    std::size_t at = 0;
    for (;;) {
        std::size_t next = t.find(separator, at);
        parts.push_back(t.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            return parts;
        at = next + 1;
    }
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Both sides of a comparison must pass through here with the same case flag, as matches() then
// compares them byte for byte.
std::string folded(std::string_view s, bool case_sensitive)
{
    std::string out(trimmed(s));
    if (!case_sensitive)
        for (char& c : out)
            c = isam_lower_char(c);
    return out;
}

// The named fields' places in the record, from the data file's own dBASE
// field descriptors. 0, or -1 with 1041/909 (a name the file lacks).
int resolve_fields(const std::vector<std::string>& names, std::vector<field_range>* out)
{
    const isam_file_t& f = isam_cur();
    int header_length = 0;
    if (isam_read_dbase_header(f.data_handle, nullptr, &header_length) < 0)
        return -1;
    // With 32-byte descriptors, a header of 129 bytes gives (129 - 33) / 32 = 3 fields. A header
    // too short for one gives 0, and then no name can be found.
    const int count = std::max(0, (header_length - 33) / dbase_descriptor_size);
    std::vector<unsigned char> d(static_cast<std::size_t>(count) * dbase_descriptor_size);
    if (count > 0 &&
        plat::file_read_at(f.data_handle, d.data(), d.size(), dbase_header_size) < static_cast<int64_t>(d.size()))
        return isam_fail(header_read_error(EIO));
    for (const std::string& wanted : names) {
        const std::string name = folded(wanted, false);
        // Offset 0 is the deletion byte. Fields of widths 10, 5 and 8 start at 1, 11 and 16, so
        // the offset must also move past fields that do not match.
        int offset = 1;
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const unsigned char* fd = d.data() + i * dbase_descriptor_size;
            // In a numeric field byte 17 holds the number of decimals, so only byte 16 is the
            // width. Other types use both bytes, which allows widths above 255.
            const int width = fd[11] == 'N' ? fd[16] : __isam_get_u16(fd, 16);
            const std::size_t len = ::strnlen(reinterpret_cast<const char*>(fd), 11);
            // A field that would end beyond the record length is not accepted, which keeps the
            // views made in matches() inside the record.
            if (folded(std::string_view(reinterpret_cast<const char*>(fd), len), false) == name &&
                offset + width <= f.record_length) {
                out->push_back({offset, width});
                found = true;
            }
            offset += width;
        }
        if (!found || name.empty())
            return isam_fail(st_syntax);
    }
    return 0;
}

bool matches(const char* rec, const std::vector<field_range>& fields, const std::vector<std::string>& values,
             bool case_sensitive)
{
    // Values beyond the last field are ignored. When all values are blank, the first record that
    // is not skipped as deleted is a hit.
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        if (values[i].empty())
            continue;
        std::string_view content(rec + fields[i].offset, static_cast<std::size_t>(fields[i].width));
        if (folded(content, case_sensitive) != values[i])
            return false;
    }
    return true;
}

} // namespace

int isam_cmd_find(int start, const char* values, const char* field_list, char* record, int case_sensitive,
                  char separator, int* result)
{
    isam_file_t& f = isam_cur();
    *result = 0;
    if (!f.dbase)
        return isam_fail(st_syntax);
    const std::vector<std::string> names = split(field_list, separator);
    std::vector<field_range> fields;
    if (resolve_fields(names, &fields) < 0)
        return -1;
    std::vector<std::string> wanted;
    for (const std::string& v : split(values, separator))
        wanted.push_back(folded(v, case_sensitive != 0));
    // Another program may have added records, so the highest number is read anew. Nothing is
    // written back here, so page 1 has to be unlocked by hand instead of by __isam_write_header.
    if (f.shared == 1) {
        if (isam_read_header() < 0)
            return -1;
        isam_unlock_page(1);
    }
    const uint32_t first = start == 1 || f.find_last == 0 ? 1 : f.find_last + 1;
    const int r = f.record_length;
    // Records of 120 bytes go 541 to a block, 64920 bytes in all. A record longer than the block
    // size is still read, one at a time.
    const int per_block = std::max(1, block_bytes / r);
    std::vector<char> block(static_cast<std::size_t>(per_block) * r);
    for (uint32_t n0 = first; n0 <= f.highest_record && n0 >= first; n0 += static_cast<uint32_t>(per_block)) {
        // The last block is cut to what remains: with 1000 records at 541 to a block, the second
        // one starts at 542 and holds 459.
        const int in_block = static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(per_block), f.highest_record - n0 + 1));
        // Record numbers start at 1. With data from byte 129 and 120-byte records, record 542 lies
        // at 129 + 541 * 120 = 65049.
        const int64_t at = f.data_offset + static_cast<int64_t>(n0 - 1) * r;
        const int64_t length = static_cast<int64_t>(in_block) * r;
        if (f.shared == 1 && isam_lock_data_block(at, length) < 0)
            return -1;
        int64_t got = plat::file_read_at(f.data_handle, block.data(), static_cast<std::size_t>(length), at);
        // Unlocked before the read's result is looked at, so a failed read does not leave the
        // block locked. The comparison works on the copy in memory.
        if (f.shared == 1)
            plat::file_unlock(f.data_handle, at, length);
        if (got < 0)
            return isam_fail_io(static_cast<int>(-got));
        // A record cut off by the end of the file is left out.
        const int whole = static_cast<int>(got / r);
        for (int k = 0; k < whole; ++k) {
            const char* rec = block.data() + static_cast<std::size_t>(k) * r;
            if (rec[0] == '\0' || rec[0] == '*')
                continue;
            if (!matches(rec, fields, wanted, case_sensitive != 0))
                continue;
            // The caller's buffer needs room for the record length plus one byte.
            std::memcpy(record, rec, static_cast<std::size_t>(r));
            record[r] = '\0';
            f.find_last = n0 + static_cast<uint32_t>(k);
            *result = static_cast<int>(f.find_last);
            isam_set_status(ok());
            return 0;
        }
        if (whole < in_block)
            break;  // the data file ends before the highest record
    }
    return isam_fail(st_not_found);
}

} // namespace wolm
