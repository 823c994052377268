/*
 * Gives the application its calls on the LPRINT job, each of which first gets the job through
 * lprint_job and returns its failure value when there is none. A job without a device still
 * answers, with fixed sizes, an estimate or plain success. Calls that draw start a page when none
 * is open, while a cursor position or raster font set early waits in the job as pending state.
 */
#include "print/printer/prn_entry.h"

#include "plat/codepage.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_write.h"
#include "runtime/print_settings.h"

namespace wolm {

namespace {

constexpr int no_dc_height = 15000;
constexpr int no_dc_width = 11000;

prn_job* lprint_job(const char* caller)
{
    // With print_via_windows at 0 the job is not even looked up.
    return print_settings.print_via_windows == 0 ? nullptr : __prn_job_find(caller);
}

int page_extent(int unit, const char* caller, bool height)
{
    prn_job* job = lprint_job(caller);
    if (!job)
        return -1;
    // These fixed sizes are returned whatever the unit.
    if (!job->dc)
        return height ? no_dc_height : no_dc_width;
    // Between pages the page set-up is applied first, so the size reflects it; an open page keeps
    // its geometry.
    if (!job->page_open)
        __prn_apply_devmode(*job);
    const int twips = height ? job->page_height : job->page_width;
    switch (unit) {
    case 1: return twips;
    case 2: return twips / twips_per_point;
    case 3: return height ? job->dc->caps().pixels_y : job->dc->caps().pixels_x;
    case 4: return static_cast<int>(twips / twips_per_mm);
    default: {
        const double cell = height ? prn_raster_line_height(*job) : prn_raster_cell_width(*job);
        // Only whole cells count: 15000 twips at a line height of 240 give 62. A cell size of 0
        // gives 0 instead of a division by zero.
        return cell > 0 ? static_cast<int>(twips / cell) : 0;
    }
    }
}

// Twips of a length in the unit; cells_of gives raster cells.
int to_twips(int unit, double v, double cell)
{
    switch (unit) {
    case 1: return static_cast<int>(v);
    case 2: return static_cast<int>(v * twips_per_point);
    case 3: return static_cast<int>(v * twips_per_mm);
    default: return static_cast<int>(v * cell);
    }
}

} // namespace

int __win_pageheight(int unit) { return page_extent(unit, "__win_pageheight", true); }

int __win_pagewidth(int unit) { return page_extent(unit, "__win_pagewidth", false); }

double __gr_lplen(int unit, const std::string& text, int style, int height, int width)
{
    prn_job* job = lprint_job("__gr_lplen");
    if (!job)
        return 0.0;
    double twips = 0;
    if (job->dc) {
        // The measuring font, always unrotated, stays selected as the job's font after the call.
        __prn_select_font(*job, print_settings.print_font_face, style, height, width, 1, 0);
        // Text is measured in ANSI, so code page 850 text is converted first.
        const std::string shown = print_settings.ansi_mode == 0 ? plat::cp850_to_ansi(text) : text;
        twips = job->dc->text_width(shown);
    } else {
        // Without a device the estimate is one line height per character: height 200 and five
        // characters give 1000 twips.
        twips = static_cast<double>(height) * static_cast<double>(text.size());
    }
    switch (unit) {
    case 1: return twips;
    case 2: return twips / twips_per_point;
    case 3: return twips / twips_per_mm;
    default: {
        const double cell = prn_raster_cell_width(*job);
        return cell > 0 ? twips / cell : 0.0;
    }
    }
}

int __gr_compute_raster()
{
    prn_job* job = lprint_job("__gr_compute_raster");
    if (!job)
        return -1;
    raster_fixed = 0;
    __prn_compute_raster(*job);
    // A snapshot of the print settings as they are now; __prn_line_height prefers its line height
    // when asked for the pending one.
    job->pending_font = __prn_font_spec_new();
    return 1;
}

int __gr_set_gridcursor(double row, double column)
{
    prn_job* job = lprint_job("__gr_set_gridcursor");
    if (!job)
        return -1;
    if (job->page_open)
        return __prn_set_grid_pos(*job, column, row);
    // The raster values are copied along with the position, so the cursor keeps the raster it was
    // given for. A later call replaces a position still waiting.
    auto pos = std::make_unique<grid_cursor>();
    pos->fixed = raster_fixed;
    pos->columns = raster_columns;
    pos->rows = raster_rows;
    pos->column = column;
    pos->row = row;
    job->pending_pos = std::move(pos);
    return 1;
}

int __gr_lpfillrect(int unit, double top, double left, double height, double width, int red, int green, int blue)
{
    prn_job* job = lprint_job("__gr_lpfillrect");
    if (!job)
        return -1;
    if (!job->dc)
        return 1;
    if (!job->page_open)
        __prn_start_page(*job);
    const double cw = prn_raster_cell_width(*job), lh = prn_raster_line_height(*job);
    int x, y;
    if (unit >= 1 && unit <= 3) {
        x = to_twips(unit, left, cw);
        y = to_twips(unit, top, lh);
    } else {
        // Cell positions count from 1, so row 3 at a line height of 240 starts at y 480; the other
        // units count from 0.
        x = static_cast<int>((left - 1) * cw);
        y = static_cast<int>((top - 1) * lh);
    }
    const int w = to_twips(unit, width, cw), h = to_twips(unit, height, lh);
    const plat::colour c = plat::make_rgb(red, green, blue);
    // Records hold coordinates without the origin, which is added only when drawing directly.
    if (prn_job_records())
        rec_write_rect(x, y, w, h, c);
    else if (c != plat::make_rgb(255, 255, 255))
        job->dc->fill_rect({x + job->origin_x, y + job->origin_y, x + job->origin_x + w, y + job->origin_y + h}, c);
    return 1;
}

plat::PrintDevice* __win_getcontext()
{
    prn_job* job = lprint_job("__win_getcontext");
    if (!job || !job->dc)
        return nullptr;
    prn_select_print_font(*job);
    // The job keeps ownership: the pointer must not be deleted, nor used once the job has dropped
    // its device.
    return job->dc.get();
}

int __win_startpage()
{
    prn_job* job = lprint_job("__win_startpage");
    if (!job)
        return -1;
    if (!job->page_open)
        __prn_start_page(*job);
    return 1;
}

int __rep_chr12()
{
    prn_job* job = lprint_job("__rep_chr12");
    if (!job)
        return 0;
    if (job->dc) {
        // Set ahead of both page calls, so they already run with the flag on.
        job->ff_pending = 1;
        __prn_end_page(*job);
        __prn_start_page(*job);
    }
    return 1;
}

} // namespace wolm
