/*
 * Collects the matching entries of a folder into one growing string, which becomes a temp_pool
 * text at the end. The scan reads a folder, filters by entry type and wildcard, appends the
 * columns, then calls itself for the sub-folders with the same pattern and buffer. Columns are
 * written with a trailing separator throughout, so only the outermost caller strips the last one.
 */
#include "runtime/file_dir_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "plat/dir.h"
#include "plat/system_info.h"
#include "runtime/date_text.h"
#include "runtime/file_wildcard.h"

namespace wolm {

namespace {

// path + "\" unless path is empty or ends in a separator.
std::string with_separator(const std::string& path)
{
    if (path.empty() || path.back() == '\\' || path.back() == '/')
        return path;
    return path + "\\";
}

bool taken(int32_t type, const plat::dir_entry& entry)
{
    // Also true for "." and "..", which is how the files and directories listings lose them.
    bool hidden = !entry.name.empty() && entry.name[0] == '.';
    if (type == dir_list_files)
        return !hidden && !entry.is_dir;
    if (type == dir_list_dirs)
        return !hidden && entry.is_dir;
    return true;
}

void append_date_time(std::string& out, char separator, int64_t modified)
{
    plat::local_time t = plat::to_local_time(modified);
    // The date text takes a temp_pool slot. Putting the index back after the copy keeps a long
    // listing from using up the pool, one slot per entry.
    int32_t saved_index = temp_pool.pool_index;
    // The date goes in as one number: 5 March 2024 is 2024 * 10000 + 3 * 100 + 5 = 20240305.
    const str_obj* date = __dat_int_to_text(t.year * 10000 + t.month * 100 + t.day, 2);
    out.append(date->data, static_cast<std::size_t>(date->len));
    temp_pool.pool_index = saved_index;
    out += separator;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    out += time;
    out += separator;
}

void append_entry(std::string& out, int32_t kind, char separator, const std::string& prefix,
                  const plat::dir_entry& entry)
{
    if (kind != 0)
        out += prefix;
    out += entry.name;
    out += separator;
    if (kind == 0 || kind == 1)
        return;
    out += std::to_string(entry.size);
    out += separator;
    if (kind == 2)
        return;
    append_date_time(out, separator, entry.modified);
}

} // namespace

void __sys_dir_scan(int32_t type, int32_t kind, const char* path, const char* pattern, std::string& out,
                    int32_t recursive, char separator)
{
    std::string prefix = with_separator(path);

    // A pattern with a folder part ("sub\*.txt") searches that folder.
    std::string name_pattern = pattern;
    std::string search = prefix;
    // For "sub\*.txt" the cut is at 3: "sub" is added to the search folder and "*.txt" is left to
    // match names.
    std::size_t cut = name_pattern.find_last_of("\\/");
    if (cut != std::string::npos) {
        search += name_pattern.substr(0, cut);
        name_pattern.erase(0, cut + 1);
    }

    std::vector<plat::dir_entry> entries;
    if (plat::dir_read(search, entries) != 0)
        return;
    for (const plat::dir_entry& entry : entries)
        if (taken(type, entry) && sys_wildcard_match(name_pattern.c_str(), entry.name.c_str()))
            append_entry(out, kind, separator, prefix, entry);

    if (!recursive)
        return;
    // With a folder in the pattern, entries holds that folder's content, so the sub-folders of
    // path need a second read. Otherwise the first read is reused.
    if (cut != std::string::npos && plat::dir_read(prefix, entries) != 0)
        return;
    for (const plat::dir_entry& entry : entries) {
        // The dot test also skips "." and "..", without which the recursion would not end.
        if (!entry.is_dir || entry.is_link || entry.name.empty() || entry.name[0] == '.')
            continue;
        std::string sub = prefix + entry.name;
        __sys_dir_scan(type, kind, sub.c_str(), pattern, out, recursive, separator);
    }
}

str_obj* __sys_dir_list(const str_obj* path, const str_obj* pattern, const str_obj* separator,
                        int32_t type, int32_t kind, int32_t recursive)
{
    char sep = separator->len > 0 ? separator->data[0] : ';';
    std::string out;
    __sys_dir_scan(type, kind, path->data, pattern->data, out, recursive, sep);
    if (!out.empty())
        out.pop_back();
    return str_temp_n(out.data(), static_cast<int32_t>(out.size()));
}

} // namespace wolm
