/*
 * Connects printer jobs to the channel, editor, window and print-service layers through hooks that
 * those layers call. One call at start-up fills the hooks; from then on a printer opened as a
 * channel ends up in the job table, and shutdown empties that table. PRINT gets its target from
 * the shared lprint_handle, opened on demand.
 */
#include "print/printer/prn_install.h"

#include "mask/edit_keys.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_picture.h"
#include "print/printer/prn_printers.h"
#include "print/printer/prn_screen_print.h"
#include "print/printer/prn_state.h"
#include "print/printer/prn_text.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_printer.h"
#include "runtime/con_print_screen.h"
#include "win/win_shutdown.h"

namespace wolm {

namespace {

int job_open(const char* document, const char* printer, const char*)
{
    return __prn_job_open(document, printer, nullptr);
}

const ch_printer_ops printer_ops{job_open, __win_outpri, __win_endpri};

void field_editor_print_screen()
{
    __con_print_screen();
}

// At the program's end every open job is closed, so that documents begun
// are finished (a PDF file is complete, a queue gets its job).
void close_printer_jobs()
{
    prn_close_lprint();
    // Works from the back of the table. A handle with a channel mode is closed through its
    // channel, and the index test then catches a job still in the table. Each round must remove
    // its entry, or the loop would not end.
    while (!prn_job_table.empty()) {
        const int handle = prn_job_table.back()->handle;
        if (ch_mode_of(handle) != ' ')
            __ch_close_fd(handle);
        if (__prn_job_index(handle) >= 0)
            __win_endpri(handle);
    }
}

} // namespace

int prn_install()
{
    prn_printers_when_needed();
    ch_set_printer(&printer_ops);
    print_screen_service = __win_prscrn;
    edit_services.print_screen = field_editor_print_screen;
    print_services.picture = prn_picture_service;
    win_on_shutdown(close_printer_jobs);
    return 1;
}

int32_t prn_lprint_target()
{
    __prn_open_lprint();
    return lprint_handle;
}

} // namespace wolm
