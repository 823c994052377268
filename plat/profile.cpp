/*
 * Reads and changes settings files made of sections and keys. A profile_file loads the whole file
 * into a profile_text, applies changes in memory and writes the result back on save, through a
 * temporary file that is renamed over the old one. The free functions each load the file afresh,
 * so nothing is cached between calls. Those that write stop at a load error, while those that read
 * carry on with an empty text.
 */
#include "plat/profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/path.h"
#include "plat/profile_places.h"

namespace plat {

namespace {

// True for "APP.INI", false for "C:APP.INI" or "DATA\APP.INI". An empty name counts as bare too.
bool is_bare(const std::string& file)
{
    if (file.find_first_of("\\/") != std::string::npos)
        return false;
    return !(file.size() >= 2 && file[1] == ':');
}

// Appends to out, which may hold part of the file when a read fails; load uses the content only on
// success.
int read_all(const std::string& native, std::string& out)
{
    int fd;
    do {
        fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -errno;
    char chunk[8192];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, since close may overwrite errno.
            int e = errno;
            ::close(fd);
            return -e;
        }
        if (n == 0)
            break;
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

// write may accept fewer bytes than offered, so the loop goes on from where the last call stopped.
int write_all(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Creates folder and its missing parents, owner-only. 0 or -errno.
int make_folders(const std::string& folder)
{
    // For "/a/b" this makes "/a" at index 2 and "/a/b" at the end. Starting at 1 skips the root
    // slash, which would give an empty name.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return -errno;
    }
    return 0;
}

// The file a write replaces: the target of a symbolic link, else the path.
std::string write_target(const std::string& native)
{
    struct stat st {};
    // rename would replace the link itself by a plain file; working on its target keeps the link
    // in place.
    if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(native.c_str(), resolved))
            return resolved;
    }
    return native;
}

// Replaces target by content through a synced temporary file and a rename.
int replace_file(const std::string& native, const std::string& content)
{
    static unsigned counter = 0;
    std::string target = write_target(native);
    struct stat old {};
    bool existed = ::stat(target.c_str(), &old) == 0;

    // The temporary file goes into the target's own folder, because rename cannot cross file
    // systems.
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(++counter) + ".tmp";
        // A new settings file is the owner's only: the program's settings
        // name the folders of personal data. An existing one keeps its
        // permissions (below).
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means the name is taken, and the next counter value is tried; any other error
        // would come back on each attempt.
        if (fd < 0 && errno != EEXIST)
            return -errno;
    }
    if (fd < 0)
        return -EEXIST;

    int rc = 0;
    // Done before the rename, so the new file already has its permissions when it appears under
    // the target's name.
    if (existed) {
        ::fchmod(fd, old.st_mode & 07777);
        // Keeps a file shared by a group with its group where we may; where
        // we may not, the file simply gets our group.
        int kept_group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        (void)kept_group;
    }
    rc = write_all(fd, content);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (rc == 0 && ::fsync(fd) != 0)
        rc = -errno;
    // close can report a late write error; the check on rc keeps an earlier error from being
    // replaced.
    if (::close(fd) != 0 && rc == 0)
        rc = -errno;
    if (rc == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        rc = -errno;
    // Up to here the target still holds its old content, so dropping the temporary file undoes the
    // attempt.
    if (rc != 0)
        ::unlink(temp.c_str());
    return rc;
}

} // namespace

std::string profile_native_path(const std::string& file)
{
    if (is_bare(file))
        return profile_bare_name_folder() + "/" + native_path(file);
    return native_path(file);
}

int profile_file::load(const std::string& file)
{
    native_ = profile_native_path(file);
    bare_ = is_bare(file);
    changed_ = false;
    text_ = profile_text();
    // Unlike a missing file, an empty name stays an error, which makes a later save fail as well.
    if (file.empty()) {
        load_error_ = -ENOENT;
        return load_error_;
    }
    std::string content;
    int rc = read_all(native_, content);
    // A missing file counts as an empty one, so the first write can create it. Other errors are
    // kept for save.
    load_error_ = rc == -ENOENT ? 0 : rc;
    if (rc == 0)
        text_ = profile_text(content);
    return load_error_;
}

