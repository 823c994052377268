#pragma once
// The printer behind the channels.
//
// OPEN of a printer name ("prn", "lpt1".."lpt3") and the handle layer's
// device names send their output to a printer job instead of a file. Print
// jobs belong to the printing layer, which lies above the runtime; it
// installs its job functions here. Until it has, a printer cannot be
// opened: the channel layer reports the failure of a refused job.
#include <cstdint>

namespace wolm {

struct ch_printer_ops {
    // Opens a print job: the job's handle (a file handle of this process,
    // so it never collides with a channel's file), or -1 after the printing
    // layer has shown its own message. options may be null.
    int (*job_open)(const char* document, const char* printer, const char* options);
    // Output of length bytes to the job: 1 or the number of bytes sent on
    // success, -1 on failure.
    int (*job_out)(int handle, const char* bytes, int length);
    // Ends the job and closes its handle: 0, or -1 for an unknown handle.
    int (*job_end)(int handle);
};

// Installs the printing layer's functions (the structure must outlive their
// use); null removes them. Returns the previous ones.
const ch_printer_ops* ch_set_printer(const ch_printer_ops* ops);
const ch_printer_ops* ch_printer();

// The document name of print jobs opened by the handle layer: the runtime's
// print-document name, "WOLM" until the program sets another one. Never null.
extern const char* ch_print_document;

// The job functions of the installed printing layer; without one, job_open
// gives -1 and the others -1 (nothing is printed).
int ch_job_open(const char* document, const char* printer, const char* options);
int ch_job_out(int handle, const char* bytes, int length);
int ch_job_end(int handle);

} // namespace wolm
