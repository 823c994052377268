/*
 * Lays out an empty index in a single page buffer that is refilled for the header, each key's root
 * and the closing blank page. The first failed write stops the rest, and its error is returned.
 */
#include "db/isam_new_index.h"

#include <cerrno>

#include "db/isam_header.h"
#include "db/isam_index_page.h"
#include "plat/file.h"

namespace wolm {

int isam_write_new_index(int handle, int key_count, int page_size, unsigned highest_record)
{
    unsigned char page[isam_page_max];
    auto put = [&](int number) -> int {
        int64_t n = plat::file_write_at(handle, page, static_cast<std::size_t>(page_size),
                                        static_cast<int64_t>(number - 1) * page_size);
        if (n < 0)
            return static_cast<int>(n);
        // A short write brings no errno of its own, so it is reported as a full disk.
        return n < page_size ? -ENOSPC : 0;
    };
    // With 2 keys the roots are pages 2 and 3 and the blank page is 4, so the next page is 5.
    isam_format_header(page, page_size, static_cast<unsigned>(key_count + 3), 0, highest_record, 0, 0);
    int rc = put(1);
    for (int key = 1; rc == 0 && key <= key_count; ++key) {
        __isam_blank_page(page, 0, page_size);
        page[isam_page_kind] = static_cast<unsigned char>(isam_kind_leaf);
        isam_set_page_entries(page, 0);
        __isam_put_u32(page, isam_leaf_prev, 0);
        __isam_put_u32(page, isam_leaf_next, 0);
        rc = put(key + 1);
    }
    if (rc == 0) {
        __isam_blank_page(page, 0, page_size);
        rc = put(key_count + 2);
    }
    return rc;
}

} // namespace wolm
