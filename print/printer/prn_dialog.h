#pragma once
// The print dialog of printer jobs: its options, the dialog itself on a
// window level of its own, and opening the LPRINT job through it.
#include <memory>
#include <string>

namespace wolm {

struct prn_job;

// Options of a print dialog (all zero when made).
struct prn_dialog_opts {
    int orientation = 0;     // in and out: 0 keep, 1 portrait, 2 landscape
    int paper_bin = 0;       // out
    int from_page = 0;       // in and out; 0 and 0: no page range
    int to_page = 0;
    std::string caption;     // empty: the dialog's own
    int setup_only = 0;      // the printer set-up dialog
    int no_defaults = 0;     // the printer is not preset
    int cancelled = 0;       // out: the user cancelled
    int replay = 0;          // the dialog serves a replay: the orientation is not offered
};

std::unique_ptr<prn_dialog_opts> __prn_dialog_options_new();
void __prn_dialog_options_free(std::unique_ptr<prn_dialog_opts> options);

// Makes the job's device through the print dialog with the options: on
// acceptance the device, the chosen printer (the runtime printer-name text
// follows its device name), the orientation, bin and pages go back into
// job and options; refused, the options tell whether the user cancelled.
// true when a device was made.
bool prn_create_dc_dialog(prn_job& job, prn_dialog_opts& options);

// The orientation chosen in the last print dialog that __prn_dialog_open
// ran (the screen print uses it).
extern int prn_dialog_orientation;

// The application's entry: options with the caption (when not empty),
// request 1 asking for the printer set-up; opens the LPRINT job through the
// dialog and writes 1 (opened) or 0 back into request. 0.
int __prn_dialog_open(int& request, const std::string& caption);

// Closes an open LPRINT job and opens it anew through the dialog on the
// current printer name (lower-cased; empty or too long: "prn"). 1 when the
// LPRINT job is open, 0 when the dialog was cancelled or the job failed.
int __prn_open_job_dialog(prn_dialog_opts& options);

} // namespace wolm
