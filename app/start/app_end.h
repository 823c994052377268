#pragma once
// END: the application's end routine.
namespace qz4 {

// Unless mode is 999 (or END runs again inside its own before-end event),
// asks event 180 whether the program may end (a refusal gives 1 and
// changes nothing), then closes every open data file (a close error is
// shown by the close operation and does not stop the others).
//   mode 1: then quits the runtime and ends the process with exit code 0
//   mode 5: then quits the runtime and returns 0 (the desktop closes the program)
//   mode 0, 999 and any other: returns 1 (the caller goes on or quits itself)
int app_end(int mode);

// 1 while the before-end event runs.
extern int end_guard;

} // namespace qz4
