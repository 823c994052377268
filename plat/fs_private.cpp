/*
 * Removes the rights of group and others, on one path or down a whole tree. Both entry points use
 * lstat, so a link is seen as a link and left alone; restrict_tree calls itself for the entries of
 * each folder and keeps the first error.
 */
#include "plat/fs_private.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include "plat/path.h"

namespace plat {

namespace {

int restrict_native(const std::string& native, const struct stat& st, int* changed)
{
    if (S_ISLNK(st.st_mode) || (st.st_mode & 077) == 0)
        return 0;
    // The mask keeps the owner's rights and the special bits: 0755 becomes 0700 and 0644 becomes
    // 0600.
    if (::chmod(native.c_str(), st.st_mode & 07700) != 0)
        return -errno;
    if (changed != nullptr)
        ++*changed;
    return 0;
}

int restrict_tree(const std::string& native, int* changed)
{
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0)
        return -errno;
    int first = restrict_native(native, st, changed);
    if (!S_ISDIR(st.st_mode))
        return first;
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr)
        return first != 0 ? first : -errno;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const int rc = restrict_tree(native + "/" + name, changed);
        if (first == 0)
            first = rc;
    }
    ::closedir(dir);
    return first;
}

} // namespace

int restrict_to_owner(const std::string& path, int* changed)
{
    const std::string native = native_path(path);
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0)
        return -errno;
    return restrict_native(native, st, changed);
}

int restrict_tree_to_owner(const std::string& folder, int* changed)
{
    std::string native = native_path(folder);
    // With a closing slash lstat would follow a link to its folder; a lone "/" is kept.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return restrict_tree(native, changed);
}

} // namespace plat
