#pragma once
// The program's fatal paths. Every allocation of the runtime that fails, and
// every condition that must end the program, goes through here, so there is
// one place where the end happens and one place a test can observe it.

#include <cstddef>

namespace wolm {

// Ends the program through the application's end routine. The application
// installs its end routine at start-up (app_end of the application frame);
// until then the program ends with the given exit code directly.
using app_end_fn = int (*)(int mode);
void sys_set_app_end(app_end_fn fn);
// true once an end routine is installed.
bool sys_app_end_installed();
int sys_call_app_end(int mode);

// Ends the program after a fatal error has been shown: through the installed
// end routine with mode 1; should the routine return, or none be installed
// yet (start-up), the process ends with exit code 1. Every fatal stop ends
// here.
[[noreturn]] void sys_end_fatally();

// Beeps, shows "Nicht genügend Hauptspeicher (RAM) vorhanden. Programm wird
// abgebrochen." as an error and ends the program with app_end mode 1; with
// no end routine installed yet (start-up) the process ends with exit code 1.
// Never returns: when an installed end routine returns (as in tests), the
// process is ended with exit code 1 all the same.
[[noreturn]] void __sys_out_of_memory();

// Allocates size bytes, or ends the program through __sys_out_of_memory.
void* __sys_xmalloc(std::size_t size);
// Resizes a block allocated with __sys_xmalloc (or null), or ends the program.
void* sys_xrealloc(void* block, std::size_t size);

} // namespace wolm
