#pragma once
// Raw output to a printer: bytes the printer understands as they stand
// (printer languages, plain text with CR LF), handed to CUPS as a raw job
// by "lp -d QUEUE -o raw -t TITLE FILE", started from an argument vector,
// never through a shell.
#include <string>

namespace plat {

// Sends the file (program path) to the queue (code page 850) as a raw job
// with the title and waits until the print command has ended. 0 when the
// command took the job; otherwise its exit code (> 0) or -errno when it
// could not be started.
int raw_print_file(const std::string& queue, const std::string& title, const std::string& path);

// The print command ("lp" by default); tests point it at a program of
// their own that takes the same arguments.
const std::string& raw_print_program();
void set_raw_print_program(const std::string& program);

} // namespace plat