int profile_file::set(const std::string& section, const std::string& key, const std::string& value)
{
    int rc = text_.set(section, key, value);
    if (rc == 0)
        changed_ = true;
    return rc;
}

void profile_file::remove_key(const std::string& section, const std::string& key)
{
    // Removing a key that is not there leaves changed_ alone, so save does not rewrite the file
    // for it.
    if (text_.remove_key(section, key))
        changed_ = true;
}

void profile_file::remove_section(const std::string& section)
{
    if (text_.remove_section(section))
        changed_ = true;
}

int profile_file::save()
{
    // After a failed read text_ is empty, and writing it would wipe out settings that could not be
    // read.
    if (load_error_ != 0)
        return load_error_;
    if (!changed_)
        return 0;
    // Folders are made for bare names only; with any other path a missing folder makes the save
    // fail.
    if (bare_) {
        int rc = make_folders(profile_bare_name_folder());
        if (rc != 0)
            return rc;
    }
    int rc = replace_file(native_, text_.content());
    // After a failure changed_ stays set, so another save tries again.
    if (rc == 0)
        changed_ = false;
    return rc;
}

// The load result is ignored, so an unreadable file gives the fallback. The value is cut to fit:
// "Arial" with size 4 stores "Ari" and returns 3. A size of 0 or less leaves the buffer untouched.
int profile_get_string(const std::string& file, const std::string& section,
                       const std::string& key, const std::string& fallback, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    profile_file f;
    f.load(file);
    std::string value = f.text().value(section, key).value_or(fallback);
    std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

namespace {

// Each name ends with a NUL and one more NUL ends the list; the result does not count that last
// one. "ab" and "c" need 6 bytes and return 5; with size 4 the buffer gets "ab" and two NULs, and
// the result is 2.
int put_list(const std::vector<std::string>& names, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    // Without this case, size - 2 below would wrap around to a huge length.
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    std::string list;
    for (const std::string& n : names) {
        list += n;
        list += '\0';
    }
    if (list.size() + 1 <= static_cast<std::size_t>(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = 0;
        return static_cast<int>(list.size());
    }
    // Too long: the first size - 2 bytes, the last name cut, then two NULs.
    std::size_t room = static_cast<std::size_t>(size) - 2;
    std::memcpy(buffer, list.data(), room);
    buffer[room] = 0;
    buffer[room + 1] = 0;
    return size - 2;
}

} // namespace

// A result of 0 can mean a missing section, one without keys or a file that could not be read.
int profile_get_keys(const std::string& file, const std::string& section, char* buffer, int size)
{
    profile_file f;
    f.load(file);
    return put_list(f.text().keys(section), buffer, size);
}

int profile_get_sections(const std::string& file, char* buffer, int size)
{
    profile_file f;
    f.load(file);
    return put_list(f.text().sections(), buffer, size);
}

int profile_write_string(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value)
{
    profile_file f;
    // Stopping here keeps the load error as the result and leaves the file as it is.
    if (int rc = f.load(file); rc != 0)
        return rc;
    if (int rc = f.set(section, key, value); rc != 0)
        return rc;
    return f.save();
}

int profile_delete_key(const std::string& file, const std::string& section, const std::string& key)
{
    profile_file f;
    if (int rc = f.load(file); rc != 0)
        return rc;
    f.remove_key(section, key);
    return f.save();
}

int profile_delete_section(const std::string& file, const std::string& section)
{
    profile_file f;
    if (int rc = f.load(file); rc != 0)
        return rc;
    f.remove_section(section);
    return f.save();
}

} // namespace plat
