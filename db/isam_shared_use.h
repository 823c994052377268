#pragma once
// Whether a shared set's folder carries several programs at once.
//
// Programs on one shared set are kept apart by byte-range locks and see each
// other's changes by reading under them. That holds where every read and
// write meets one copy of the file: a local file system, and the kernel's NFS
// and SMB clients, which check their cache against the server under a lock
// (plat/file_map.h, file_sharing). A FUSE mount keeps a cache of its own that
// a lock does not drop, so two programs there, or one there and one on the
// serving disk, would mix their changes; on such a file system, and on any
// the engine does not know, a set is used by one program at a time.
//
// Every program with a set open shared holds the set's alone byte (data
// file, isam_lock_offsets.h): shared where the folder carries several
// programs, exclusively where it does not. So a program on a mount that
// cannot share is refused while any other program has the set open, and
// every other program is refused while it has; each refused side is told
// in words which folder it is and why.

namespace wolm {

// For the current file, whose data file was just opened shared: takes the
// alone byte, and once per folder in this run says that the folder lies on
// a mount for one program at a time. 0, or -1 with 1071/907 and the user
// told why.
int isam_claim_shared_use();

} // namespace wolm
