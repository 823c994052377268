#pragma once
// Deleting files, making directories and file sizes by name.
//
// Names are code page 850 program paths. Trailing blanks of a name are
// ignored, as the file system the program's data comes from ignored them
// (names often come from fixed-length fields).
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// KILL: deletes the file. The status pair becomes (0, 0), or (system error
// number, 0) on failure (also kept in last_errno); the temp_pool index is
// set to saved_pool_index. 1.
int __sys_kill(const char* name, int32_t saved_pool_index);

// MKDIR: creates one directory level; status and pool index as __sys_kill. 1.
int __sys_mkdir(const char* name, int32_t saved_pool_index);
// MKDIR of a folder for personal data: the same, the folder the owner's
// only (0700).
int sys_mkdir_private(const char* name, int32_t saved_pool_index);

// Copies the file source to target, replacing an existing target. *result
// becomes 0, or the system error number of the failure; no message is
// shown and the status pair is left alone, so the program goes on either
// way. 1.
int __sys_copy_file(const str_obj* source, const str_obj* target, int32_t* result);

// Deletes the file without touching the status pair: 0, or -1.
int __sys_remove_file(const char* name);

// The size in bytes of the file, -1 when it cannot be opened for reading
// (a directory cannot).
int64_t __sys_file_size(const str_obj* name);

// Stores the size from the file's status in *size (0 for a directory), -1
// when there is none. 0.
int __sys_file_size_stat(const str_obj* name, int64_t* size);

} // namespace wolm
