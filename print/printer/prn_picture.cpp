// Pictures on paper and in the recorder file.
#include "print/printer/prn_picture.h"

#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_write.h"
#include "runtime/print_settings.h"
#include "win/gobj_ops.h"
#include "win/gobj_paint.h"
#include "win/gobj_picture.h"
#include "win/look_colours.h"

namespace wolm {

namespace {

constexpr int twips_per_inch = 1440;

// Device pixels of the resolution to twips and back.
int to_pixels(long long twips, int resolution) { return static_cast<int>(twips * resolution / twips_per_inch); }
// Both conversions cut off fractions, so a round trip can shrink a value: 100 twips at 300 dpi are
// 20 pixels, and those are 96 twips. The long long operand keeps the product from overflowing an
// int.
int to_twips(long long pixels, int resolution) { return static_cast<int>(pixels * twips_per_inch / resolution); }

// With no known resolution a pixel counts as one twip, which leaves values unchanged and avoids
// dividing by zero.
int resolution_of(int res) { return res > 0 ? res : twips_per_inch; }

} // namespace

int __prn_picture(prn_job& job, int x, int y, int w, int h, int size_flag, const std::string& file)
{
    if (!job.dc)
        return 0;
    const int rx = resolution_of(job.res_x), ry = resolution_of(job.res_y);
    // The picture lands on the pixel grid of the resolution, one pixel in.
    const int px = to_pixels(x, rx) + 1, py = to_pixels(y, ry) + 1;
    const int pw = to_pixels(w, rx), ph = to_pixels(h, ry);
    int width = 0, height = 0;
    if (!size_flag && __gobj_picture_size(file, &width, &height) != 0)
        return gobj_picture_not_loaded;
    // Without size_flag, w and h are ignored and the picture's own pixels count as device pixels:
    // 600 at 300 dpi become 2880 twips. With it, the wanted size is cut to whole pixels, so 1000
    // twips become 208 pixels, or 998 twips.
    if (!size_flag) {
        width = to_twips(width, rx);
        height = to_twips(height, ry);
    } else {
        width = to_twips(pw, rx);
        height = to_twips(ph, ry);
    }
    const int* t = win_gui_colour(gui_picture_transparent);
    return __gobj_draw_picture(*job.dc, 'G', to_twips(px, rx), to_twips(py, ry), width, height, file, t[0], t[1],
                               t[2]);
}

int __lprint_picture(double row, double column, double height, double width, int size_flag, const std::string& file)
{
    prn_job* job = print_settings.print_via_windows == 0 ? nullptr : __prn_job_find("__lprint_picture");
    if (!job)
        return prn_not_through_driver;
    if (!job->dc)
        return 0;
    // The page start has to come first: it can compute the raster again and switch recording on,
    // and both are read below.
    if (!job->page_open)
        __prn_start_page(*job);
    const double cw = prn_raster_cell_width(*job), lh = prn_raster_line_height(*job);
    // Rows and columns count from 1: with cells of 144 by 240 twips, column 11 and row 3 give x
    // 1440 and y 480.
    const int x = static_cast<int>((column - 1) * cw), y = static_cast<int>((row - 1) * lh);
    int w = static_cast<int>(cw * width), h = static_cast<int>(lh * height);
    // The page origin is added only when drawing on the device; the recorded position leaves it
    // out.
    if (!prn_job_records())
        return __prn_picture(*job, x + job->origin_x, y + job->origin_y, w, h, size_flag, file);
    if (!size_flag) {
        // The picture's own size, as twips at the recording printer's resolution.
        int pw = 0, ph = 0;
        if (__gobj_picture_size(file, &pw, &ph) != 0)
            return gobj_picture_not_loaded;
        w = to_twips(pw, resolution_of(job->res_x));
        h = to_twips(ph, resolution_of(job->res_y));
    }
    rec_write_picture(x, y, w, h, size_flag, file);
    return 0;
}

int prn_picture_service(int handle, int x, int y, int w, int h, int stretch, const char* file)
{
    // An unknown handle has its error message shown by the lookup, and the result is then 0.
    prn_job* job = __prn_job_get(handle, "__prn_picture");
    return job ? __prn_picture(*job, x, y, w, h, stretch, file ? file : "") : 0;
}

} // namespace wolm
