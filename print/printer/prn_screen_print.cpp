/*
 * Prints the main window as one picture, scaled to the page by __img_fit_rect. __win_prscrn
 * borrows the global print settings and the LPRINT job: it closes an open job, asks the dialog,
 * opens a new job under the chosen settings and closes that again.
 */
#include "print/printer/prn_screen_print.h"

#include "plat/window_capture.h"
#include "print/printer/prn_dialog.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_state.h"
#include "runtime/kept_values.h"
#include "runtime/print_settings.h"
#include "win/win_level.h"

namespace wolm {

namespace {
constexpr int no_job = 7604;
constexpr int capture_failed = 0xFFFF;
} // namespace

void __img_fit_rect(plat::PrintDevice* dc, plat::rect& r, int mode, int w, int h)
{
    if (!dc)
        return;
    const plat::print_caps caps = dc->caps();
    int width = caps.pixels_x, height = caps.pixels_y;
    if (mode == 1 && w > 0) {
        // The two resolutions keep the proportions when dots are not square: a 1000 x 500 picture
        // on 4800 pixels at 600 x 300 dpi becomes 1200 high. The long long product avoids int
        // overflow.
        height = static_cast<int>(static_cast<long long>(h) * caps.pixels_x * caps.dpi_y /
                                  (static_cast<long long>(w) * caps.dpi_x));
    } else if (mode == 3) {
        // Here left and top come in as scale factors, so they must be read before r is overwritten
        // below.
        width = w * r.left;
        height = h * r.top;
    }
    r = plat::rect{0, 0, width, height};
}

int __img_print_window(plat::PrintDevice& dc, plat::Window window)
{
    plat::pixel_image picture;
    if (!plat::capture_window(window, picture))
        return capture_failed;
    plat::rect target;
    __img_fit_rect(&dc, target, 1, picture.width, picture.height);
    dc.draw_image(target, picture);
    return 0;
}

int __win_prscrn()
{
    const kept_values kept(print_settings.print_orientation, print_settings.print_paper_bin,
                           print_settings.print_via_windows);
    prn_close_lprint();
    int request = 1;
    __prn_dialog_open(request, "");
    int result = 0;
    if (request != 0) {
        print_settings.print_via_windows = 1;
        print_settings.print_orientation = prn_dialog_orientation;
        print_settings.print_paper_bin = 0;
        // Set before the job is opened, so that the page goes to the printer instead of the
        // recorder; cleared below on every path.
        replay_active = 1;
        prn_job* job = __prn_job_find("__win_prscrn");
        if (!job) {
            result = no_job;
        } else if (job->dc) {
            __prn_start_page(*job);
            __img_print_window(*job->dc, levels[0].window);
            prn_close_lprint();
        }
    }
    replay_active = 0;
    return result;
}

} // namespace wolm
