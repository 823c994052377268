#pragma once
// Printer fonts: a font given by face, style, line height, character width
// and rotation made current in a job, fitted so that its line height and
// character width do not exceed the wanted twips (a layout of so many lines
// and columns then fills the page), and kept in a cache of 20 fonts that
// every job close empties.
//
// Styles: bit 1 bold, bit 2 italic, bit 4 underline (0..7); any other
// value is a normal font.
#include <memory>
#include <string>

#include "print/printer/prn_job.h"

namespace wolm {

constexpr int prn_font_cache_limit = 20;
constexpr std::size_t prn_face_limit = 31;

// Makes the font current in the job (nothing without a device). fit 1 fits
// it to height and width (print output); 0 makes it at height and width as
// given (replays pass minus the recorded character height). Height 0 takes
// the line height of the font in the device. Writes "@F" when the job
// records a page. Selecting the font already current changes nothing.
void __prn_select_font(prn_job& job, const std::string& face, int style, int height, int width, int fit,
                       int rotation);
// The print font of the print settings, fitted.
void prn_select_print_font(prn_job& job);

// Makes and selects a font of the job's face (empty: the printer's own
// face), style and rotation at height and width; the job's previous font is
// deleted unless cached.
void __prn_create_font(prn_job& job, int height, int width);
// Adjusts the font to the job's wanted height and width in steps of 2
// twips, at most 50 twips from where it starts.
void __prn_fit_font(prn_job& job);

// Character width of the selected font in twips: a tenth of the width of
// "MMMMMWWWWW" for fixed pitch, the average width otherwise.
double __prn_char_width(prn_job& job);
// Line height in twips: the pending font's (use_pending 1), else the print
// setting, else the selected font's height with its external leading.
int __prn_line_height(prn_job& job, int use_pending);
// 'F' for a fixed-pitch font, 'P' otherwise.
char __prn_pitch(prn_job& job);
// "@F" of the job's current font.
void __prn_write_font_record(prn_job& job);

// The print font settings, remembered for the next page start.
std::unique_ptr<font_spec> __prn_font_spec_new();

// Deletes every cached font and empties the cache (at every job close).
void __prn_delete_cached_fonts();
int prn_font_cache_count();

} // namespace wolm
