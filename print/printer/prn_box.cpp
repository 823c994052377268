/*
 * Puts runs of line-drawing characters on a job's page, as pen strokes on the device or, while the
 * job records, as box records. __prn_box_chars picks the path and wraps the run at the right
 * margin; __prn_box_run paints the background and has __gr_draw_box_char stroke each cell. The
 * strokes use whatever pen the device has selected, and the wrapping uses the cell size in the
 * job, so __prn_set_grid_pen has to run first: it sets both.
 */
#include "print/printer/prn_box.h"

#include <string_view>

#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_state.h"
#include "print/printer/prn_text.h"
#include "print/printer/rec_write.h"
#include "runtime/print_settings.h"
#include "win/box_strokes.h"
#include "win/look_palette.h"

namespace wolm {

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
// On paper a double line's strokes lie 20 twips either side of the middle.
constexpr int twips_double_offset = 20;
constexpr int pen_normal = 20;
constexpr int pen_thin = 10;

// Records the run as "@D" records: split at the right margin (a new line
// follows; with print_no_wrap the rest is dropped) and moved to the next
// page when it would cross the page bottom.
void record_box_run(prn_job& job, const char* chars, int length)
{
    prn_column_snap(job);
    // The position stays a double so that fractions of a cell add up: with cells 10.5 wide the
    // third starts at 21, not 20. It is cut to an integer only when stored.
    double x = job.x;
    double run_x = x;
    int start = 0;
    bool dropped = false;
    for (int k = 0; k < length; ++k) {
        if (job.page_height < job.y + job.cell_height) {
            __prn_end_page(job);
            __prn_start_page(job);
            // A pending run takes job.y when it is written, so the reset moves characters not yet
            // recorded to the new page as well.
            job.y = 0;
        }
        if (x + job.cell_width > job.page_width) {
            // When the very first cell of a run does not fit, k equals start and no empty record
            // is written.
            if (k > start)
                rec_write_box(static_cast<int>(run_x), job.y,
                                std::string_view(chars + start, static_cast<std::size_t>(k - start)));
            if (print_settings.print_no_wrap != 0) {
                dropped = true;
                start = length;
                break;
            }
            __prn_newline(job);
            start = k;
            x = run_x = 0;
        }
        x += job.cell_width;
    }
    if (!dropped && start < length)
        rec_write_box(static_cast<int>(run_x), job.y,
                        std::string_view(chars + start, static_cast<std::size_t>(length - start)));
    job.x = static_cast<int>(x);
    job.column += length;
}

} // namespace

int __gr_draw_box_char(plat::PrintDevice& dc, unsigned char c, int x, int y, int w, int h)
{
    box_segment segments[box_max_segments];
    const int n = gr_box_segments(c, x, y, w, h, twips_double_offset, 0, segments);
    for (int k = 0; k < n; ++k) {
        dc.move_to(segments[k].x1, segments[k].y1);
        dc.line_to(segments[k].x2, segments[k].y2);
    }
    // No segments means no line-drawing character; the device is then untouched.
    return n > 0 ? 1 : 0;
}

void __prn_set_grid_pen(prn_job& job)
{
    plat::colour colour = 0;
    // An index outside the palette leaves colour 0.
    if (print_settings.print_foreground >= 0 && print_settings.print_foreground < palette_size) {
        const int* rgb = palette[print_settings.print_foreground].rgb;
        colour = plat::make_rgb(rgb[0], rgb[1], rgb[2]);
    }
    const double cell_width = prn_raster_cell_width(job);
    const int cell_height = static_cast<int>(prn_raster_line_height(job));
    const int width =
        print_settings.print_font_style >= 0 && print_settings.print_font_style <= 7 ? pen_normal : pen_thin;
    const bool same = colour == job.pen_colour && cell_width == job.cell_width && cell_height == job.cell_height &&
        width == job.pen_width;
    if (!same) {
        // rec_write_pen is given only the job, so the new values must be stored before it is
        // called.
        job.pen_colour = colour;
        job.cell_width = cell_width;
        job.cell_height = cell_height;
        job.pen_width = width;
        if (rec_page_open(job))
            rec_write_pen(job);
    }
    // The first run makes the pen even when the raster matches the job's
    // start values, so lines never come out in the device's hairline pen.
    if (!same || !job.pen) {
        job.dc->set_pen(colour, width);
        job.pen = 1;
    }
}

void __prn_box_run(prn_job& job, const char* chars, int length)
{
    if (job.column > 0)
        prn_column_snap(job);
    // job.x and job.y exclude the origin; it is added only to the coordinates handed to the
    // device.
    double x = job.x + job.origin_x;
    const int y = job.y + job.origin_y;
    if (job.bk_colour != white) {
        // The background of the whole run goes down before its strokes, which it would otherwise
        // cover.
        const int left = static_cast<int>(x);
        job.dc->fill_rect({left, y, left + static_cast<int>(length * job.cell_width), y + job.cell_height},
                          job.bk_colour);
    }
    for (int k = 0; k < length; ++k) {
        __gr_draw_box_char(*job.dc, static_cast<unsigned char>(chars[k]), static_cast<int>(x), y,
                           static_cast<int>(job.cell_width), job.cell_height);
        x += job.cell_width;
    }
    // The advance is truncated once for the run: three cells of 10.5 move x by 31, not by 30.
    job.x += static_cast<int>(length * job.cell_width);
    job.column += length;
}

int __prn_box_chars(prn_job& job, const char* chars, int length)
{
    if (prn_job_records()) {
        record_box_run(job, chars, length);
        return 1;
    }
    int done = 0;
    while (done < length) {
        prn_column_snap(job);
        // Whole cells left on the line: page width 1000, x 850 and cell width 60 give 2.
        const int fit = job.cell_width > 0 ? static_cast<int>((job.page_width - job.x) / job.cell_width) : 0;
        // A cell wider than the whole line never fits.
        if (fit <= 0 && job.x == 0)
            break;
        // Held within 0 and the characters left; 0 draws nothing and only leads to the newline.
        const int count = fit < length - done ? (fit > 0 ? fit : 0) : length - done;
        __prn_box_run(job, chars + done, count);
        done += count;
        if (done == length || print_settings.print_no_wrap != 0)
            break;
        __prn_newline(job);
        if (job.off_page)
            break;
    }
    return 1;
}

} // namespace wolm
