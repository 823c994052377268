// The table of printer jobs and opening a job.
#include "print/printer/prn_job.h"

#include <cerrno>
#include <cstdio>

#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/temp_file.h"
#include "print/printer/prn_dialog.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_state.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "runtime/status_pair.h"

namespace wolm {

using namespace wolm::literals;

std::vector<std::unique_ptr<prn_job>> prn_job_table;

namespace {

// A page of a job without a printer, in twips, and its resolution.
constexpr int no_dc_width = 11000;
constexpr int no_dc_height = 15000;
constexpr int no_dc_dpi = 300;

void set_errno(int number)
{
    errno = number;
    last_errno = number;
}

// The page set-up of a printer with orientation and bin, merged into the
// source set-up when one is given. false when the printer cannot be
// opened ("Fehler bei OpenPrinter") or names no device.
bool make_devmode(const printer_info& p, const plat::print_page_setup* source, int orientation, int bin,
                  plat::print_page_setup& out)
{
    if (p.driver.empty() || p.device.empty() || p.port.empty())
        return false;
    if (p.device != pdf_writer_name && !prn_printer_entry(p.device)) {
        msg_emit(msg_error, "Fehler bei OpenPrinter");
        return false;
    }
    out = source ? *source : plat::print_page_setup{};
    if (orientation == 1 || orientation == 2)
        out.orientation = orientation;
    if (bin > 0)
        out.paper_bin = bin;
    return true;
}

// The device of a job opened without the print dialog.
void make_device(prn_job& job)
{
    job.dc = prn_device_factory(job.printer, job.devmode);
}

// Opens the job's handle file: a fresh temporary file, else the fallback
// name in the current folder. The handle, or -1.
int open_handle_file(prn_job& job)
{
    if (!job.temp_name.empty()) {
        const int h = plat::file_open(job.temp_name, plat::open_read);
        if (h >= 0)
            return h;
    }
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "wodummy.%d", static_cast<int>(prn_job_table.size()));
    const int h = plat::file_open(fallback, plat::open_read | plat::open_create | plat::open_private);
    if (h >= 0) {
        if (!job.temp_name.empty())
            plat::remove_file(job.temp_name);
        job.temp_name = fallback;
    }
    return h;
}

// The device through the print dialog; the print settings take the
// orientation and bin chosen. false when the user cancelled.
bool open_through_dialog(prn_job& job, prn_dialog_opts& options)
{
    if (prn_create_dc_dialog(job, options)) {
        print_settings.print_orientation = options.orientation;
        print_settings.print_paper_bin = options.paper_bin;
    }
    return options.cancelled == 0;
}

void fill_page_values(prn_job& job)
{
    if (job.dc) {
        __prn_page_size(job);
        const plat::print_caps caps = job.dc->caps();
        job.res_x = caps.dpi_x;
        job.res_y = caps.dpi_y;
        job.colours = caps.colours;
    } else {
        job.page_width = no_dc_width;
        job.page_height = no_dc_height;
        job.res_x = job.res_y = no_dc_dpi;
        job.colours = 2;
    }
}

} // namespace

int __prn_job_index(int handle)
{
    for (std::size_t i = 0; i < prn_job_table.size(); ++i)
        if (prn_job_table[i]->handle == handle)
            return static_cast<int>(i);
    return -1;
}

prn_job* __prn_job_get(int handle, const char* caller)
{
    const int i = __prn_job_index(handle);
    if (i >= 0)
        return prn_job_table[static_cast<std::size_t>(i)].get();
    char text[200];
    std::snprintf(text, sizeof text, "Printerhandle %d nicht gefunden, Aufrufer: %s\n", handle, caller);
    msg_emit(msg_error, text);
    return nullptr;
}

bool prn_job_records()
{
    return (rec_active != 0 || print_settings.print_to_file != 0) && replay_active == 0;
}

int __prn_job_open(const std::string& job_name, const std::string& printer, prn_dialog_opts* options)
{
    if (prn_job_table.size() >= prn_max_jobs) {
        msg_emit(msg_error, "Zu viele Drucker geöffnet"_cp850);
        set_errno(2);
        return -1;
    }
    auto job = std::make_unique<prn_job>();
    job->temp_name = plat::make_temp_file("wolmprn");

    int ambiguous = 0;
    bool cancelled = false;
    if (__prn_resolve_printer(printer, job->printer, ambiguous) == 1) {
        job->bins = prn_printer_bins(job->printer);
        if (!make_devmode(job->printer, nullptr, print_settings.print_orientation, print_settings.print_paper_bin,
                          job->devmode)) {
            if (!job->temp_name.empty())
                plat::remove_file(job->temp_name);
            return -1;
        }
        job->has_devmode = true;
        if (options) {
            cancelled = !open_through_dialog(*job, *options);
        } else if (ambiguous) {
            prn_dialog_opts setup;
            setup.setup_only = 1;
            setup.no_defaults = 1;
            prn_create_dc_dialog(*job, setup);
            cancelled = setup.cancelled != 0;
        } else {
            make_device(*job);
        }
    } else if (options) {
        // The dialog offers every printer and file output, so it is shown
        // even when the name names no printer here.
        options->no_defaults = 1;
        cancelled = !open_through_dialog(*job, *options);
    }
    if (!job->dc && !cancelled) {
        set_errno(2);
        msg_emit(msg_error, (std::string("Kein Drucker konfiguriert für "_cp850) + printer).c_str());
    }

    const int handle = open_handle_file(*job);
    if (handle < 0) {
        msg_emit(msg_error, "Temporäre Datei kann nicht geöffnet werden"_cp850);
        if (!job->temp_name.empty())
            plat::remove_file(job->temp_name);
        return -1;
    }
    job->handle = handle;
    fill_page_values(*job);
    job->orientation = print_settings.print_orientation;
    job->paper_bin = print_settings.print_paper_bin;
    if (raster_computed == 0) {
        __prn_compute_raster(*job);
        raster_fixed = 0;
    }
    job->job_name = job_name;
    prn_job_table.push_back(std::move(job));
    return handle;
}

void __prn_job_free(std::unique_ptr<prn_job> job)
{
    if (job->dc && job->font != 0 && !job->font_cached)
        job->dc->delete_font(job->font);
    job->dc.reset();
    if (job->handle >= 0)
        plat::file_close(job->handle);
    if (!job->temp_name.empty())
        plat::remove_file(job->temp_name);
}

} // namespace wolm
