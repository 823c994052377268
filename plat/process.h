#pragma once
// Starting other programs and watching them end.
//
// A program is always started from an argument vector: the words reach the
// program exactly as given, one argument each, and no command interpreter
// ever sees them, so blanks, quotes, "&", ";" or "|" inside a document name
// are plain characters of that one argument.
//
// The child keeps the standard input, output and error of this program and
// inherits no other open file: a data file's descriptor held open by a child
// would keep the program's byte-range locks alive after the program closed
// it. The child gets this program's environment and current directory.
//
// Texts here are native (UTF-8) strings; callers convert program text.
#include <string>
#include <vector>

namespace plat {

// Starts argv[0] with the arguments argv[1..]. A program name without "/"
// is looked up in the folders of PATH. On success the child's process id is
// stored in pid and the result is 0. On failure nothing runs and the result
// is a negative errno value: -ENOENT when the program is not found, -EACCES
// when it may not be run, -EINVAL for an empty vector or a word that holds a
// NUL byte, other -errno values from the system.
int start_process(const std::vector<std::string>& argv, int& pid);

// Whether the child pid (started by start_process) has ended: 1 while it
// runs; 0 once it has ended, with its exit code in exit_code (128 + the
// signal number when a signal ended it). The first 0 releases the child's
// process entry; asking again afterwards gives -ECHILD, as does a pid <= 0
// (never "any child"). -errno on failure. Never waits.
int poll_process(int pid, int& exit_code);

// The program that opens a document with the desktop's associated program
// ("xdg-open" by default), called with the document's path as its only
// argument. Tests point it at a program of their own.
const std::string& document_opener();
void set_document_opener(const std::string& program);

// The user's terminal program, started without arguments where the program
// offers an interactive command prompt ("x-terminal-emulator" by default,
// the desktop's chosen terminal on Debian systems).
const std::string& terminal_program();
void set_terminal_program(const std::string& program);

// Whether a regular file at the native path may be run by this user.
bool is_runnable_file(const std::string& path);

} // namespace plat
