/*
 * Holds back the lines of a record and replays them in order. Lines go to rep_run_state.stored
 * first and past the limit to a spill file created on demand; flushing prints the memory part,
 * then rewinds and reads the file, and clears both. Replaying can break the page, which prints
 * footer and header through __rep_section, so store_mode must be off by then or those lines would
 * be added to the list being walked.
 */
#include "print/report/rep_store.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/temp_file.h"
#include "print/report/rep_output.h"
#include "print/report/rep_run.h"
#include "print/report/rep_state.h"
#include "print/report/rep_totals.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

constexpr std::size_t header_size = 10;

int report_failure(const char* what, int number)
{
    msg_emit(msg_error, ("Fehler " + std::to_string(number) + what + rep_run_state.spill_name).c_str());
    rep_run_state.output_enabled = false;
    return -1;
}

int spill_line(const rep_stored_line& line)
{
    rep_run_data& run = rep_run_state;
    if (run.spill_fd < 0) {
        run.spill_name = plat::make_temp_file("wolm");
        run.spill_fd = run.spill_name.empty() ? -1 : plat::file_open(run.spill_name, plat::open_read | plat::open_write);
        if (run.spill_fd < 0) {
            // Below -1 the result is a negated error number; a plain -1, as when no name was made,
            // is reported as EACCES.
            const int number = run.spill_fd < -1 ? -run.spill_fd : EACCES;
            run.spill_fd = -1;
            msg_emit(msg_error, ("Fehler " + std::to_string(number) + " bei OPEN " + run.spill_name).c_str());
            return -1;
        }
    }
    char header[header_size + 1];
    const int style = line.style >= 1 && line.style <= 7 ? line.style : 0;
    std::snprintf(header, sizeof header, "%d%03d%06d", style, line.index, static_cast<int>(line.text.size()));
    std::string record(header, header_size);
    record += line.text;
    record += '\n';
    const int64_t put = plat::file_write(run.spill_fd, record.data(), record.size());
    if (put != static_cast<int64_t>(record.size())) {
        errno = put < 0 ? static_cast<int>(-put) : ENOSPC;
        return __rep_output_error();
    }
    return 0;
}

// The next spilled line: 1, 0 at the end, -1 on a read error.
int read_spilled(int fd, rep_stored_line& line)
{
    char header[header_size];
    int64_t got = plat::file_read(fd, header, header_size);
    if (got == 0)
        return 0;
    if (got != static_cast<int64_t>(header_size))
        return -1;
    int length = 0;
    std::from_chars(header + 4, header + header_size, length);
    std::from_chars(header + 1, header + 4, line.index);
    line.style = header[0] - '0';
    // One byte more than the text takes in the closing line feed, which is dropped below. The
    // length, not the line feed, ends a text, since the text may hold line feeds itself.
    line.text.assign(static_cast<std::size_t>(length) + 1, '\0');
    got = plat::file_read(fd, line.text.data(), line.text.size());
    if (got != static_cast<int64_t>(line.text.size()))
        return -1;
    line.text.pop_back();
    return 1;
}

int print_line(const rep_stored_line& line)
{
    rep_run_data& run = rep_run_state;
    const int bottom = rep_page_lines - run.layout->footer_lines;
    if (rep_line >= bottom && __rep_page_break() < 0)
        return -1;
    if (line.text == "\f") {
        // The record was counted while its lines were kept back, so it is taken out for the footer
        // and header and put back after.
        __rep_totals_sub(run);
        const int r = __rep_page_break();
        __rep_totals_add(run);
        return r;
    }
    return __rep_output_line(line.index, line.text, line.style);
}

} // namespace

int __rep_store_line(int index, const std::string& text, int style)
{
    rep_run_data& run = rep_run_state;
    ++run.stored_count;
    if (run.stored_count <= rep_lines_in_memory) {
        run.stored.push_back(rep_stored_line{index, text, style});
        return 0;
    }
    return spill_line(rep_stored_line{index, text, style});
}

int __rep_flush_lines()
{
    rep_run_data& run = rep_run_state;
    int result = 0;
    for (const rep_stored_line& line : run.stored)
        if (result == 0)
            result = print_line(line);
    if (result == 0 && run.spill_fd >= 0) {
        // Writing left the position at the end of the file.
        plat::file_seek(run.spill_fd, 0, plat::seek_set);
        rep_stored_line line;
        for (int r; result == 0 && (r = read_spilled(run.spill_fd, line)) != 0;)
            result = r < 0 ? report_failure(" bei Lesen ", EIO) : print_line(line);
    }
    // Reached after a failure too, so nothing is left over for the next record.
    rep_store_clear();
    return result;
}

void rep_store_clear()
{
    rep_run_data& run = rep_run_state;
    run.stored.clear();
    run.stored_count = 0;
    if (run.spill_fd >= 0)
        plat::file_close(run.spill_fd);
    run.spill_fd = -1;
    // The name can be set without an open file when opening failed, so it is tested by itself.
    if (!run.spill_name.empty())
        plat::remove_file(run.spill_name);
    run.spill_name.clear();
}

} // namespace wolm
