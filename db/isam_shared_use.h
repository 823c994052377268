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
// the engine does not know, a data folder is used by one program at a time.
//
// Every program with a set of a folder open shared holds a lock on the
// folder's lock file (isam_lock_offsets.h): shared where the folder carries
// several programs, exclusive where it does not. So a program on a mount
// that cannot share is refused while any other program has a set of the
// folder open, and every other program is refused while it has; each
// refused side is told in words which folder it is and why.
//
// The lock file's handle stays open for the whole run and the lock is given
// back by an unlock: a FUSE daemon that forwards locks (bindfs) holds them
// as its own locks on the file, which it loses whenever a handle of that
// file is closed, so no handle of it is closed while the lock is meant.

namespace wolm {

// For the current file, whose data file was just opened shared: takes the
// lock of its folder (once for all its sets there), and once per folder in
// this run says that the folder lies on a mount for one program at a time.
// 0, or -1 with the status (1071/907 when another program keeps it out, the
// user told why).
int isam_claim_shared_use();

// The file's set is closed (or its open abandoned): the folder's lock goes
// with the last of this program's sets there. Nothing when it has none.
void isam_release_shared_use(int file);

} // namespace wolm
