#pragma once
// Whether a set's index header fits its files, checked when a set is opened
// and when a record number is handed out: a header page that a torn write
// zeroed, an index file cut to nothing, or a data file cut short would
// otherwise be used as they read, and inserts would be answered 0/0 while
// they overwrite live records with numbers handed out again.
//
// The header's fields (isam_index_page.h) against the files:
//   - the fixed pages (header, roots, user-slot page) are in the index;
//   - next page lies past the fixed pages and not far past the index's
//     end (pages handed out by a running change are written right after);
//   - the heads of both free lists lie between the fixed pages and next page;
//   - the live records are no more than the record numbers handed out;
//   - the data file holds at least the records its own count says were
//     written (dBASE header, own-layout record 1), no record past the
//     highest number the index handed out is live, and that number lies
//     not far past the data file's end (numbers handed out by inserts
//     under way are written right after).
// Checked under the lock on page 1, where no number can be handed out
// meanwhile, with the data file's count read before its length, so a change
// running beside it never makes a sound set look damaged.
#include <cstdint>
#include <string>

namespace wolm {

// The current file's set (name, structure and page size set; its data and
// index files opened here with handles of their own and closed again).
// Empty when plausible, or when the files could not be read (the open
// reports that itself), else what does not fit.
std::string isam_check_plausible();

// Before record number n is handed out on the current (open) file: n must
// lie past every live record of the data file and not far past its end,
// and the data file must hold the records its own count says were written
// (a set this program opened alone: every number it handed out, as its count
// is written at the close only), whatever length it had at the open. 0, or -1 with the damage
// reported (the message that the data file is damaged, the update counter
// raised for a repair, 2000/0).
int isam_check_new_record(uint32_t n);

// The message that the current file's data file is damaged, the update
// counter raised so the next open rebuilds the set, and 2000/0.
int isam_data_damaged();

} // namespace wolm
