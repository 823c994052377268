#pragma once
// One folder mounted twice through FUSE by bindfs (locks forwarded to the
// folder, each mount with its own page cache), as two workstations see one
// share. A missing bindfs or FUSE fails the test that asks, naming what to
// install; the mounts go when the object ends, and also when the test's
// process crashes or is killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"

namespace test_support {

inline constexpr unsigned long fuse_type = 0x65735546;

inline unsigned long file_system_type(const std::string& path)
{
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 ? static_cast<unsigned long>(fs.f_type) : 0;
}

// One mount of folder on point by bindfs, run in the foreground as a child
// of this process that gets SIGTERM when this process ends (FUSE then
// unmounts): a test that crashes or is killed leaves no mount behind.
// pid -1 when it could not mount (the test was failed).
inline pid_t mount_bindfs(const std::string& folder, const std::string& point)
{
    // The kernel's mount table, whose poll wakes at every mount and unmount.
    const int table = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    const std::string bindfs = tool_path("bindfs");
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        ::execl(bindfs.c_str(), "bindfs", "-f", "--multithreaded", "--enable-lock-forwarding", folder.c_str(),
                point.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The child's end, seen by a descriptor of its own.
    const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    bool up = false;
    for (;;) {
        char buffer[4096];
        while (::read(table, buffer, sizeof buffer) > 0) {
        }
        up = file_system_type(point) == fuse_type;
        struct pollfd events[2] = {{table, POLLPRI, 0}, {child, POLLIN, 0}};
        if (up || ::poll(events, 2, -1) < 0 || (events[1].revents & POLLIN) != 0)
            break;
        ::lseek(table, 0, SEEK_SET);
    }
    ::close(child);
    if (!up) {
        ADD_FAILURE() << "bindfs could not mount " << folder << " on " << point;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        ::close(table);
        return -1;
    }
    ::close(table);
    return pid;
}

// The folder "daten" mounted twice by bindfs; unmounted again when the
// object ends, whatever the test did.
class two_mounts {
public:
    explicit two_mounts(const TempDir& dir)
        : folder(dir.file("daten")), mounts{dir.file("platz1"), dir.file("platz2")}
    {
        ::mkdir(folder.c_str(), 0700);
        for (const std::string& m : mounts)
            ::mkdir(m.c_str(), 0700);
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            ADD_FAILURE() << "/dev/fuse is missing: the kernel's FUSE module (fuse) must be loaded";
            return;
        }
        if (!tool_installed("bindfs") || !tool_installed("fusermount"))
            return;
        for (const std::string& m : mounts) {
            const pid_t pid = mount_bindfs(folder, m);
            if (pid > 0)
                mounted.push_back({m, pid});
        }
    }
    ~two_mounts()
    {
        for (const auto& [point, pid] : mounted) {
            int rc = -1;
            run_tool({"fusermount", "-u", point}, &rc);
            if (rc != 0) {  // busy: let go as soon as nothing uses it
                ::kill(pid, SIGTERM);
                run_tool({"fusermount", "-u", "-z", point}, &rc);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_NE(file_system_type(point), fuse_type) << point << " is still mounted";
        }
    }
    two_mounts(const two_mounts&) = delete;
    two_mounts& operator=(const two_mounts&) = delete;

    bool ready() const { return mounted.size() == mounts.size(); }

    const std::string folder;
    const std::vector<std::string> mounts;

private:
    std::vector<std::pair<std::string, pid_t>> mounted;
};

} // namespace test_support
