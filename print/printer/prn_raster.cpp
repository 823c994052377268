/*
 * Turns character columns and rows into twip positions on the page. The raster is global state
 * shared by all jobs: __prn_compute_raster divides the job's page size by the measured font, so
 * __prn_page_size has to come first, and the cell functions and __prn_set_grid_pos read the
 * result.
 */
#include "print/printer/prn_raster.h"

#include "print/printer/prn_fonts.h"
#include "print/printer/prn_state.h"

namespace wolm {

namespace {
constexpr int no_dc_columns = 80;
constexpr int no_dc_rows = 60;
constexpr int page_edge = 20;  // twips kept free at the right and bottom
} // namespace

double prn_raster_cell_width(const prn_job& job)
{
    return raster_columns > 0 ? static_cast<double>(job.page_width - raster_rest_x) / raster_columns : 0.0;
}

double prn_raster_line_height(const prn_job& job)
{
    return raster_rows > 0 ? static_cast<double>(job.page_height - raster_rest_y) / raster_rows : 0.0;
}

void __prn_compute_raster(prn_job& job)
{
    raster_computed = 1;
    if (!job.dc) {
        raster_columns = no_dc_columns;
        raster_rows = no_dc_rows;
        raster_rest_x = raster_rest_y = 0;
        return;
    }
    if (job.pending_font) {
        const font_spec& f = *job.pending_font;
        __prn_select_font(job, f.face, f.style, f.line_height, f.char_width, 1, f.rotation);
    } else {
        prn_select_print_font(job);
    }
    const double w = __prn_char_width(job);
    const int h = __prn_line_height(job, 1);
    // Only whole cells count. A page 11000 twips wide with characters of 144.5 gives 76 columns,
    // which cover 10982 twips and leave a rest of 18.
    raster_columns = w > 0 ? static_cast<int>(job.page_width / w) : no_dc_columns;
    raster_rows = h > 0 ? job.page_height / h : no_dc_rows;
    raster_rest_x = job.page_width - static_cast<int>(raster_columns * w);
    raster_rest_y = job.page_height - raster_rows * h;
}

int __prn_set_grid_pos(prn_job& job, double column, double row)
{
    int columns = raster_columns, rows = raster_rows;
    if (job.pending_pos) {
        if (job.pending_pos->fixed) {
            columns = job.pending_pos->columns;
            rows = job.pending_pos->rows;
        }
        column = job.pending_pos->column;
        row = job.pending_pos->row;
    }
    // Fractions are allowed, so column 1.5 is valid. A refused position leaves x, y and column as
    // they were.
    if (column < 1 || column > columns || row < 1 || row > rows) {
        job.off_page = 1;
        return -1;
    }
    // A fixed pending position brings its own counts but shares the measured rests. 10980 usable
    // twips in 60 columns make cells of 183, so column 3 starts at x 366.
    const double cell_w = columns > 0 ? static_cast<double>(job.page_width - raster_rest_x) / columns : 0.0;
    const double line_h = rows > 0 ? static_cast<double>(job.page_height - raster_rest_y) / rows : 0.0;
    job.off_page = 0;
    job.x = static_cast<int>((column - 1) * cell_w);
    job.y = static_cast<int>((row - 1) * line_h);
    job.column = column;
    return 1;
}

void prn_column_snap(prn_job& job)
{
    // Proportional text moves x by its real width; going back to the column lines the graphics up
    // with the raster again.
    job.x = raster_columns > 0 ? static_cast<int>((job.column - 1) * prn_raster_cell_width(job)) : 0;
}

void __prn_page_size(prn_job& job)
{
    const plat::print_caps caps = job.dc->caps();
    job.page_width = static_cast<int>(caps.size_mm_x * twips_per_mm - job.origin_x - page_edge);
    job.page_height = static_cast<int>(caps.size_mm_y * twips_per_mm - job.origin_y - page_edge);
}

} // namespace wolm
