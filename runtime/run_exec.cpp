#include "runtime/run_exec.h"

#include "plat/codepage.h"
#include "plat/env_file.h"
#include "plat/path.h"
#include "plat/process.h"
#include "runtime/channel_handles.h"
#include "runtime/env_handoff.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "runtime/wait_hook.h"

namespace wolm {

run_hooks_t run_hooks;
int child_start_flag = 0;

namespace {

int started_pid = -1;
// The environment file of the running child; removed after its end when the
// child has not loaded it (a program that does not take the option).
std::string child_env_file;

std::string without_trailing_blanks(const char* text)
{
    std::string line = text != nullptr ? text : "";
    const std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

// The program word as this system names it: a path when it holds a folder
// separator, else the program of that name in the current directory when
// there is one, else the name for the PATH search.
std::string program_name(const std::string& word)
{
    if (word.find_first_of("\\/") != std::string::npos || (word.size() >= 2 && word[1] == ':'))
        return plat::native_path(word);
    const std::string name = plat::cp850_to_utf8(word);
    if (!name.empty() && plat::is_runnable_file("./" + name))
        return "./" + name;
    return name;
}

std::vector<std::string> native_argv(const std::vector<std::string>& words)
{
    std::vector<std::string> argv;
    argv.reserve(words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i)
        argv.push_back(i == 0 ? program_name(words[i]) : plat::cp850_to_utf8(words[i]));
    return argv;
}

int start_native(const std::vector<std::string>& argv)
{
    int pid = -1;
    ch_flush_all();
    const int rc = plat::start_process(argv, pid);
    if (rc < 0)
        return -rc;
    started_pid = pid;
    return 0;
}

// The opener takes the document as its one argument; a name that begins
// with "-" is given as "./-…" so it cannot be read as an option.
int open_document(const std::string& name)
{
    std::string path = plat::native_path(name);
    if (!path.empty() && path[0] == '-')
        path = "./" + path;
    return start_native({plat::document_opener(), path});
}

// The child and its environment file are taken over from the globals, so
// a statement started from a message delivered during this wait cannot
// make this wait lose its own child.
void wait_for_child()
{
    const int pid = started_pid;
    const std::string env_file = child_env_file;
    child_env_file.clear();
    if (run_hooks.waiting)
        run_hooks.waiting(1);
    while (__sys_process_running(pid))
        sys_wait_ms(run_poll_ms);
    if (run_hooks.waiting)
        run_hooks.waiting(0);
    started_pid = -1;
    if (!env_file.empty())
        plat::discard_env_file(env_file);
}

} // namespace

int __sys_create_process(const std::vector<std::string>& words)
{
    return start_native(native_argv(words));
}

int __sys_exec_runtime_program(const std::vector<std::string>& words)
{
    if (words.empty())
        return 2;  // no program named: ENOENT, as for a missing program
    std::string option;
    std::string env_path;
    const int written = __sys_write_env_file(option, env_path);
    if (written != 0)
        return written;
    std::vector<std::string> argv = native_argv(words);
    argv.push_back("-wolmenv=" + env_path);
    child_start_flag = 1;
    const int rc = start_native(argv);
    child_start_flag = 0;
    if (rc != 0)
        plat::discard_env_file(env_path);
    else
        child_env_file = env_path;
    return rc;
}

int __sys_process_running(int pid)
{
    if (pid < 0)
        return 0;
    int exit_code = 0;
    return plat::poll_process(pid, exit_code) == 1 ? 1 : 0;
}

int sys_started_process()
{
    return started_pid;
}

int __sys_exec(const char* command_line, int flag)
{
    const std::string line = without_trailing_blanks(command_line);
    const run_plan plan = flag == 1 ? run_shell_plan(line) : run_run_plan(line);
    int rc = 0;
    switch (plan.kind) {
    case run_nothing:
        return 0;
    case run_document:
        rc = open_document(plan.words[0]);
        break;
    case run_prompt:
        rc = start_native({plat::terminal_program()});
        break;
    case run_program:
        rc = __sys_create_process(plan.words);
        break;
    case run_runtime_program:
        rc = __sys_exec_runtime_program(plan.words);
        break;
    }
    if (rc != 0)
        return rc;
    wait_for_child();
    return 0;
}

int __sys_run(const char* command_line, int saved_index)
{
    if (run_hooks.cursor_home)
        run_hooks.cursor_home();
    const int rc = __sys_exec(without_trailing_blanks(command_line).c_str(), 0);
    status_set(rc, 0);
    temp_pool.pool_index = saved_index;
    return status_pair.code > 0 ? 1 : 0;
}

int __sys_shell(const char* command_line, int saved_index)
{
    const int rc = __sys_exec(without_trailing_blanks(command_line).c_str(), 1);
    status_set(rc, 0);
    if (saved_index != -1)
        temp_pool.pool_index = saved_index;
    return status_pair.code > 0 ? status_pair.code : 0;
}

} // namespace wolm
