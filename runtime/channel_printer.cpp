/*
 * Forwards print-job calls through one installed table of function pointers, which can be replaced
 * or removed at run time. Each forwarder checks both the table and its own entry, so a table may
 * leave entries null and those calls give -1.
 */
#include "runtime/channel_printer.h"

namespace wolm {

namespace {
const ch_printer_ops* installed = nullptr;
}

const char* ch_print_document = "WOLM";

const ch_printer_ops* ch_set_printer(const ch_printer_ops* ops)
{
    const ch_printer_ops* previous = installed;
    installed = ops;
    return previous;
}

const ch_printer_ops* ch_printer()
{
    return installed;
}

int ch_job_open(const char* document, const char* printer, const char* options)
{
    if (!installed || !installed->job_open)
        return -1;
    return installed->job_open(document, printer, options);
}

int ch_job_out(int handle, const char* bytes, int length)
{
    if (!installed || !installed->job_out)
        return -1;
    return installed->job_out(handle, bytes, length);
}

int ch_job_end(int handle)
{
    if (!installed || !installed->job_end)
        return -1;
    return installed->job_end(handle);
}

} // namespace wolm
