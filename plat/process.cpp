/*
 * Starts child programs from an argument vector and polls for their end without blocking. The pid
 * that start_process stores is what the caller hands to poll_process, again and again while the
 * answer is 1. Errors come back as negative errno values. The opener and terminal names are plain
 * process-wide strings that the code here stores and hands out but does not start itself.
 */
#include "plat/process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

// The getters return references to these two strings, so a reference obtained earlier shows the
// new name after a set call.
std::string opener_program = "xdg-open";
std::string terminal = "x-terminal-emulator";

// The file actions of every start: nothing but standard input, output and
// error is passed on.
class spawn_actions {
public:
    spawn_actions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~spawn_actions()
    {
        if (ok_)
            ::posix_spawn_file_actions_destroy(&actions_);
    }
    spawn_actions(const spawn_actions&) = delete;
    spawn_actions& operator=(const spawn_actions&) = delete;

    // Descriptor 3 is the first above standard error. Like the other posix_spawn calls, this
    // returns the error number itself, which is why start_process negates rc and does not look at
    // errno.
    int close_above_stderr() { return ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3); }
    bool ok() const { return ok_; }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
    bool ok_ = false;
};

} // namespace

int start_process(const std::vector<std::string>& argv, int& pid)
{
    if (argv.empty() || argv[0].empty())
        return -EINVAL;
    // The pointers borrow from argv, which outlives the spawn call; posix_spawnp wants them
    // non-const and ended by a null pointer.
    std::vector<char*> words;
    words.reserve(argv.size() + 1);
    for (const std::string& word : argv) {
        // A C string ends at its first NUL, so the child would see such a word cut short.
        if (word.find('\0') != std::string::npos)
            return -EINVAL;
        words.push_back(const_cast<char*>(word.c_str()));
    }
    words.push_back(nullptr);

    spawn_actions actions;
    if (!actions.ok())
        return -ENOMEM;
    int rc = actions.close_above_stderr();
    if (rc != 0)
        return -rc;
    pid_t child = 0;
    rc = ::posix_spawnp(&child, words[0], actions.get(), nullptr, words.data(), environ);
    if (rc != 0)
        return -rc;
    pid = static_cast<int>(child);
    return 0;
}

int poll_process(int pid, int& exit_code)
{
    // waitpid takes 0 and negative ids as "any child of a group": never ask
    // for those, so no other part's child is reaped here.
    if (pid <= 0)
        return -ECHILD;
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done < 0)
        return -errno;
    if (done == 0)
        return 1;
    // An exit with 3 gives 3; a child ended by SIGKILL (9) gives 137.
    if (WIFEXITED(status))
        exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exit_code = 128 + WTERMSIG(status);
    else
        exit_code = 0;
    return 0;
}

const std::string& document_opener()
{
    return opener_program;
}

void set_document_opener(const std::string& program)
{
    opener_program = program;
}

const std::string& terminal_program()
{
    return terminal;
}

void set_terminal_program(const std::string& program)
{
    terminal = program;
}

bool is_runnable_file(const std::string& path)
{
    struct stat st {};
    // Directories carry execute bits too, so access alone would accept them. stat follows symbolic
    // links, so a link to a program counts.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::access(path.c_str(), X_OK) == 0;
}

} // namespace plat
