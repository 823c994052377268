/*
 * Writes a file under a temporary name and moves it into place: opening fills in the fresh_file,
 * the caller writes through its handle, and commit or discard ends it. Both clear the handle and
 * the temporary name, so a discard after a commit does nothing.
 */
#include "plat/fresh_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "plat/file.h"
#include "plat/path.h"

namespace plat {

namespace {

void close_handle(fresh_file& file)
{
    if (file.handle >= 0)
        file_close(file.handle);
    file.handle = -1;
}

} // namespace

int fresh_file_open(const std::string& path, fresh_file& file)
{
    file = fresh_file{};
    const std::string native = native_path(path);
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? native : native.substr(slash + 1);
    if (base.empty())
        return -EISDIR;
    // mkstemp creates the name exclusively with the rights 0600; an
    // existing name, a link included, is never opened.
    std::string pattern = folder + "." + base + ".XXXXXX";
    // mkostemp writes the chosen name into pattern: "out/a.txt" gives "out/.a.txt." and six
    // characters, in the same folder so that the later rename stays within one file system.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return -errno;
    file.handle = fd;
    file.temp = pattern;
    file.target = native;
    return 0;
}

int fresh_file_commit(fresh_file& file)
{
    int rc = 0;
    if (file.handle >= 0) {
        // A write error may show only at the close, so a failed close prevents the rename and the
        // old file stays.
        rc = file_close(file.handle);
        file.handle = -1;
    }
    if (rc == 0 && std::rename(file.temp.c_str(), file.target.c_str()) != 0)
        rc = -errno;
    if (rc != 0)
        ::unlink(file.temp.c_str());
    file.temp.clear();
    return rc;
}

void fresh_file_discard(fresh_file& file)
{
    close_handle(file);
    if (!file.temp.empty())
        ::unlink(file.temp.c_str());
    file.temp.clear();
}

} // namespace plat
