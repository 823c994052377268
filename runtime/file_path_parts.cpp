/*
 * Splits a path at its last separator and reports the current directory. Both part functions
 * search backwards with last_separator and cut their result to max_part characters.
 */
#include "runtime/file_path_parts.h"

#include <string>

#include "plat/fs_ops.h"

namespace wolm {

namespace {

constexpr int32_t max_part = 255;
constexpr std::size_t max_curdir = 254;

bool is_separator(char c)
{
    return c == ':' || c == '\\' || c == '/';
}

// Index of the last separator, or -1.
int32_t last_separator(const str_obj* path)
{
    for (int32_t i = path->len - 1; i >= 0; --i)
        if (is_separator(path->data[i]))
            return i;
    return -1;
}

str_obj* temp_part(const char* text, int32_t n)
{
    return str_temp_n(text, n < max_part ? n : max_part);
}

} // namespace

str_obj* __sys_file_part(const str_obj* path)
{
    int32_t at = last_separator(path);
    // Without a separator at is -1, so the start is 0 and the length the whole path.
    return temp_part(path->data + at + 1, path->len - at - 1);
}

str_obj* __sys_dir_part(const str_obj* path)
{
    int32_t at = last_separator(path);
    if (at < 0)
        return &empty_str;
    int32_t keep = at + 1;
    // In ‹C:\d\a› at is 4 and keep becomes 4, dropping the "\". In ‹C:\a› the ":" before it leaves
    // keep at 3. Testing at > 0 first prevents a read before the text.
    if (path->data[at] == '\\' && at > 0 && path->data[at - 1] != ':')
        keep = at;
    return temp_part(path->data, keep);
}

str_obj* __sys_curdir()
{
    std::string dir = plat::current_dir();
    if (dir.empty() || dir.size() > max_curdir)
        return &empty_str;
    return str_temp_n(dir.data(), static_cast<int32_t>(dir.size()));
}

} // namespace wolm
