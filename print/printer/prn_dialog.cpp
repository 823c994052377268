// The print dialog runs as a level of its own on the window stack, like
// the other common dialogs: the key bar shows empty keys meanwhile.
#include "print/printer/prn_dialog.h"

#include "plat/print_dialog.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_state.h"
#include "win/dlg_level.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Horizontally centred, vertically a 24th of the screen above the centre.
void place_dialog(plat::dialog_frame& frame)
{
    const plat::screen_metrics s = plat::screen();
    // For a screen 1200 high and a dialog 400 high, y is 400 - 50 = 350.
    frame.x = (s.width - frame.width) / 2;
    frame.y = (s.height - frame.height) / 2 - s.height / 24;
}

plat::print_dialog_result run_print_dialog(plat::print_dialog_request& request)
{
    dlg_key_bar(1);
    const int level = dlg_level_open();
    // Without a level no dialog is shown: the keys come back and the caller gets a default result.
    if (level == 0) {
        dlg_key_bar(0);
        return plat::print_dialog_result{};
    }
    // Levels count from 1, the array from 0.
    request.owner = levels[level - 1].window;
    request.place = place_dialog;
    const plat::print_dialog_result result = plat::print_dialog(request);
    dlg_level_close(true);
    plat::pump(false);
    // While a preview is active the key bar is left as it is.
    if (preview_active == 0)
        dlg_key_bar(0);
    return result;
}

} // namespace

std::unique_ptr<prn_dialog_opts> __prn_dialog_options_new()
{
    return std::make_unique<prn_dialog_opts>();
}

void __prn_dialog_options_free(std::unique_ptr<prn_dialog_opts> options)
{
    options.reset();
}

bool prn_create_dc_dialog(prn_job& job, prn_dialog_opts& options)
{
    plat::print_dialog_request request;
    request.title = options.caption;
    // A print queue is preset by its name, the PDF writer by the output path kept in its port. Any
    // other printer presets nothing.
    if (!options.no_defaults && prn_port_is_queue(job.printer))
        request.queue = job.printer.device;
    else if (!options.no_defaults && job.printer.device == pdf_writer_name)
        request.pdf_path = job.printer.port;
    request.setup_only = options.setup_only != 0;
    request.orientation = job.has_devmode ? job.devmode.orientation : options.orientation;
    request.orientation_fixed = options.replay != 0;
    if (options.from_page != 0 && options.to_page != 0) {
        request.first_page = options.from_page;
        request.last_page = options.to_page;
    }
    const plat::print_dialog_result r = run_print_dialog(request);
    if (r.status != plat::dialog_status::chosen) {
        // A dialog that failed rather than being cancelled leaves 0 here, which lets the caller
        // tell the two apart.
        options.cancelled = r.status == plat::dialog_status::cancelled ? 1 : 0;
        return false;
    }
    // Anything but 1 or 2 becomes 0, which stands for keeping the orientation.
    options.orientation = r.orientation == 1 || r.orientation == 2 ? r.orientation : 0;
    options.paper_bin = r.paper_bin;
    if (r.first_page != 0 && r.last_page != 0) {
        options.from_page = r.first_page;
        options.to_page = r.last_page;
    }
    // A queue name decides for CUPS; an empty one means the PDF writer, whose path goes into the
    // port, where the next dialog finds it.
    if (!r.queue.empty())
        job.printer = printer_info{"CUPS", r.queue, r.queue, 0};
    else
        job.printer = printer_info{pdf_writer_name, pdf_writer_name, r.pdf_path, 0};
    job.bins = prn_printer_bins(job.printer);
    printer_name_string = job.printer.device;
    job.devmode = plat::print_page_setup{options.orientation, options.paper_bin};
    job.has_devmode = true;
    options.cancelled = 0;
    // The device is made last because it needs the chosen printer and page set-up. If that fails,
    // the job still keeps both and cancelled is 0.
    job.dc = prn_device_factory(job.printer, job.devmode);
    return job.dc != nullptr;
}

} // namespace wolm
