/*
 * Collects raw bytes in one file per job and hands them over when the document ends. The first
 * __prn_raw_out opens the target through start_raw, later calls append to it, and prn_raw_end
 * closes it. The job's raw_started, raw_fd, raw_spool and raw_port_file carry the state between
 * the calls.
 */
#include "print/printer/prn_raw.h"

#include <cerrno>
#include <string>

#include "plat/file.h"
#include "plat/fresh_file.h"
#include "plat/fs_ops.h"
#include "plat/raw_print.h"
#include "plat/temp_file.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

int fail()
{
    errno = -1;
    last_errno = -1;
    return -1;
}

bool start_raw(prn_job& job)
{
    if (prn_port_is_queue(job.printer)) {
        job.raw_spool = plat::make_temp_file("wolmraw");
        if (job.raw_spool.empty())
            return false;
        job.raw_fd = plat::file_open(job.raw_spool, plat::open_write | plat::open_append);
    } else {
        // A port's device takes the bytes as they come; a port's file is
        // made afresh and takes its name when the document ends, never
        // written through a link planted at the name.
        plat::path_status status;
        if (plat::stat_path(job.printer.port, status) == 0 && status.is_device)
            job.raw_fd = plat::file_open(job.printer.port, plat::open_write);
        else
            job.raw_fd = plat::fresh_file_open(job.printer.port, job.raw_port_file) == 0 ? job.raw_port_file.handle : -1;
    }
    // raw_started stays 0 after a failed open, so the next output tries again; the spool file must
    // not be left behind.
    if (job.raw_fd < 0) {
        if (!job.raw_spool.empty())
            plat::remove_file(job.raw_spool);
        job.raw_spool.clear();
        return false;
    }
    job.raw_started = 1;
    return true;
}

} // namespace

int __prn_raw_out(prn_job& job, const char* text, int length)
{
    if (!job.dc)
        return fail();
    if (!job.raw_started && !start_raw(job))
        return fail();
    std::string out;
    out.reserve(static_cast<std::size_t>(length) + 10);
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\n')
            out += '\r';
        out += text[i];
    }
    // A short write counts as a failure. The result counts the added CRs: "a", LF, "b" is 3 bytes
    // in and 4 out.
    const int64_t put = plat::file_write(job.raw_fd, out.data(), out.size());
    if (put < 0 || static_cast<std::size_t>(put) != out.size())
        return fail();
    return static_cast<int>(put);
}

void prn_raw_end(prn_job& job)
{
    if (!job.raw_started)
        return;
    // A handle in raw_port_file means the file was opened by fresh_file_open and needs the commit
    // to get its name; a device or spool file is just closed.
    if (job.raw_port_file.handle >= 0)
        plat::fresh_file_commit(job.raw_port_file);
    else
        plat::file_close(job.raw_fd);
    job.raw_fd = -1;
    job.raw_started = 0;
    // Submitted only after the close above, so that the queue gets the complete file, and deleted
    // once handed over.
    if (!job.raw_spool.empty()) {
        plat::raw_print_file(job.printer.device, raw_document_name, job.raw_spool);
        plat::remove_file(job.raw_spool);
        job.raw_spool.clear();
    }
}

} // namespace wolm
