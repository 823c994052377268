// File-name and directory parts of paths.
#include "runtime/file_path_parts.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "plat/codepage.h"

namespace {

using namespace wolm;

// Copies by the stored length rather than up to a terminator, so the comparison covers exactly the
// characters the part claims to have.
std::string text(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

TEST(PathParts, FileAndDirectoryParts)
{
    // A backslash before the file name is dropped from the directory unless it belongs to a root:
    // "C:\d\a" gives "C:\d", but "C:\a" gives "C:\". A forward slash also splits and is kept, so
    // "d/a" gives "d/".
    struct Case {
        const char* path;
        const char* file;
        const char* dir;
    } cases[] = {
        {"C:\\a", "a", "C:\\"},
        {"C:\\d\\a", "a", "C:\\d"},
        {"\\a", "a", "\\"},
        {"C:a", "a", "C:"},
        {"d/a", "a", "d/"},
        {"file.txt", "file.txt", ""},
        {"C:\\file.txt", "file.txt", "C:\\"},
        {"C:\\d\\", "", "C:\\d"},
        {"Dateien\\Scans\\beleg 1.jpg", "beleg 1.jpg", "Dateien\\Scans"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        str_pool_init();
        str_obj* path = __str_temp(c.path);
        EXPECT_EQ(text(__sys_file_part(path)), c.file) << c.path;
        EXPECT_EQ(text(__sys_dir_part(path)), c.dir) << c.path;
    }
    str_pool_init();
    // Compares addresses: a path without a directory must give the shared empty_str object itself,
    // not just some string of length 0.
    EXPECT_EQ(__sys_dir_part(__str_temp("file.txt")), &empty_str);
}

TEST(PathParts, PartsAreCutTo255Characters)
{
    str_pool_init();
    std::string name(300, 'n');
    std::string dir(300, 'd');
    // The path has 601 characters, and each part is cut on its own. One repeated letter per part
    // proves the length, not which end is lost.
    str_obj* path = __str_temp((dir + "\\" + name).c_str());
    EXPECT_EQ(text(__sys_file_part(path)), std::string(255, 'n'));
    EXPECT_EQ(text(__sys_dir_part(path)), std::string(255, 'd'));
}

TEST(PathParts, CurrentDirectory)
{
    str_pool_init();
    EXPECT_EQ(text(__sys_curdir()), plat::utf8_to_cp850(std::filesystem::current_path().string()));
}

} // namespace
