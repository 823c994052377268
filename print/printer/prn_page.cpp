/*
 * Takes a job through its document and pages to its close. Starting a page applies changed
 * settings and opens the document if none is open; closing the handle ends whatever is still open
 * before the job is freed. The print settings, with the shared rec_active and replay_active,
 * decide whether output goes to the device or to a recorder file, and rec_fd and rec_temp_name
 * hold the recording under way.
 */
#include "print/printer/prn_page.h"

#include <cerrno>
#include <cstdio>

#include "plat/fs_ops.h"
#include "plat/temp_file.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_raster.h"
#include "print/printer/prn_raw.h"
#include "print/printer/prn_state.h"
#include "print/printer/rec_write.h"
#include "runtime/channel_handles.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"

namespace wolm {

using namespace wolm::literals;

void __prn_apply_devmode(prn_job& job)
{
    if (!job.dc)
        return;
    // The settings are compared with the values the job last took over, so the device is set up
    // again only after a change. An orientation other than 1 or 2, or a bin of 0 or less, keeps
    // that part of the old set-up: orientation 2 with bin 0 changes the orientation alone.
    if (!job.bins.empty() && job.has_devmode && !job.printer.device.empty() &&
        (print_settings.print_orientation != job.orientation || print_settings.print_paper_bin != job.paper_bin)) {
        plat::print_page_setup setup = job.devmode;
        if (print_settings.print_orientation == 1 || print_settings.print_orientation == 2)
            setup.orientation = print_settings.print_orientation;
        if (print_settings.print_paper_bin > 0)
            setup.paper_bin = print_settings.print_paper_bin;
        job.devmode = setup;
        // The device returns to its default font before its set-up changes; __prn_start_page
        // selects the job's font again afterwards.
        job.dc->select_font(0);
        job.dc->set_page_setup(setup);
        __prn_page_size(job);
        const plat::print_caps caps = job.dc->caps();
        job.res_x = caps.dpi_x;
        job.res_y = caps.dpi_y;
        job.colours = caps.colours;
    }
    job.orientation = print_settings.print_orientation;
    job.paper_bin = print_settings.print_paper_bin;
}

namespace {

// The recorder file cannot be opened (a link at its name is refused): the
// document is not recorded, and the user is told.
void recorder_open_failed()
{
    char text[120];
    std::snprintf(text, sizeof text, "Fehler %d beim Öffnen der Autorecorder-Datei"_cp850, errno);
    msg_emit(msg_error, text);
}

} // namespace

// rec_fd is not touched here; closing the recorder file is the work of __prn_end_doc.
void __rec_discard()
{
    rec_active = 0;
    if (!rec_temp_name.empty())
        plat::remove_file(rec_temp_name);
    rec_temp_name.clear();
}

void __prn_start_doc(prn_job& job)
{
    if (!job.dc)
        return;
    job.doc_started = 1;
    job.page_count = 0;
    // The preview is tested first, so with print_via_windows, print_preview and print_to_file all
    // 1 a preview recording is made and the named recorder file stays untouched. A replay fails
    // this test and passes the next one, so it reaches the device whatever the settings are.
    if (print_settings.print_via_windows != 0 && print_settings.print_preview != 0 && replay_active == 0) {
        __rec_discard();
        rec_active = 1;
        rec_temp_name = plat::make_temp_file("wolmrec");
        errno = 0;
        rec_fd = rec_temp_name.empty() ? -1 : __ch_open_fd(0, rec_temp_name.c_str(), 'a');
        if (rec_fd < 0) {
            recorder_open_failed();
            return;
        }
        rec_write_document(job);
    } else if (print_settings.print_via_windows == 0 || print_settings.print_to_file == 0 || replay_active != 0) {
        job.dc->start_doc(job.job_name);
    } else {
        errno = 0;
        rec_fd = __ch_open_fd(0, print_settings.recorder_file_name.c_str(), 'a');
        if (rec_fd < 0)
            recorder_open_failed();
        else
            rec_write_document(job);
    }
}

void __prn_end_doc(prn_job& job)
{
    if (!job.dc)
        return;
    job.doc_started = 0;
    // Mirrors the choice made in __prn_start_doc: rec_active stays 1 until the job closes, so a
    // preview document takes the other branch and has its file closed there.
    if (print_settings.print_via_windows == 0 || (rec_active == 0 && print_settings.print_to_file == 0) ||
        replay_active != 0) {
        job.dc->end_doc();
    } else if (rec_fd >= 0) {
        __ch_close_fd(rec_fd);
        rec_fd = -1;
    }
}

void __prn_start_page(prn_job& job)
{
    if (!job.dc)
        return;
    __prn_apply_devmode(job);
    if (!job.doc_started)
        __prn_start_doc(job);
    // Asked only after __prn_start_doc, which sets rec_active for a preview. Asked earlier, the
    // first page of a preview would be started on the device.
    const bool records = prn_job_records();
    if (!records)
        job.dc->start_page();
    job.dc->select_font(job.font);
    job.dc->set_text_colour(job.text_colour);
    if (job.pen)
        job.dc->set_pen(job.pen_colour, job.pen_width);
    // Computing the raster for a pending font can change the columns and rows, so they are kept
    // here and put back below when the raster is fixed.
    const int columns = raster_columns, rows = raster_rows;
    if (job.pending_font) {
        __prn_compute_raster(job);
        job.pending_font.reset();
    }
    if (job.pending_pos) {
        __prn_set_grid_pos(job, job.pending_pos->column, job.pending_pos->row);
        job.pending_pos.reset();
    }
    if (raster_fixed) {
        raster_columns = columns;
        raster_rows = rows;
    }
    job.page_open = 1;
    if (records) {
        rec_write_page(job);
        __prn_write_font_record(job);
        rec_write_colours(job);
        rec_write_pen(job);
    }
    job.page_count += 1;
    job.off_page = 0;
}

void __prn_end_page(prn_job& job)
{
    if (!job.dc)
        return;
    job.x = 0;
    job.y = 0;
    job.column = 1.0;
    job.page_open = 0;
    if (!prn_job_records())
        job.dc->end_page();
}

int __win_endpri(int handle)
{
    const int index = __prn_job_index(handle);
    if (index < 0) {
        __prn_job_get(handle, "__win_endpri");
        return -1;
    }
    prn_job& job = *prn_job_table[static_cast<std::size_t>(index)];
    if (job.dc && print_settings.print_via_windows == 1) {
        if (job.page_open)
            __prn_end_page(job);
        if (job.doc_started)
            __prn_end_doc(job);
    }
    // Raw output collected for the printer goes out whatever the switch
    // says by now.
    if (job.raw_started)
        prn_raw_end(job);
    if (handle == lprint_handle)
        lprint_handle = -1;
    // The job leaves the table before it is freed, so a lookup by handle cannot find it half
    // dismantled. The reference job must not be used after the free.
    std::unique_ptr<prn_job> gone = std::move(prn_job_table[static_cast<std::size_t>(index)]);
    prn_job_table.erase(prn_job_table.begin() + index);
    __prn_job_free(std::move(gone));
    __prn_delete_cached_fonts();
    if (rec_active != 0 && replay_active == 0 && preview_active == 0) {
        // Cleared before the preview is called, so that jobs it opens do not count as part of this
        // recording. The temporary file is deleted as soon as the call returns, so the preview
        // must have finished with it by then.
        rec_active = 0;
        if (print_services.preview)
            print_services.preview(rec_temp_name.c_str(), print_settings.preview_kind);
        __rec_discard();
    }
    return 0;
}

void prn_close_lprint()
{
    if (lprint_handle == -1)
        return;
    const int handle = lprint_handle;
    // Cleared before the close, which can lead back into this layer through __win_endpri: a nested
    // call then returns at once instead of closing the handle twice.
    lprint_handle = -1;
    __ch_close_fd(handle);
}

} // namespace wolm
