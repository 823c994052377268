#pragma once
// A child process for tests of two programs on one data folder: this test
// program started again, filtered to the child's test, with what it is to
// do in its environment; and two named pipes between it and this process:
// the child reports a byte at each step and waits there until this
// process lets it go on, so the test decides where the child stands
// without waiting on time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "plat/process.h"

namespace app_test {

// Two named pipes between this process and a child.
class step_channel {
public:
    void make(const std::string& folder)
    {
        folder_ = folder;
        std::filesystem::create_directories(folder);
        ::mkfifo(steps_path().c_str(), 0600);
        ::mkfifo(go_path().c_str(), 0600);
    }
    // This process: reads the child's steps, lets it go on. Both opens wait
    // for the child to open its ends.
    void open_as_parent()
    {
        steps_ = ::open(steps_path().c_str(), O_RDONLY);
        go_ = ::open(go_path().c_str(), O_WRONLY);
    }
    void open_as_child(const std::string& folder)
    {
        folder_ = folder;
        steps_ = ::open(steps_path().c_str(), O_WRONLY);
        go_ = ::open(go_path().c_str(), O_RDONLY);
    }
    // The child's next report; 0 once it has ended.
    char next()
    {
        char c = 0;
        return ::read(steps_, &c, 1) == 1 ? c : 0;
    }
    void proceed()
    {
        const char c = 'g';
        (void)!::write(go_, &c, 1);
    }
    // The child: says so, and waits until it may go on.
    void report_and_wait(char c)
    {
        report(c);
        char g = 0;
        (void)!::read(go_, &g, 1);
    }
    void report(char c) { (void)!::write(steps_, &c, 1); }
    void close()
    {
        for (int* fd : {&steps_, &go_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

private:
    std::string steps_path() const { return folder_ + "/steps"; }
    std::string go_path() const { return folder_ + "/go"; }
    std::string folder_;
    int steps_ = -1, go_ = -1;
};

// This test program started again running the tests of `filter`, with the
// variables set for it; its process id.
inline int start_this_program(const std::string& filter,
                              const std::vector<std::pair<std::string, std::string>>& variables)
{
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    int pid = 0;
    const int rc = plat::start_process({"/proc/self/exe", "--gtest_filter=" + filter, "--gtest_brief=1"}, pid);
    for (const auto& v : variables)
        unsetenv(v.first.c_str());
    EXPECT_EQ(rc, 0);
    return pid;
}

// Waits for the child's end; its wait status.
inline int end_of_child(int pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The data folder's files copied to `kept` for the rounds of a test, and
// put back: files made since removed, the journals of saves too.
inline void keep_data_folder(const std::string& data, const std::string& kept)
{
    std::filesystem::create_directories(kept);
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.is_regular_file())
            std::filesystem::copy_file(e.path(), kept + "/" + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}
inline void restore_data_folder(const std::string& data, const std::string& kept)
{
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.is_regular_file())
            std::filesystem::remove(e.path());
    std::filesystem::remove_all(data + "/Journal");
    for (const auto& e : std::filesystem::directory_iterator(kept))
        std::filesystem::copy_file(e.path(), data + "/" + e.path().filename().string());
}

} // namespace app_test
