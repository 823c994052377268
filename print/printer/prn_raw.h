#pragma once
// Raw output: bytes for the printer as they stand, outside the driver
// (print_via_windows 0, or output to a job that is not the LPRINT job).
// A raw document collects its bytes, each LF written as CR LF: for a
// printer on a print-system queue in a spool file that goes to the queue
// as a raw job ("32-Bit-Raw-Output") when the job closes; for a port that
// names a file straight into that file.
#include "print/printer/prn_job.h"

namespace wolm {

constexpr const char* raw_document_name = "32-Bit-Raw-Output";

// The number of bytes written (LF counted as CR LF), or -1 (errno -1)
// without a device or when the output cannot be opened or written.
int __prn_raw_out(prn_job& job, const char* text, int length);

// Ends the job's raw document: the spool file goes to the queue.
void prn_raw_end(prn_job& job);

} // namespace wolm
