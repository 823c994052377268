#pragma once
// The content of a new index file: the header page (next page k + 3, both
// free lists empty, the given highest record number, no live records), k
// empty leaf roots ("B", count 0, no neighbours, rest blanks) and a blank
// user-slot page.

namespace wolm {

// Writes the (k + 2) pages at the start of the open handle. 0 or -errno.
int isam_write_new_index(int handle, int key_count, int page_size, unsigned highest_record);

} // namespace wolm
