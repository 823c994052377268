#pragma once
// The state of the printer layer: the LPRINT printer, the recording of
// print jobs, the character raster of the page, and the services of later
// layers (preview, charts, pictures on paper) that the printer layer calls
// once they are installed.
#include <string>

#include "plat/print_device.h"

namespace wolm {

class rec_reader;

// The LPRINT printer's name ("prn" at start, at most prn_name_limit
// characters) and the runtime's printer-name text, which a print dialog
// sets to the device chosen.
constexpr std::size_t prn_name_limit = 128;
extern std::string printer_name;
extern std::string printer_name_string;
// The handle of the LPRINT job, -1 while it is closed.
extern int lprint_handle;

// Recording: the recorder file's channel handle (-1 while none is open),
// whether a preview recording is under way and its temporary file; a
// replay that forces real output; a preview that is showing.
extern int rec_fd;
extern int rec_active;
extern std::string rec_temp_name;
extern int replay_active;
extern int preview_active;

// The character raster of the page: columns x rows cover the printable
// page less the rests (twips); fixed: columns and rows survive a font
// change at a page start; computed: computed at least once.
extern int raster_columns;
extern int raster_rows;
extern int raster_rest_x;
extern int raster_rest_y;
extern int raster_fixed;
extern int raster_computed;

// Services that later layers install; each may be null.
struct print_service_hooks {
    // Shows a finished preview recording (the file is deleted afterwards).
    int (*preview)(const char* file, int kind) = nullptr;
    // Draws the chart of the "@B" record whose first line is `line` on the
    // device's open page; it reads the record's further lines from `in`.
    void (*chart_replay)(plat::PrintDevice& device, std::string& line, rec_reader& in) = nullptr;
    // Prints the picture file at (x, y) in twips, w x h twips, stretched
    // when stretch is 1, else at its own size: 0, or 7500 when the
    // picture cannot be read.
    int (*picture)(int handle, int x, int y, int w, int h, int stretch, const char* file) = nullptr;
};
extern print_service_hooks print_services;

// Puts the state above back to its start values (closes nothing).
void prn_state_reset();

} // namespace wolm
