#pragma once
// The file-name and directory parts of a path, and the current directory.
//
// Separators are ":", "\" and "/". Results are temp_pool slots of at most
// 255 characters (empty_str when the pool is full).
#include "runtime/str_obj.h"

namespace wolm {

// The part after the last separator; the whole path when there is none.
// ‹C:\d\a.txt› gives "a.txt".
str_obj* __sys_file_part(const str_obj* path);

// The part before the last separator. A final "\" is dropped unless it
// follows ":" or is the first character; a final ":" or "/" is kept:
// ‹C:\a› gives "C:\", ‹C:\d\a› "C:\d", ‹\a› "\", ‹C:a› "C:", ‹d/a› "d/".
// empty_str when the path has no separator.
str_obj* __sys_dir_part(const str_obj* path);

// The current directory (this system's form, "/" as separator); empty_str
// when it cannot be read or is longer than 254 characters.
str_obj* __sys_curdir();

} // namespace wolm
