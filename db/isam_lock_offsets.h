#pragma once
// Every byte range the engine locks, in one place.
//
// All locks are open-file-description locks (plat/file.h): they belong to the
// handle that took them, so two handles of one file conflict even inside one
// process, and closing one handle never drops another handle's locks.
//
//   FILE        RANGE                                   HELD BY / FOR
//   index       (p - 1) * P, P                          page p during one command (shared files)
//   index       (k + 1) * P + s, 1                      user slot s from open to close (shared files)
//   index       2^42 + s, 1                             changer slot s: the holder of user slot s
//                                                       changed the set; from its first change
//                                                       (counted in the update counter) to close
//   index       2^43, 1                                 while a program that cannot map the set
//                                                       counts itself in or out (isam_change_count.h)
//   definition  0, 1                                    while the update counter is read or changed
//   data        0, 32                                   dBASE header while its record count is raised
//   data        0, 11                                   own-layout record 1 while its count is raised
//   data        B + (n - 1) * R, R                      record n (B data offset, R record length)
//   data        B + (b - 1) * S, S                      block b of a sequential search (S block size)
//   folder lock 0, 1                                    from the first open of a set of the folder
//                                                       to the last close (shared files): shared
//                                                       where the folder carries several programs,
//                                                       exclusive where it does not (isam_shared_use.h)
#include <cstdint>

namespace wolm {

struct isam_range {
    int64_t start;
    int64_t length;
};

inline isam_range isam_page_range(uint32_t page, int page_size)
{
    return {static_cast<int64_t>(page - 1) * page_size, page_size};
}

inline isam_range isam_user_slot_range(int key_count, int page_size, int slot)
{
    return {static_cast<int64_t>(key_count + 1) * page_size + slot, 1};
}

// The rest of the user-slot page from slot s on.
inline isam_range isam_user_slots_from(int key_count, int page_size, int slot)
{
    return {static_cast<int64_t>(key_count + 1) * page_size + slot, page_size - slot};
}

// Changer slots lie past every page (page numbers are 32-bit and pages at
// most 1024 bytes long, so no page reaches 2^42): a process that counted
// itself in the definition file's update counter holds the byte of its user
// slot there until it takes itself out again, so an open can tell the
// raises of running changers from those of changers that died.
constexpr int64_t isam_changer_base = int64_t{1} << 42;

inline isam_range isam_changer_slot_range(int slot)
{
    return {isam_changer_base + slot, 1};
}

// The changer slots from s on, as many as a user-slot page has bytes.
inline isam_range isam_changer_slots_from(int page_size, int slot)
{
    return {isam_changer_base + slot, page_size - slot};
}

// The folder's lock file, beside its data files.
constexpr const char* isam_folder_lock_file = "datenordner.lck";
constexpr isam_range isam_folder_lock_range{0, 1};

constexpr isam_range isam_unmapped_count_range{int64_t{1} << 43, 1};

constexpr isam_range isam_definition_range{0, 1};
constexpr isam_range isam_dbase_header_range{0, 32};
constexpr isam_range isam_own_count_range{0, 11};

inline isam_range isam_record_range(int data_offset, int record_length, uint32_t record)
{
    return {data_offset + static_cast<int64_t>(record - 1) * record_length, record_length};
}

inline isam_range isam_block_range(int data_offset, int64_t block_size, int64_t block)
{
    return {data_offset + (block - 1) * block_size, block_size};
}

} // namespace wolm
