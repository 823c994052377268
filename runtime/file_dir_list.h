#pragma once
// Directory listings as one text.
//
// A listing names the entries of a directory that match a pattern, each
// column of each entry followed by the separator character, the very last
// separator removed. Entries come in name order ("." and ".." first).
#include <cstdint>
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

// What a listing takes (type):
enum dir_list_type : int32_t {
    dir_list_all = 0,    // every entry, "." and ".." included (any value but 1 and 2)
    dir_list_files = 1,  // files; names beginning with "." left out
    dir_list_dirs = 2,   // directories; names beginning with "." left out
};

// What it shows of each entry (kind):
//   0 the name
//   1 the path and the name (path, a "\" unless the path is empty or ends
//     in "\" or "/", then the name)
//   2 as 1, then the size in bytes in decimal (0 for directories)
//   3 and any other value: as 2, then the date of the last change as
//     DD.MM.YYYY and its local time as HH:MM:SS

// LISTING: the entries of the directory path (code page 850; empty = the
// current directory) matching pattern (runtime/file_wildcard.h). The
// separator is the first character of separator, ";" when it is empty.
// recursive non-zero: after a directory's own entries, each of its
// sub-directories (names not beginning with ".") is listed the same way,
// depth first, its path being the parent's path, "\" and its name; a
// sub-directory reached through a symbolic link is listed but not entered,
// so a link to a parent cannot make the listing endless.
// Result: a temp_pool slot; an empty text when nothing matches or the
// directory cannot be read; empty_str when the pool is full.
str_obj* __sys_dir_list(const str_obj* path, const str_obj* pattern, const str_obj* separator,
                        int32_t type, int32_t kind, int32_t recursive);

// The worker of __sys_dir_list: appends the entries of path (and with
// recursive its sub-directories) to out, each column followed by separator.
// Nothing is appended when the directory cannot be read.
void __sys_dir_scan(int32_t type, int32_t kind, const char* path, const char* pattern, std::string& out,
                    int32_t recursive, char separator);

} // namespace wolm
