// Opening the data and index files of an open file set.
#include "db/isam_open.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "db/isam_dbase_header.h"
#include "db/isam_file_names.h"
#include "db/isam_header.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_count.h"
#include "db/isam_shared_use.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"
#include "plat/file.h"
#include "plat/file_map.h"
#include "plat/file_share.h"

namespace wolm {

int isam_open_set_file(const std::string& path, unsigned flags, plat::share_mode share)
{
    bool held_by_other = false;
    const int h = plat::file_open_shared(path, flags, share, &held_by_other);
    if (h >= 0)
        return h;
    return isam_fail(held_by_other ? st_held_exclusively : open_error(-h));
}

int __isam_open_data()
{
    isam_file_t& f = isam_cur();
    auto abandon = [&](int rc) {
        isam_release_shared_use(isam_work.file);
        isam_close_handle(&f.data_handle);
        isam_close_handle(&f.index_handle);
        isam_close_handle(&f.slot_handle);
        if (f.shared == 2)
            isam_close_handle(&f.def_handle);
        f.name[0] = '\0';
        return rc;
    };
    // Shared files are opened "deny none", the others "deny read/write", so
    // an exclusive user and shared users keep each other out.
    const plat::share_mode share = f.shared == 1 ? plat::share_deny_none : plat::share_deny_read_write;
    // Read-write even for read-only use: record locks are write locks.
    f.data_handle = isam_open_set_file(isam_data_path(), plat::open_read | plat::open_write, share);
    if (f.data_handle < 0)
        return abandon(-1);
    if (f.shared == 1 && isam_claim_shared_use() < 0)
        return abandon(-1);
    f.data_offset = 0;
    if (f.dbase) {
        int header_length = 0;
        if (isam_read_dbase_header(f.data_handle, nullptr, &header_length) < 0)
            return abandon(-1);
        f.data_offset = header_length;
    }
    // The index is opened read-write: user slots and page locks need it.
    f.index_handle = isam_open_set_file(isam_index_path(), plat::open_read | plat::open_write, share);
    if (f.index_handle < 0)
        return abandon(-1);
    // Pages and records are copied through mappings of both files where
    // their file system allows it (plat/file_map.h): the same bytes, under
    // the same locks, without a system call per page.
    // On a local file system every program on a shared set maps it: the
    // change counters that let reads go without locks are raised through
    // the mappings (isam_change_count.h), so a program that could not map
    // would change the set behind the others' backs.
    const bool data_unmapped = plat::file_map(f.data_handle, f.writable != 0) != 0;
    const bool index_unmapped = plat::file_map(f.index_handle, f.writable != 0) != 0;
    const bool unmapped = data_unmapped || index_unmapped;
    if (f.shared == 1 && unmapped && plat::file_mappable(f.index_handle))
        return abandon(isam_fail(open_error(ENOMEM)));
    const int saved_reorg = isam_work.reorganising;
    isam_work.reorganising = 0;
    f.next_page = static_cast<uint32_t>(f.key_count + 3);  // until the header is read
    int rc = isam_read_header();
    if (f.shared == 1)
        isam_unlock_page(1);
    isam_work.reorganising = saved_reorg;
    if (rc < 0)
        return abandon(-1);
    if (f.shared != 1) {
        uint32_t highest = 0;
        if (isam_read_data_count(&highest) < 0)
            return abandon(-1);
        f.highest_record = highest;
    }
    if (__isam_user_slot(1) < 0)
        return abandon(isam_fail(st_no_user_slot));
    f.data_open = 1;
    isam_set_status(ok());
    return 0;
}

} // namespace wolm
