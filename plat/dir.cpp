/*
 * Lists one directory into a sorted vector of entries. dir_read turns the program path into a
 * native one, walks the directory and asks the file system about each name by its native path,
 * while the name handed back is converted to code page 850. A name with substituted characters
 * therefore cannot be relied on to reopen the file. Sorting comes last, through name_before.
 */
#include "plat/dir.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

#include "plat/codepage.h"
#include "plat/path.h"

namespace plat {

namespace {

struct dir_closer {
    void operator()(DIR* d) const { closedir(d); }
};

int fold(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Letters compare as capitals, so "_" (0x5F) sorts after "z", which counts as 0x5A. A name that is
// the start of another comes first. "ABC" and "abc" tie until the final bytewise test, which puts
// "ABC" first and keeps the order definite.
bool name_before(const dir_entry& a, const dir_entry& b)
{
    auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name))
        return rank(a.name) < rank(b.name);
    const std::string& x = a.name;
    const std::string& y = b.name;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        int cx = fold(static_cast<unsigned char>(x[i]));
        int cy = fold(static_cast<unsigned char>(y[i]));
        if (cx != cy)
            return cx < cy;
    }
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

} // namespace

int dir_read(const std::string& program_path, std::vector<dir_entry>& entries)
{
    entries.clear();
    // An empty path is the current directory; names are then relative.
    std::string prefix = native_path(program_path);
    std::unique_ptr<DIR, dir_closer> dir(opendir(prefix.empty() ? "." : prefix.c_str()));
    if (!dir)
        return -errno;
    if (!prefix.empty() && prefix.back() != '/')
        prefix.push_back('/');
    for (;;) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* found = readdir(dir.get());
        if (!found) {
            if (errno != 0) {
                int err = errno;
                entries.clear();
                return -err;
            }
            break;
        }
        std::string full = prefix + found->d_name;
        struct stat st {};
        dir_entry entry;
        entry.name = utf8_to_cp850(found->d_name);
        entry.is_link = lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        // stat follows links, so size and kind are the target's. If it fails, the second lstat
        // fills st afresh with the link's own data.
        if (stat(full.c_str(), &st) == 0) {
            entry.is_dir = S_ISDIR(st.st_mode);
            entry.size = entry.is_dir ? 0 : static_cast<int64_t>(st.st_size);
            entry.modified = static_cast<int64_t>(st.st_mtime);
        } else if (lstat(full.c_str(), &st) == 0) {
            entry.modified = static_cast<int64_t>(st.st_mtime);
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), name_before);
    return 0;
}

} // namespace plat
