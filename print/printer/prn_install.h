#pragma once
// Joining the printer layer to the program at start-up.
#include <cstdint>

namespace wolm {

// Has the printers of the print system read when first needed (not now:
// prn_printers.h), installs the printer layer's job
// functions in the channel layer (so printer names open printer jobs),
// makes the screen-print key of the field editor print the main window,
// and has the window layer's shutdown close the jobs still open. 1.
int prn_install();

// PRINT's printer target: the LPRINT job's handle, the job opened first
// while it is closed; -1 when it cannot be opened (the user has been told).
int32_t prn_lprint_target();

} // namespace wolm
