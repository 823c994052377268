/*
 * Passes environment strings through a short-lived file in a folder private to the user.
 * write_env_file creates the file with one string per line, and load_env_file reads such a file
 * back and deletes it; discard_env_file removes one that will not be loaded. Both sides find the
 * folder through env_private_dir, so writer and reader must run under the same effective user and
 * see the same XDG_RUNTIME_DIR and TMPDIR. Loaded lines are only returned: applying them is up to
 * the caller, for example with put_env_string.
 */
#include "plat/env_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

// Closes a descriptor when the scope ends.
class fd_guard {
public:
    explicit fd_guard(int fd) : fd_(fd) {}
    ~fd_guard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    fd_guard(const fd_guard&) = delete;
    fd_guard& operator=(const fd_guard&) = delete;
    int get() const { return fd_; }
    // Closes now; 0 or -errno.
    int close_now()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : -errno;
    }

private:
    int fd_;
};

// Never returns an empty string, which env_private_dir relies on when it looks at the last
// character. A relative XDG_RUNTIME_DIR is passed over.
std::string base_folder()
{
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    if (runtime_dir != nullptr && runtime_dir[0] == '/')
        return runtime_dir;
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && tmp[0] != 0)
        return tmp;
    return "/tmp";
}

std::string real_path(const std::string& path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr)
        return std::string();
    return buffer;
}

// write may take only part of the bytes, so the loop goes on from what is done; a call interrupted
// by a signal is repeated.
int write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int read_all(int fd, std::string& bytes)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        if (n == 0)
            return 0;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Accepts both line endings: "A=1\r\nB=2\n" gives "A=1" and "B=2", with no empty line after the
// last break. Empty lines in between are kept. The lines are appended to what the vector already
// holds.
void split_lines(const std::string& bytes, std::vector<std::string>& lines)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back(bytes.substr(start, end - start));
        start = next;
    }
}

} // namespace

// An existing folder is accepted, but only after the checks below. dir is set on success only.
int env_private_dir(std::string& dir)
{
    std::string path = base_folder();
    if (path.back() != '/')
        path += '/';
    path += "vestrana-env-" + std::to_string(::geteuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return -errno;
    struct stat st {};
    // lstat does not follow links, so a link under this name is not taken for a directory and ends
    // in -EPERM.
    if (::lstat(path.c_str(), &st) != 0)
        return -errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return -EPERM;
    // Any right for group or others is removed: 0755 & 077 leaves 055, so the mode is set to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return -errno;
    dir = path;
    return 0;
}

std::vector<std::string> env_strings()
{
    std::vector<std::string> strings;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        strings.emplace_back(*entry);
    return strings;
}

env_write_outcome write_env_file(const std::vector<std::string>& strings)
{
    env_write_outcome outcome;
    std::string dir;
    int rc = env_private_dir(dir);
    if (rc < 0) {
        outcome.stage = env_write_outcome::no_folder;
        outcome.error = -rc;
        return outcome;
    }
    // mkstemps replaces the six X in place, so name then holds the real path. The 4 is the length
    // of ".tmp".
    std::string name = dir + "/TMPXXXXXX.tmp";
    // mkstemps creates the file exclusively with the rights 0600.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        outcome.stage = env_write_outcome::not_created;
        outcome.error = errno;
        outcome.path = name;
        return outcome;
    }
    fd_guard file(fd);
    outcome.path = name;
    std::string text;
    for (const std::string& entry : strings) {
        // Entries containing a line break are left out, because the reader would split them:
        // "A=1\nB=2" would come back as two variables.
        if (entry.find_first_of("\r\n") != std::string::npos)
            continue;
        text += entry;
        text += '\n';
    }
    rc = write_all(file.get(), text);
    // Closed explicitly because close can still report a write error, which the destructor would
    // drop. close_now also clears the descriptor so it is not closed twice.
    if (rc == 0)
        rc = file.close_now();
    if (rc < 0) {
        ::unlink(name.c_str());
        outcome.stage = env_write_outcome::not_written;
        outcome.error = -rc;
    }
    return outcome;
}

env_load_outcome load_env_file(const std::string& path, std::vector<std::string>& lines)
{
    // One answer for every path that fails a check, so the caller cannot tell which one it was.
    // Other failures to open keep their own error, such as ENOENT.
    env_load_outcome refused;
    refused.stage = env_load_outcome::not_opened;
    refused.error = EACCES;
    std::string dir;
    if (env_private_dir(dir) < 0)
        return refused;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return refused;
    const std::string name = path.substr(slash + 1);
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    const std::string private_dir = real_path(dir);
    // The file must lie directly in the private folder. Both sides are resolved first, so
    // different spellings of the folder match. The test for an empty private_dir matters: two
    // failed resolutions would otherwise compare equal.
    if (name.empty() || name == "." || name == ".." || private_dir.empty() ||
        real_path(parent) != private_dir)
        return refused;

    fd_guard folder(::open(private_dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        return refused;
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a planted pipe from
    // blocking the open.
    fd_guard file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    env_load_outcome outcome;
    if (file.get() < 0) {
        if (errno == ELOOP)
            return refused;
        outcome.stage = env_load_outcome::not_opened;
        outcome.error = errno;
        return outcome;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answer concerns the very file that is read. A file
    // refused here is not deleted.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return refused;

    std::string bytes;
    const int rc = read_all(file.get(), bytes);
    // The file is removed whether or not reading succeeded, so it can be loaded only once.
    file.close_now();
    ::unlinkat(folder.get(), name.c_str(), 0);
    if (rc < 0) {
        outcome.stage = env_load_outcome::not_read;
        outcome.error = -rc;
        return outcome;
    }
    split_lines(bytes, lines);
    return outcome;
}

int discard_env_file(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : -errno;
}

int put_env_string(const std::string& name_value)
{
    const std::size_t eq = name_value.find('=');
    // A name is required, so "=x" is refused, while "X=" sets an empty value. Only the first "="
    // separates: "X=a=b" gives X the value "a=b".
    if (eq == std::string::npos || eq == 0)
        return -EINVAL;
    const std::string name = name_value.substr(0, eq);
    if (::setenv(name.c_str(), name_value.c_str() + eq + 1, 1) != 0)
        return -errno;
    return 0;
}

} // namespace plat
