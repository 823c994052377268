#pragma once
// Positioned reads and writes through a shared mapping of a file.
//
// A mapped handle is read and written by copying from and into a shared
// memory mapping of its file instead of by one system call per transfer.
// The mapping shows the kernel's cache of the file, the very bytes that
// every read and write call of every process sees, so byte-range locks
// order mapped transfers exactly as they order read and write calls: what
// one process copies into the mapping under a lock, the next holder of the
// lock reads, whichever way it reads. A process that is killed leaves what
// it copied in the kernel's cache, as after a write call; nothing reaches
// the disk sooner or later than it would by write calls.
//
// Only files on local file systems are mapped (ext2/3/4, XFS, Btrfs, F2FS,
// tmpfs, overlay). A network file system keeps a client's mapped pages in
// step with other clients only loosely, where its read and write calls
// under a byte-range lock go to the server, so there a handle keeps using
// read and write calls (file_sharing_of tells which file systems do that).
//
// A transfer that reaches beyond the end of the file as this process last
// saw it goes through read and write calls: a read there sees the file's
// true end, a write there lengthens the file. A file shortened by another
// program after its length was seen makes a copy from or into the missing
// part fault; the transfer then gives -EIO instead of ending the process.
#include <cstddef>
#include <cstdint>

namespace plat {

// Maps the file of an open handle, read-write when writable (the handle must
// then be open for reading and writing). 0 when mapped; 1 when the handle
// stays unmapped (a file system where mapping is not used, or no address
// space): transfers then go through read and write calls, with the same
// results. A handle already mapped is mapped again. file_close ends the
// mapping with the handle.
int file_map(int handle, bool writable);
// Ends the mapping of the handle; nothing when it has none.
void file_unmap(int handle);
bool file_mapped(int handle);

// As file_read_at / file_write_at (plat/file.h): bytes transferred (fewer
// than n only at the end of the file), or -errno; -EIO when the mapped file
// turned out shorter than seen. Unmapped handles use those calls.
int64_t mapped_read_at(int handle, void* buffer, std::size_t n, int64_t offset);
int64_t mapped_write_at(int handle, const void* buffer, std::size_t n, int64_t offset);

// The file was cut or lengthened to size through this handle (file_truncate).
void file_map_resized(int handle, int64_t size);

// Whether the handle's file lies on a file system whose files are mapped
// (a handle there that stays unmapped found no address space).
bool file_mappable(int handle);

// How the file system of a handle's file carries several programs on that
// file, whether on one machine through several mounts or on several
// machines.
enum file_sharing : int {
    // A local file system (listed above): the kernel's cache is the file's
    // one copy, every read, write and mapping of every process meets there.
    sharing_mapped = 0,
    // The kernel's NFS and SMB clients: a byte-range lock reaches the
    // server, taking one makes the client read the file from the server
    // again, and what the client wrote reaches the server before the lock
    // is given back; so read and write calls under locks meet one file.
    sharing_locked = 1,
    // Any other file system: FUSE mounts (bindfs, sshfs, the desktop's gvfs)
    // keep a cache of their own that a lock does not drop, some keep locks
    // inside the mount; and one not known here is taken as no better. Only
    // one program at a time can use a file there safely.
    sharing_alone = 2,
};
file_sharing file_sharing_of(int handle);
// For tests: while on, files on a local file system are taken as lying on
// the kernel's NFS client (sharing_locked) and none is mapped, so a test's
// process stands in for a workstation on a share.
void file_sharing_taken_as_locked(bool on);

// Counters that several processes raise and read in a mapped file without
// locks: 8 bytes at an offset divisible by 8, inside the file, changed and
// read as one atomic value (the kernel's cache of the file is shared by
// every process that maps it). false when the handle is not mapped there,
// is mapped read-only (add), or the file turned out shorter (the access
// faulted).
bool mapped_counter_load(int handle, int64_t offset, uint64_t* value);
bool mapped_counter_add(int handle, int64_t offset, uint64_t delta);
bool mapped_counter_store(int handle, int64_t offset, uint64_t value);

} // namespace plat
