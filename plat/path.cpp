/*
 * Rewrites paths as text through native_path, on which the other path functions build. The drive
 * table is state of the whole process, so a drive has to be mapped before paths that use it are
 * turned. match_file_case is the one that looks at the disk, and it hands back a program path, not
 * a native one.
 */
#include "plat/path.h"

#include <array>
#include <cctype>

#include <dirent.h>
#include <sys/stat.h>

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
        // "C:list.txt" needs a slash put in after the mapped folder; "C:\list.txt" brings its own.
        if (!prefix.empty() && !path.empty() && path[0] != '\\' && path[0] != '/')
            prefix += '/';
    }
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // The mapped folder is native already, so the conversion covers just the rest.
    return prefix + cp850_to_utf8(path);
}

namespace {

unsigned char fold(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    default: return c;
    }
}

bool same_folded(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string match_file_case(const std::string& program_path)
{
    struct stat st {};
    if (program_path.empty() || ::stat(native_path(program_path).c_str(), &st) == 0)
        return program_path;
    // The colon separates too: "C:LIST.TXT" splits into "C:" and "LIST.TXT". The separator stays
    // with the folder, so folder + entry is a whole path again.
    const size_t cut = program_path.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? std::string() : program_path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? program_path : program_path.substr(cut + 1);
    const std::string native_folder = folder.empty() ? std::string(".") : native_path(folder);
    DIR* d = ::opendir(native_folder.c_str());
    if (!d)
        return program_path;
    std::string found;
    while (const dirent* e = ::readdir(d)) {
        // Converted before comparing: an umlaut is two bytes in UTF-8 but one in code page 850,
        // and both the length test and fold() work on the latter.
        const std::string entry = utf8_to_cp850(e->d_name);
        if (same_folded(entry, name)) {
            found = folder + entry;
            break;
        }
    }
    ::closedir(d);
    return found.empty() ? program_path : found;
}

std::string shown_path(const std::string& program_path) { return utf8_to_cp850(native_path(program_path)); }

} // namespace plat
