#pragma once
// What the statements ask about the system: its version and the folder of
// its own programs.
#include "runtime/str_obj.h"

namespace wolm {

// The system's version. This system always counts as the modern family
// (nt 1); major and minor are the first two numbers of the kernel release
// (all 0 when the system does not tell it, nt stays 1). Any out pointer may
// be null. 1.
int __win_os_version(int* nt, int* major, int* minor);

// The folder of the system's own programs, "/usr/bin", into the object's
// buffer. An object whose capacity cannot hold it gets an empty text; its
// length is set either way. The object is not grown. 1.
int __sys_system_dir(str_obj* dir);

} // namespace wolm
