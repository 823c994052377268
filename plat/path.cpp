#include "plat/path.h"

#include <array>
#include <cctype>

#include "plat/codepage.h"

namespace plat {

namespace {
std::array<std::string, 26> drive_folders;

int drive_index(char c)
{
    int up = std::toupper(static_cast<unsigned char>(c));
    return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}
} // namespace

void set_drive_folder(char drive, const std::string& folder)
{
    int i = drive_index(drive);
    if (i >= 0)
        drive_folders[static_cast<std::size_t>(i)] = folder;
}

std::string native_path(const std::string& program_path)
{
    std::string path = program_path;
    std::string prefix;
    if (path.size() >= 2 && path[1] == ':' && drive_index(path[0]) >= 0) {
        prefix = drive_folders[static_cast<std::size_t>(drive_index(path[0]))];
        path.erase(0, 2);
        if (!prefix.empty() && !path.empty() && path[0] != '\\' && path[0] != '/')
            prefix += '/';
    }
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return prefix + cp850_to_utf8(path);
}

} // namespace plat
