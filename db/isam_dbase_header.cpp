/*
 * Writes, reads, checks and updates the header at the front of a dBASE data file. A new file's
 * header is built from the current field table, and writing it also sets the data offset from
 * which record positions are counted. An existing file's descriptors can be compared with that
 * same table. The stored record count is raised later by rereading the 32 header bytes, changing
 * count and date, and writing them back, under a range lock when the file is shared. Failures set
 * the engine status, with separate codes for reading and writing.
 */
#include "db/isam_dbase_header.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "db/field_table.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"
#include "runtime/date_text.h"

namespace wolm {

namespace {

// Returns 0 or a negative error number and leaves the status alone, so the caller picks the code.
int write_all(int handle, const void* data, std::size_t n, int64_t offset)
{
    int64_t put = plat::mapped_write_at(handle, data, n, offset);
    if (put < 0)
        return static_cast<int>(put);
    return put < static_cast<int64_t>(n) ? -ENOSPC : 0;
}

// Takes the header lock of a shared file with the lock wait. 0 or -errno.
int lock_header(int handle)
{
    return isam_lock_range_waiting(handle, isam_dbase_header_range);
}

} // namespace

void isam_today(int* year, int* month, int* day)
{
    // The runtime's clock, which tests and demonstrations can fix.
    const local_now now = dat_now();
    *year = now.year - 1900;  // years since 1900, as dBASE readers expect
    *month = now.month;
    *day = now.day;
}

// The whole header is assembled in a zeroed buffer and written at once, so unused bytes are zero.
// The field table and the record length must be set beforehand. Success is 1, not 0, and callers
// test for that.
int __isam_write_dbase_header(int handle)
{
    const int fields = db_field_table.count;
    const int length = dbase_header_length(fields);
    std::vector<unsigned char> h(static_cast<std::size_t>(length), 0);
    bool memo = false;
    for (int i = 0; i < fields; ++i) {
        const db_field_entry& fe = db_field_table.fields[i];
        unsigned char* d = h.data() + dbase_header_size + dbase_descriptor_size * i;
        // Cutting the name at 10 characters keeps byte 10 zero, so the 11-byte name field always
        // ends in a zero.
        std::memcpy(d, fe.name, std::strlen(fe.name) > 10 ? 10 : std::strlen(fe.name));
        d[11] = static_cast<unsigned char>(fe.type);
        if (fe.type == 'N') {
            d[16] = static_cast<unsigned char>(fe.width);
            d[17] = static_cast<unsigned char>(fe.decimals);
        } else {
            __isam_put_u16(d, 16, static_cast<uint16_t>(fe.width));
        }
        memo |= fe.type == 'M';
    }
    int year, month, day;
    isam_today(&year, &month, &day);
    h[0] = memo ? 0x83 : 0x03;
    h[1] = static_cast<unsigned char>(year);
    h[2] = static_cast<unsigned char>(month);
    h[3] = static_cast<unsigned char>(day);
    __isam_put_u32(h.data(), 4, 0);
    __isam_put_u16(h.data(), 8, static_cast<uint16_t>(length));
    __isam_put_u16(h.data(), 10, static_cast<uint16_t>(isam_cur().record_length));
    // With 3 fields the length is 32 * 4 + 1 = 129: descriptors fill bytes 32 to 127, and the
    // terminator lands at 128.
    h[static_cast<std::size_t>(length - 1)] = 0x0D;
    int rc = write_all(handle, h.data(), h.size(), 0);
    if (rc < 0) {
        isam_fail(header_write_error(-rc));
        return -1;
    }
    // Set only after the write succeeded; record 1 then starts right behind the terminator, at 129
    // for 3 fields.
    isam_cur().data_offset = length;
    return 1;
}

// Either output may be null when the caller does not need it. Both stay untouched on failure.
int isam_read_dbase_header(int handle, uint32_t* record_count, int* header_length)
{
    unsigned char h[dbase_header_size];
    int64_t got = plat::file_read_at(handle, h, sizeof h, 0);
    if (got < 0)
        return isam_fail(header_read_error(static_cast<int>(-got)));
    if (got < dbase_header_size)
        return isam_fail(header_read_error(EIO));
    if (record_count)
        *record_count = __isam_get_u32(h, 4);
    if (header_length)
        *header_length = __isam_get_u16(h, 8);
    return 0;
}

int isam_check_dbase_fields(int handle)
{
    int header_length = 0;
    if (isam_read_dbase_header(handle, nullptr, &header_length) < 0)
        return -1;
    int fields = db_field_table.count;
    const int in_header = (header_length - 33) / 32;
    // A table of 5 fields needs 193 bytes; a header of 129 holds (129 - 33) / 32 = 3 descriptors,
    // so only the first 3 are compared. Descriptors beyond the table's fields are not looked at.
    if (header_length < dbase_header_length(fields))
        fields = in_header < 0 ? 0 : in_header;
    for (int i = 0; i < fields; ++i) {
        unsigned char d[dbase_descriptor_size];
        int64_t got = plat::file_read_at(handle, d, sizeof d, dbase_header_size + dbase_descriptor_size * i);
        if (got < 0)
            return isam_fail(header_read_error(static_cast<int>(-got)));
        const db_field_entry& fe = db_field_table.fields[i];
        // The short-read test comes first because d is not completely filled in that case.
        if (got < dbase_descriptor_size || d[0] == 0x0D || d[11] != static_cast<unsigned char>(fe.type) ||
            d[16] != static_cast<unsigned char>(fe.width & 0xFF) ||
            (fe.type == 'N' && d[17] != static_cast<unsigned char>(fe.decimals)))
            return isam_fail(st_dbase_structure);
    }
    return 0;
}

// Reading, comparing and writing happen under one lock, so a process with a lower number cannot
// overwrite a higher one stored meanwhile.
int isam_store_dbase_count(int handle, uint32_t n, bool force)
{
    const bool shared = isam_cur().shared == 1;
    if (shared) {
        int rc = lock_header(handle);
        if (rc < 0)
            return isam_fail(header_read_error(-rc));
    }
    // Once the lock is held, each return must go through here, or the header would stay locked for
    // other processes.
    auto done = [&](int rc) {
        if (shared)
            plat::file_unlock(handle, isam_dbase_header_range.start, isam_dbase_header_range.length);
        return rc;
    };
    unsigned char h[dbase_header_size];
    int64_t got = plat::mapped_read_at(handle, h, sizeof h, 0);
    if (got < 0)
        return done(isam_fail(header_read_error(static_cast<int>(-got))));
    if (got < dbase_header_size)
        return done(isam_fail(header_read_error(EIO)));
    // With 120 stored and n = 118 nothing is written, not even the date; force stores 118 all the
    // same.
    if (!force && __isam_get_u32(h, 4) >= n)
        return done(0);
    int year, month, day;
    isam_today(&year, &month, &day);
    h[1] = static_cast<unsigned char>(year);
    h[2] = static_cast<unsigned char>(month);
    h[3] = static_cast<unsigned char>(day);
    __isam_put_u32(h, 4, n);
    // Only the 32 bytes just read go back, so the header and record lengths keep their values and
    // the descriptors are not touched.
    int rc = write_all(handle, h, sizeof h, 0);
    return done(rc < 0 ? isam_fail(header_write_error(-rc)) : 0);
}

} // namespace wolm
