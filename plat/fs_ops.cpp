/*
 * Carries out operations on files and folders by name: paths are turned into native ones, a system
 * call does the work, and a failure comes back as -errno. Removing, renaming, linking and making a
 * folder also report the native paths to power_notes while it records, and only after the call
 * succeeded. copy_file relies on same_file for its first check and on fresh_file for replacing a
 * target.
 */
#include "plat/fs_ops.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "plat/codepage.h"
#include "plat/file.h"
#include "plat/fresh_file.h"
#include "plat/path.h"
#include "plat/power_notes.h"

namespace plat {

int remove_file(const std::string& path)
{
    const std::string native = native_path(path);
    if (::unlink(native.c_str()) != 0)
        return -errno;
    if (power_notes::recording)
        power_notes::removed(native);
    return 0;
}

int rename_file(const std::string& from, const std::string& to)
{
    const std::string a = native_path(from), b = native_path(to);
    if (std::rename(a.c_str(), b.c_str()) != 0)
        return -errno;
    if (power_notes::recording)
        power_notes::renamed(a, b);
    return 0;
}

int remove_dir(const std::string& path)
{
    const std::string native = native_path(path);
    if (::rmdir(native.c_str()) != 0)
        return -errno;
    if (power_notes::recording)
        power_notes::folder_removed(native);
    return 0;
}

int sync_dir(const std::string& path)
{
    // While syncs are skipped, a folder that power_notes accepts counts as synced and is not
    // opened; otherwise the folder itself is opened and synced.
    if (power_notes::syncs_skipped && power_notes::folder_synced(native_path(path)))
        return 0;
    const int h = file_open(path, open_read);
    if (h < 0)
        return h;
    const int rc = file_sync(h);
    file_close(h);
    return rc;
}

int link_file(const std::string& from, const std::string& to)
{
    const std::string a = native_path(from), b = native_path(to);
    if (::link(a.c_str(), b.c_str()) != 0)
        return -errno;
    if (power_notes::recording)
        power_notes::linked(a, b);
    return 0;
}

bool same_file(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    // Inode numbers repeat between file systems, so the device must match too. A path that cannot
    // be reached gives false, which lets copy_file go on to a target that does not exist yet.
    return ::stat(native_path(a).c_str(), &first) == 0 && ::stat(native_path(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int copy_file(const std::string& from, const std::string& to, bool overwrite)
{
    // A file copied onto itself would be emptied by opening the target.
    if (same_file(from, to))
        return -EINVAL;
    // The source is opened first, so a missing source never creates or touches the target.
    int in = file_open(from, open_read);
    if (in < 0)
        return in;
    // A copy that replaces goes through a fresh file (never written through
    // a link at the name); one that must not replace is created exclusively,
    // which never follows a link either.
    fresh_file fresh;
    int out = overwrite ? fresh_file_open(to, fresh) : file_open(to, open_write | open_exclusive | open_private);
    // fresh_file_open gives 0 on success, not a handle, so the handle is fetched here.
    if (overwrite && out == 0)
        out = fresh.handle;
    if (out < 0) {
        file_close(in);
        return out;
    }
    std::vector<char> block(64 * 1024);
    int result = 0;
    for (;;) {
        int64_t got = file_read(in, block.data(), block.size());
        if (got <= 0) {
            // A count of 0 is the end of the file and leaves result at 0; a negative count is the
            // error.
            result = static_cast<int>(got);
            break;
        }
        int64_t put = file_write(out, block.data(), static_cast<std::size_t>(got));
        if (put < got) {
            // A write that took fewer bytes than were read, without an error of its own, counts as
            // a full disk.
            result = put < 0 ? static_cast<int>(put) : -ENOSPC;
            break;
        }
    }
    file_close(in);
    if (overwrite) {
        if (result != 0) {
            fresh_file_discard(fresh);
            return result;
        }
        return fresh_file_commit(fresh);
    }
    int closed = file_close(out);
    if (result == 0)
        result = closed;
    // Reached only when this call created the target exclusively, so the unlink does not remove a
    // file that was there before the copy.
    if (result != 0)
        ::unlink(native_path(to).c_str());
    return result;
}

int make_dir(const std::string& path, bool owner_only)
{
    const std::string native = native_path(path);
    if (::mkdir(native.c_str(), owner_only ? 0700 : 0777) != 0)
        return -errno;
    if (power_notes::recording)
        power_notes::folder_made(native);
    return 0;
}

int stat_path(const std::string& path, path_status& status)
{
    struct stat st {};
    if (::stat(native_path(path).c_str(), &st) != 0)
        return -errno;
    status.is_dir = S_ISDIR(st.st_mode);
    status.is_device = S_ISCHR(st.st_mode);
    status.size = status.is_dir ? 0 : static_cast<int64_t>(st.st_size);
    status.modified = static_cast<int64_t>(st.st_mtime);
    return 0;
}

int link_leads_out(const std::string& path, std::string& target)
{
    const std::string native = native_path(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0)
        return -errno;
    if (!S_ISLNK(st.st_mode))
        return 0;
    const std::size_t slash = native.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
    // Both sides are resolved, so a link further up the folder's own path does not count as
    // leading out.
    char* resolved = ::realpath(native.c_str(), nullptr);
    char* resolved_folder = ::realpath(folder.c_str(), nullptr);
    int result = 0;
    if (resolved == nullptr || resolved_folder == nullptr) {
        // A link that leads nowhere: named by what it says.
        std::vector<char> buffer(4096);
        const ssize_t n = ::readlink(native.c_str(), buffer.data(), buffer.size() - 1);
        // readlink adds no closing zero, so the length comes from n.
        target = n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
        result = 1;
    } else {
        target = resolved;
        const std::string inside = std::string(resolved_folder) + "/";
        // With the folder at /a/b, a target /a/b/x gives 0, while /a/b/sub/x and /a/c give 1: the
        // target must begin with the folder and have no further slash.
        result = target.rfind(inside, 0) == 0 && target.find('/', inside.size()) == std::string::npos ? 0 : 1;
    }
    std::free(resolved);
    std::free(resolved_folder);
    return result;
}

std::string current_dir()
{
    std::vector<char> buffer(4096);
    // A path too long for the buffer makes getcwd fail and gives the empty text.
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return std::string();
    return utf8_to_cp850(buffer.data());
}

int folder_writable(const std::string& path)
{
    const std::string native = native_path(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return -errno;
    if (!S_ISDIR(st.st_mode))
        return -ENOTDIR;
    // Making or replacing names in a folder takes both the write and the search right.
    return ::access(native.c_str(), W_OK | X_OK) == 0 ? 0 : -errno;
}

} // namespace plat
