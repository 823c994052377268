#pragma once
// Text on the pages of a printer job: code page 850 bytes from LPRINT,
// PRINT to the printer and the report generator. LF starts a new line and
// form feed (12) ends the page; the line-drawing characters (179..218) are
// drawn as lines in the cells of the raster, everything else as text in
// the print font (converted to the Windows code page), wrapped at the
// right margin unless print_no_wrap drops what does not fit.
#include "print/printer/prn_job.h"

namespace wolm {

// Output to the job of the handle: through the driver when that is the
// LPRINT job and print_via_windows is 1, else raw output. 1 (also without
// a device; 0 when text was dropped at the margin), -1 for a handle that
// is no job or when drawing failed, or the raw output's result.
int __win_outpri(int handle, const char* text, int length);

// The text path on a job (1, 0 or -1 as above).
int __prn_text(prn_job& job, const char* text, int length);
// A new line: x 0, y one line height further, column 1.
void __prn_newline(prn_job& job);
// The print colours (palette indexes) as the job's text and background
// colour; "@C" when they change on a recorded page.
void __prn_apply_colours(prn_job& job);
// Places text (Windows code page, or symbol codes) at the job's position,
// wrapping or dropping at the right margin: 1, 0 when text was dropped,
// -1 when drawing failed.
int __prn_text_out(prn_job& job, const char* text, int length);
// How many characters of the text fit between x and the right margin.
int __prn_fit_chars(prn_job& job, const char* text, int length);

} // namespace wolm
