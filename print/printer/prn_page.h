#pragma once
// The document and page cycle of a printer job, and closing a job.
//
// A job prints through its device, or records (the recording rule of
// prn_job_records): a recording job never starts or ends pages or
// documents on its device. A preview recording goes to a fresh temporary
// file that the job's close shows in the preview and deletes; a recording
// into recorder_file_name appends one document per print run.
#include "print/printer/prn_job.h"

namespace wolm {

// Nothing without a device. Applies a changed orientation or bin, starts
// the document when needed, starts the device's page unless recording,
// selects the job's font and pen again, takes a pending font (the raster is
// computed again) and a pending grid position, and writes the page head
// "@N", "@F", "@C", "@G" when recording.
void __prn_start_page(prn_job& job);
// Ends the page: the position goes back to the page's top left.
void __prn_end_page(prn_job& job);
// Starts a document: a preview recording, real output, or a recording into
// the named recorder file.
void __prn_start_doc(prn_job& job);
void __prn_end_doc(prn_job& job);
// A changed print_orientation or print_paper_bin becomes the device's page
// set-up (only for a printer that reports paper bins); the page size,
// resolution and colours are read again.
void __prn_apply_devmode(prn_job& job);

// Closes the job of the handle: ends its page and document (or its raw
// document), frees it, empties the font cache; a finished preview
// recording is then shown and deleted. 0, or -1 for an unknown handle.
int __win_endpri(int handle);

// Drops a preview recording: rec_active 0, its temporary file deleted.
void __rec_discard();

// Closes the LPRINT job when it is open (lprint_handle becomes -1 first).
void prn_close_lprint();

} // namespace wolm
