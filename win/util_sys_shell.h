#pragma once
// Opening a document, folder, program or web address with the program the
// desktop associates with it.
#include "runtime/str_obj.h"

namespace wolm {

// Opens file (code page 850: a program path, or an address such as
// "https://..." or "mailto:...") through the desktop's document opener
// (plat/process.h), which gets it as its only argument; no command
// interpreter sees the name. operation is "open", "explore" or empty (any
// letter case); the window mode (1 maximised, 2 minimised, else normal) is
// left to the opened program.
//
// Result: 0 when the opener was started; 2 when the file does not exist,
// 3 when the folder it names does not exist, 5 when it may not be read,
// 31 for another operation or when no opener program is installed; -1 for
// any other failure (nothing was started then).
int __sys_shell_execute(const str_obj* operation, const str_obj* file, int mode);

} // namespace wolm
