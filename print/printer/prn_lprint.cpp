/*
 * Manages the single LPRINT job, held in lprint_handle with -1 for closed, and the printer name it
 * opens on. A plain open goes through the channel layer, whose printer hook makes the job; the
 * dialog path makes the job itself and registers the handle with the channels afterwards. Both a
 * new name and the dialog close the current job first.
 */
#include "print/printer/prn_lprint.h"

#include <cerrno>

#include "print/printer/prn_dialog.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_state.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_name.h"
#include "runtime/channel_printer.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace wolm {

int __prn_set_printer(const std::string& name)
{
    // The open job is closed even when the new name is then refused.
    prn_close_lprint();
    std::string trimmed = ch_name_trimmed(name.c_str());
    if (trimmed.size() > prn_name_limit) {
        msg_emit(msg_error, ("Druckername zu lang: " + trimmed).c_str());
        return 1;
    }
    if (trimmed.empty())
        trimmed = "prn";
    printer_name = trimmed;
    printer_name_string = trimmed;
    return 1;
}

int __prn_open_lprint()
{
    if (lprint_handle != -1)
        return 1;
    // Cleared so that a nonzero errno after a failure stems from this open; if it stays 0,
    // last_errno supplies the number.
    errno = 0;
    const int handle = __ch_open_fd(1, printer_name.c_str(), 'a');
    if (handle < 0) {
        msg_beep();
        const int number = errno != 0 ? errno : last_errno;
        msg_emit(msg_error, ("Fehler " + std::to_string(number) + " bei OPEN Drucker: " + printer_name).c_str());
        return 1;
    }
    lprint_handle = handle;
    ch_set_output_column(handle, 1);
    return 1;
}

prn_job* __prn_job_find(const char* caller)
{
    if (lprint_handle == -1)
        __prn_open_lprint();
    // The open returns 1 on failure too, so only the handle tells whether it worked.
    if (lprint_handle == -1)
        return nullptr;
    return __prn_job_get(lprint_handle, caller);
}

int __prn_open_job_dialog(prn_dialog_opts& options)
{
    prn_close_lprint();
    std::string name = ch_name_trimmed(printer_name.c_str());
    if (name.empty() || name.size() > prn_name_limit)
        name = "prn";
    const int handle = __prn_job_open(ch_print_document, name, &options);
    if (handle < 0)
        return 0;
    // A cancelled dialog still leaves a job with a valid handle in the table, so it has to be
    // closed here, as does one whose handle is above ch_max_handle.
    if (handle > ch_max_handle || options.cancelled) {
        __win_endpri(handle);
        return 0;
    }
    ch_register_printer_job(handle);
    lprint_handle = handle;
    return 1;
}

int prn_dialog_orientation = 0;

int __prn_dialog_open(int& request, const std::string& caption)
{
    std::unique_ptr<prn_dialog_opts> options = __prn_dialog_options_new();
    if (!caption.empty())
        options->caption = caption;
    options->setup_only = request == 1 ? 1 : 0;
    // request goes in as 1 for set-up only and comes back as 1 when the job is open, otherwise 0.
    request = __prn_open_job_dialog(*options);
    prn_dialog_orientation = options->orientation;
    __prn_dialog_options_free(std::move(options));
    return 0;
}

} // namespace wolm
