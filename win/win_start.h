#pragma once
// Start of the window layer: the main window with its grid, the window
// classes, and the seams the runtime's key wait uses.
namespace wolm {

// Computes the restored size, clamps the configured placement to the
// screen, registers the window classes, creates and shows the main window
// (state from sizemax), sets its caption and marks the window layer as
// started. Reads the settings of part 1 of the configuration, which must be
// loaded before. Returns 1, or 0 when the main window cannot be created.
int win_start(const char* program_name);

// Installs the window layer's answers to the runtime's key wait (current
// level's input mode and dialogue, keyboard focus, reactivation) and the
// pumping wait of the runtime.
void win_install_runtime_seams();

} // namespace wolm
