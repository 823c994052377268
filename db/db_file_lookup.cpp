/*
 * Finds a data file's number by its name and stores the folder of one data file or of all. Both
 * work on the rows of db_file, whose names must be set before a search can find them.
 */
#include "db/db_file_lookup.h"

#include <cstring>
#include <string>

#include "db/db_file_ops.h"
#include "runtime/str_obj.h"

namespace wolm {

namespace {

constexpr int application_files = 31;
constexpr int all_files = 999;
constexpr std::size_t directory_max = 511;

void set_directory(int file, int flag, const std::string& directory)
{
    db_file_t& d = db_file[file];
    if (flag == 0 && d.directory_set)
        return;
    // An empty folder also counts as set, so a later call with flag 0 leaves it alone.
    d.directory = directory;
    d.directory_set = true;
}

} // namespace

int __db_file_number(const char* name)
{
    if (name == nullptr || name[0] == ' ' || name[0] == 0)
        return 0;
    std::size_t length = std::strlen(name);
    for (std::size_t i = db_file_name_max; i < length; ++i)
        if (name[i] != ' ')
            return 0;
    char wanted[db_file_name_max + 1];
    for (int i = 0; i < db_file_name_max; ++i) {
        char c = static_cast<std::size_t>(i) < length ? name[i] : ' ';
        wanted[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    wanted[db_file_name_max] = 0;
    // Unnamed rows hold eight blanks and cannot match, since a name starting with a blank was
    // refused above. With equal names the lowest number wins.
    for (int file = 1; file <= application_files; ++file)
        if (std::memcmp(db_file[file].name_padded, wanted, db_file_name_max) == 0)
            return file;
    return 0;
}

int __db_set_file_path(int flag, int file, const char* directory, int32_t saved_pool_index)
{
    std::string folder = directory != nullptr ? directory : "";
    // Cut before the blanks are trimmed and the "\" is added, so the stored folder can reach 512
    // characters.
    if (folder.size() > directory_max)
        folder.resize(directory_max);
    while (!folder.empty() && folder.back() == ' ')
        folder.pop_back();
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
        folder += '\\';

    if (file == all_files) {
        for (int n = 1; n < db_file_slots; ++n)
            set_directory(n, flag, folder);
    } else if (file >= 0 && file < db_file_slots) {
        set_directory(file, flag, folder);
    }
    temp_pool.pool_index = saved_pool_index;
    return 1;
}

} // namespace wolm
