#pragma once
// The LPRINT printer: the job that LPRINT, PRINT to the printer, REPORT and
// the application's drawing write to, opened when first needed on the
// current printer name.
#include <string>

namespace wolm {

// Sets the LPRINT printer (an open LPRINT job is closed first). Trailing
// blanks are cut; an empty name is "prn". A name of more than 128
// characters is refused with "Druckername zu lang: " and the name (the
// printer stays as it was). 1.
int __prn_set_printer(const std::string& name);

// Opens the LPRINT job on the printer name when it is closed, through the
// channel layer (a printer in append mode), and sets its output column to
// 1; a failure beeps and shows "Fehler <errno> bei OPEN Drucker: <name>".
// 1.
int __prn_open_lprint();

} // namespace wolm
