#pragma once
// The RUN and SHELL statements: starting other programs and waiting for
// them to end.
//
// A command line is read into an argument vector (runtime/run_command_line.h)
// and started without any command interpreter (plat/process.h). Programs are
// named as on the command line: a name with "\" or "/" is a path (turned
// into a path of this system); a plain name is a program in the current
// directory when there is one there, else one found through PATH. Documents
// are opened by plat::document_opener() with the document's path as its one
// argument; the interactive command prompt is plat::terminal_program().
//
// After a successful start the statement waits until the child has ended.
// The waiting goes through sys_wait_ms (runtime/wait_hook.h), which the
// window layer makes pump messages, so the program's windows stay painted
// while the child runs. Only one child is waited for at a time.
#include <string>
#include <vector>

#include "runtime/run_command_line.h"

namespace wolm {

// Services of the window layer around a start; a null member is skipped.
struct run_hooks_t {
    // RUN puts the screen cursor at row 1, column 1 before it starts.
    void (*cursor_home)() = nullptr;
    // 1 when the wait for a started program begins, 0 when it has ended
    // (the window layer marks its procedures and keeps its wake-up timer
    // running meanwhile).
    void (*waiting)(int on) = nullptr;
};

extern run_hooks_t run_hooks;

// Set while a program of this runtime is being started (RUN).
extern int child_start_flag;

// How often the wait looks whether the child has ended, in milliseconds.
constexpr int run_poll_ms = 100;

// RUN: the cursor goes home (run_hooks.cursor_home), the command line
// without its trailing blanks is started with __sys_exec(…, 0), and the
// status pair's code becomes its result (sub-code 0); temp_pool's index is
// set to saved_index. Result 1 when the code is above 0, else 0.
int __sys_run(const char* command_line, int saved_index);

// SHELL: the same with __sys_exec(…, 1), without the cursor move; the pool
// index is restored unless saved_index is -1. Result the code when it is
// above 0, else 0.
int __sys_shell(const char* command_line, int saved_index);

// Starts what the command line says (flag 1 SHELL's reading, 0 RUN's) and
// waits for its end. Result 0 when started (or when there was nothing to
// start), else the system error number of the failed start (2 for a
// program not found). The child's own exit code is not looked at.
int __sys_exec(const char* command_line, int flag);

// Starts the program words[0] with the arguments words[1..] (program text);
// the process is kept for the wait. 0 or the system error number.
int __sys_create_process(const std::vector<std::string>& words);

// Starts a program of this runtime: the environment file is written
// (runtime/env_handoff.h) and its option "-wolmenv=…" added as the last
// argument; child_start_flag is set during the start. A failed start
// deletes the environment file again, and so does the end of the wait when
// the child has left it (clear text must not outlive the child). 0 or the system error number (that of
// the environment file when it could not be written; nothing is started).
int __sys_exec_runtime_program(const std::vector<std::string>& words);

// 1 while the process pid (kept by the last start) runs, else 0.
int __sys_process_running(int pid);

// The process id kept by the last successful start, or -1.
int sys_started_process();

} // namespace wolm
