#pragma once
// Printer jobs: every open printer of the printer layer, the LPRINT job
// among them, in a table of at most 50 in opening order. A job's handle is
// the file handle of a temporary file the job keeps open (nothing is ever
// written to it), so handles never collide with files of the channels.
#include <memory>
#include <string>
#include <vector>

#include "plat/fresh_file.h"
#include "plat/print_device.h"
#include "print/printer/prn_printers.h"

namespace wolm {

constexpr int prn_max_jobs = 50;

// The print font settings remembered for the next page start.
struct font_spec {
    std::string face;
    int line_height = 0;
    int char_width = 0;
    int style = 0;
    int rotation = 0;
};

// An output position remembered for the next page start.
struct grid_cursor {
    int fixed = 0;          // raster_fixed when it was made
    int columns = 0, rows = 0;
    double column = 0, row = 0;
};

struct prn_job {
    printer_info printer;
    std::unique_ptr<plat::PrintDevice> dc;   // null: no printer could be set up
    std::vector<int> bins;                   // paper bins the printer reports
    bool has_devmode = false;                // a page set-up was made for the printer
    plat::print_page_setup devmode;
    std::string temp_name;
    int handle = -1;
    std::string job_name;

    // Raw output: a raw document is open and collects its bytes in a file
    // (a spool file handed to the queue at the end, the port's device, or a
    // fresh file that takes the name of the port's file at the end).
    int raw_started = 0;
    int raw_fd = -1;
    std::string raw_spool;
    plat::fresh_file raw_port_file;

    int doc_started = 0;
    int page_open = 0;
    int page_count = 0;
    std::unique_ptr<font_spec> pending_font;
    std::unique_ptr<grid_cursor> pending_pos;
    int line_started = 0;
    int off_page = 0;
    int ff_pending = 0;

    int x = 0, y = 0;      // twips from the page origin
    double column = 1.0;   // 1-based
    int page_width = 0, page_height = 0;
    int origin_x = 0, origin_y = 0;
    int res_x = 0, res_y = 0, colours = 0;
    int orientation = 0, paper_bin = 0;

    int font = 0;           // the device's font handle, 0 its default font
    int font_cached = 0;    // the font belongs to the font cache
    std::string face;       // current font: at most 31 characters
    int style = 0, height = 0, width = 0, rotation = 0;

    plat::colour text_colour = 0;
    plat::colour bk_colour = plat::make_rgb(255, 255, 255);  // white: no background is painted

    int pen = 0;            // a pen of the job's was made
    double cell_width = 144.0;
    int cell_height = 240;
    plat::colour pen_colour = 0;
    int pen_width = 20;
};

extern std::vector<std::unique_ptr<prn_job>> prn_job_table;

// Index of the handle's job in the table, or -1.
int __prn_job_index(int handle);
// The handle's job; null with the error message
// "Printerhandle %d nicht gefunden, Aufrufer: %s\n".
prn_job* __prn_job_get(int handle, const char* caller);
// The LPRINT job, opened first (__prn_open_lprint) while it is closed; null
// when it cannot be opened.
prn_job* __prn_job_find(const char* caller);

// Opens a job named job_name on the printer name; options (may be null)
// make the device through the print dialog. The handle, or -1.
struct prn_dialog_opts;
int __prn_job_open(const std::string& job_name, const std::string& printer, prn_dialog_opts* options);

// Frees a job that has left the table: its device, fonts and pen, its
// temporary file (closed and deleted).
void __prn_job_free(std::unique_ptr<prn_job> job);

// Whether the job writes records instead of drawing.
bool prn_job_records();

} // namespace wolm
