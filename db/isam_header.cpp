#include "db/isam_header.h"

#include <cassert>

#include "db/isam_free_lists.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_state.h"

namespace wolm {

void isam_format_header(unsigned char* page, int page_size, unsigned next_page,
                        unsigned free_record_head, unsigned highest_record,
                        unsigned free_page_head, unsigned live_records)
{
    __isam_blank_page(page, 0, page_size);
    __isam_put_u32(page, isam_hdr_next_page, next_page);
    __isam_put_u32(page, isam_hdr_free_record_head, free_record_head);
    __isam_put_u32(page, isam_hdr_highest_record, highest_record);
    __isam_put_u32(page, isam_hdr_free_page_head, free_page_head);
    __isam_put_u32(page, isam_hdr_live_records, live_records);
}

int isam_read_header()
{
    if (isam_work.reorganising)
        return 0;
    // Fields not yet written are newer than page 1: write them first, so the
    // read gives them back.
    if (isam_cur().header_dirty && __isam_write_header() < 0)
        return -1;
    unsigned char page[isam_page_max];
    if (__isam_read_page(1, page) < 0)
        return -1;
    isam_start_list_period();
    isam_file_t& f = isam_cur();
    f.next_page = __isam_get_u32(page, isam_hdr_next_page);
    f.free_record_head = __isam_get_u32(page, isam_hdr_free_record_head);
    f.highest_record = __isam_get_u32(page, isam_hdr_highest_record);
    f.free_page_head = __isam_get_u32(page, isam_hdr_free_page_head);
    f.live_records = __isam_get_u32(page, isam_hdr_live_records);
    return 0;
}

int __isam_write_header()
{
    isam_file_t& f = isam_cur();
    if (isam_work.reorganising || !f.writable)
        return 0;
    // Without commit_each_change a file not opened shared keeps its header
    // in memory until the next committing change or its close; a process
    // that ends before then leaves the update counter raised, so the next
    // open rebuilds the index, as it does for the changed pages still in
    // the cache.
    if (!isam_locked_regime() && f.shared != 1 && isam_work.commit == 0 && f.changed) {
        f.header_dirty = 1;
        return 0;
    }
    // On a shared file the fields were read under the lock on page 1 in this
    // header period (isam_read_header), which is still held: no other
    // process has handed out a page or a number since.
    assert(!isam_locked_regime() || isam_page_locked(isam_work.file, 1));
    unsigned char page[isam_page_max];
    isam_format_header(page, f.page_size, f.next_page, f.free_record_head, f.highest_record,
                       f.free_page_head, f.live_records);
    int rc = __isam_write_page(1, page);
    if (rc == 0)
        f.header_dirty = 0;
    if (isam_locked_regime()) {
        isam_unlock_page(1);
        isam_let_go_list_pages();
    }
    return rc;
}

} // namespace wolm
