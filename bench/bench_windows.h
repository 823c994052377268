#pragma once
// What the list benchmarks share: a numeric command-line option, and the
// window layer started on offscreen windows with the screen, the message
// sink, the list windows and a scripted user (the mask engine's key seam)
// connected as the program connects them.
namespace bench {

// The number after `name` ("--rows=") when arg starts with it, else fallback.
int option(const char* arg, const char* name, int fallback);

// Starts the windows; false when the window layer did not start. Select
// Qt's offscreen platform before (QT_QPA_PLATFORM).
bool start_windows(int (*user)());

} // namespace bench
