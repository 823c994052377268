/*
 * Builds the paths of the current file's set from the name in its slot, and holds small helpers
 * for names and handles. The two path functions keep their text in separate strings, so asking for
 * one path leaves the other's pointer valid.
 */
#include "db/isam_file_names.h"

#include <cstring>

#include "db/isam_search.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

std::string data_path_text;
std::string index_path_text;

} // namespace

const char* isam_data_path()
{
    const isam_file_t& f = isam_cur();
    data_path_text = std::string(f.name) + (f.program_file ? ".pgm" : f.dbase ? ".dbf" : "");
    return data_path_text.c_str();
}

const char* isam_index_path()
{
    const isam_file_t& f = isam_cur();
    index_path_text = std::string(f.name) + (f.program_file ? ".pgi" : ".i1");
    return index_path_text.c_str();
}

void isam_set_name(const char* full)
{
    isam_file_t& f = isam_cur();
    std::strncpy(f.name, full, sizeof f.name - 1);
    // strncpy adds no NUL when the text fills the buffer. For "Data/ORDERS" the slot's name
    // becomes "Data/orders", while base_name, copied from the argument, stays "ORDERS".
    f.name[sizeof f.name - 1] = '\0';
    const char* base = full;
    for (const char* c = full; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':')
            base = c + 1;
    // Only the file's own name is lower-cased: on this system the folders
    // above it are found by their exact names.
    __isam_lower_name(f.name + (base - full));
    std::strncpy(f.base_name, base, sizeof f.base_name - 1);
    f.base_name[sizeof f.base_name - 1] = '\0';
}

bool isam_file_exists(const std::string& path)
{
    // A file that exists but cannot be opened for reading counts as missing.
    int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return false;
    plat::file_close(h);
    return true;
}

void isam_close_handle(int* handle)
{
    if (*handle >= 0)
        plat::file_close(*handle);
    *handle = -1;
}

} // namespace wolm
