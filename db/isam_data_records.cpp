#include "db/isam_data_records.h"

#include <cerrno>
#include <vector>

#include "db/isam_change_count.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

// Records are read through the data file's mapping (plat/file_map.h) but
// written by write calls: a record is seldom written twice while its page
// stays writable in the mapping, and the first write into a page through
// the mapping costs a page fault several times the price of a write call
// (measured: about 10 against 2 microseconds). The same bytes reach the
// kernel's cache of the file either way.
int64_t record_offset(const isam_file_t& f, uint32_t record)
{
    return f.data_offset + static_cast<int64_t>(record - 1) * f.record_length;
}

} // namespace

// A record write on a shared file counts as a hold while it runs, so a
// read without locks never keeps a record copied half written
// (isam_change_count.h).
struct write_hold {
    write_hold() { isam_hold_taken(); }
    ~write_hold() { isam_hold_given_back(isam_work.file); }
};

int isam_write_record(uint32_t record, const char* text)
{
    isam_file_t& f = isam_cur();
    write_hold hold;
    int64_t put = plat::file_write_at(f.data_handle, text, static_cast<std::size_t>(f.record_length),
                                    record_offset(f, record));
    if (put < 0)
        return isam_fail_io(static_cast<int>(-put));
    return put < f.record_length ? isam_fail_io(ENOSPC) : 0;
}

int isam_write_new_record(uint32_t record, const char* text)
{
    if (isam_cur().shared == 1) {
        // Kept while the new record is this process's (until the insert
        // ends, or longer when records stay locked): counted as a hold.
        int rc = isam_lock_record(record, nullptr, true);
        if (rc < 0)
            return rc;
    }
    return isam_write_record(record, text);
}

int isam_read_record_at(uint32_t record, char* buffer)
{
    const isam_file_t& f = isam_cur();
    int64_t got = plat::mapped_read_at(f.data_handle, buffer, static_cast<std::size_t>(f.record_length),
                                     record_offset(f, record));
    if (got < 0)
        return isam_fail_io(static_cast<int>(-got));
    if (got < f.record_length)
        return isam_fail_io(EIO);
    buffer[f.record_length] = '\0';
    return 0;
}

int isam_mark_record_deleted(uint32_t record)
{
    const isam_file_t& f = isam_cur();
    if (f.dbase) {
        // Only the deletion flag changes: the one byte is written.
        const char flag = '*';
        write_hold hold;
        int64_t put = plat::file_write_at(f.data_handle, &flag, 1, record_offset(f, record));
        if (put < 0)
            return isam_fail_io(static_cast<int>(-put));
        return put < 1 ? isam_fail_io(ENOSPC) : 0;
    }
    std::vector<char> zeros(static_cast<std::size_t>(f.record_length) + 1, '\0');
    return isam_write_record(record, zeros.data());
}

} // namespace wolm
