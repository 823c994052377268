/*
 * Keeps one table entry per handle for open files and print jobs, with mode, buffers and output
 * column. Opening fills the entry through set_state and closing empties it. Output passes through
 * write_bytes, which sends it to a print job, gathers it in a buffer or writes it directly; line
 * input is taken from a buffer that ch_fill_buffer refills. A write failure found while flushing
 * on behalf of something else is kept in write_error and reported by the next write, flush or
 * close.
 */
#include "runtime/channel_handles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plat/file.h"
#include "plat/file_share.h"
#include "runtime/channel_name.h"
#include "runtime/channel_ports.h"
#include "runtime/channel_printer.h"
#include "runtime/lock_table.h"
#include "runtime/print_settings.h"
#include "runtime/status_pair.h"
#include "runtime/sys_fatal.h"

namespace wolm {

ch_handle_state ch_handles[ch_max_handle + 1];

namespace {

constexpr std::size_t device_name_limit = 128;

void set_sys_error(int number)
{
    errno = number;
    last_errno = number;
}

bool in_range(int handle)
{
    return handle >= 0 && handle <= ch_max_handle;
}

bool is_text_mode(char mode)
{
    return mode == 'a' || mode == 'o' || mode == 'x' || mode == 'i';
}

bool has_read_buffer(char mode)
{
    return mode == 'i' || mode == 'x';
}

// Text files written from start to end: their output is gathered.
bool buffers_output(char mode, int32_t target)
{
    // 'x' is left out because its handle also reads; print jobs take their bytes directly.
    return (mode == 'a' || mode == 'o') && target < ch_printer_target_base;
}

// The buffer's bytes to the file (text mode): 0, or the system error number.
int write_out(int handle, ch_handle_state& st)
{
    if (st.write_fill == 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(st.write_fill);
    // Emptied before writing, so bytes that failed are not written a second time.
    st.write_fill = 0;
    const int64_t put = plat::text_write(handle, st.write_buffer, n);
    if (put < 0)
        return static_cast<int>(-put);
    // A short write without an error number is taken as a full disk.
    return static_cast<std::size_t>(put) < n ? ENOSPC : 0;
}

// Writes the buffer out and keeps a failure for the next write or close.
void flush_keeping_failure(int handle)
{
    ch_handle_state& st = ch_handles[handle];
    const int number = write_out(handle, st);
    if (number != 0 && st.write_error == 0)
        st.write_error = number;
}

// Every buffer is written when the process ends, however it ends normally.
struct flush_at_exit {
    flush_at_exit() { std::atexit([] { ch_flush_all(); }); }
} at_exit;

bool is_lpt_name(const std::string& lower)
{
    return lower == "lpt1" || lower == "lpt2" || lower == "lpt3" || lower == "lpt1:" || lower == "lpt2:"
        || lower == "lpt3:";
}

// Resets the entry for a new use and gives it only the buffers its mode needs, keeping one that is
// already there. Bytes still gathered are dropped, so a handle must be flushed before it is set up
// again.
void set_state(int handle, char mode, int32_t target)
{
    ch_handle_state& st = ch_handles[handle];
    st.mode = mode;
    st.read_pos = 0;
    st.read_fill = 0;
    st.out_column = 1;
    st.out_target = target;
    st.text = plat::text_read_state{};
    st.write_fill = 0;
    st.write_error = 0;
    if (buffers_output(mode, target) && !st.write_buffer)
        st.write_buffer = static_cast<char*>(__sys_xmalloc(ch_write_buffer_size));
    if (!buffers_output(mode, target) && st.write_buffer) {
        std::free(st.write_buffer);
        st.write_buffer = nullptr;
    }
    if (has_read_buffer(mode) && !st.read_buffer)
        st.read_buffer = static_cast<char*>(__sys_xmalloc(ch_read_buffer_size));
    if (!has_read_buffer(mode) && st.read_buffer) {
        std::free(st.read_buffer);
        st.read_buffer = nullptr;
    }
}

void clear_state(int handle)
{
    ch_handle_state& st = ch_handles[handle];
    std::free(st.read_buffer);
    std::free(st.write_buffer);
    st = ch_handle_state{};
}

// A print job for the device name; the handle, or -1.
int open_printer(char mode, const std::string& name)
{
    int job = ch_job_open(ch_print_document, name.c_str(), nullptr);
    if (job < 0)
        return -1;
    // The job number serves as the table index, so one beyond the table is ended again and
    // reported as EMFILE.
    if (!in_range(job)) {
        ch_job_end(job);
        set_sys_error(EMFILE);
        return -1;
    }
    set_state(job, mode, job + ch_printer_target_base);
    return job;
}

// 'a' and 'b' append, 'g' and 'o' start with an empty file, 'r' and 'x' create a missing file only
// with write access, and 'i' only reads. An unknown mode sets known to false.
unsigned open_flags_for(char mode, int write_access, bool* known)
{
    *known = true;
    // A file written by name is never written through a link planted at
    // that name: the open is refused instead.
    switch (mode) {
    case 'a':
    case 'b':
        return plat::open_write | plat::open_create | plat::open_append | plat::open_no_link;
    case 'g':
    case 'o':
        return plat::open_write | plat::open_create | plat::open_truncate | plat::open_no_link;
    case 'r':
    case 'x':
        return write_access ? plat::open_read | plat::open_write | plat::open_create : plat::open_read;
    case 'i':
        return plat::open_read;
    default:
        *known = false;
        return 0;
    }
}

bool is_printer_job(int handle)
{
    // Jobs are marked by a target of base plus handle, files opened by name by the target 1.
    return ch_handles[handle].out_target >= ch_printer_target_base;
}

// Bytes to the file or the job: 0, or the system error number.
int write_bytes(int handle, const char* bytes, int32_t length)
{
    if (in_range(handle) && ch_handles[handle].mode != ' ' && is_printer_job(handle)) {
        // Cleared so that a number left from an earlier call is not reported; a failing job that
        // sets none gives EIO.
        errno = 0;
        if (ch_job_out(handle, bytes, length) >= 0)
            return 0;
        int number = errno != 0 ? errno : EIO;
        set_sys_error(number);
        return number;
    }
    if (in_range(handle) && ch_handles[handle].write_buffer) {
        ch_handle_state& st = ch_handles[handle];
        // A failure kept by an earlier flush is reported now, once, and the new bytes are not
        // taken.
        int number = st.write_error;
        st.write_error = 0;
        // The buffer is written first when the new text does not fit behind it. A text longer than
        // the whole buffer falls under this too, so the order in the file holds.
        if (number == 0 && st.write_fill + length > ch_write_buffer_size)
            number = write_out(handle, st);
        if (number != 0) {
            set_sys_error(number);
            return number;
        }
        if (length <= ch_write_buffer_size) {
            std::memcpy(st.write_buffer + st.write_fill, bytes, static_cast<std::size_t>(length));
            st.write_fill += length;
            return 0;
        }
        // A text longer than the buffer goes to the file at once.
    }
    bool text = in_range(handle) && is_text_mode(ch_handles[handle].mode);
    std::size_t n = static_cast<std::size_t>(length);
    int64_t put = text ? plat::text_write(handle, bytes, n) : plat::file_write(handle, bytes, n);
    if (put < 0) {
        set_sys_error(static_cast<int>(-put));
        return static_cast<int>(-put);
    }
    if (static_cast<std::size_t>(put) < n) {
        set_sys_error(ENOSPC);
        return ENOSPC;
    }
    return 0;
}

} // namespace

int ch_flush(int handle)
{
    if (!in_range(handle) || !ch_handles[handle].write_buffer)
        return 0;
    ch_handle_state& st = ch_handles[handle];
    int number = st.write_error;
    st.write_error = 0;
    // Written even if an older failure is pending; the older number is then the one returned.
    const int written = write_out(handle, st);
    if (number == 0)
        number = written;
    if (number != 0)
        set_sys_error(number);
    return number;
}

void ch_flush_before_use(int handle)
{
    if (in_range(handle) && ch_handles[handle].write_fill > 0)
        flush_keeping_failure(handle);
}

void ch_flush_all()
{
    for (int handle = 0; handle <= ch_max_handle; ++handle)
        ch_flush_before_use(handle);
}

int __ch_open_file(int device_flag, const char* name, char mode, int sharing, int write_access)
{
    // Bytes gathered on other handles must reach their files first, as the same file may be opened
    // here again.
    ch_flush_all();
    bool known = false;
    unsigned flags = open_flags_for(mode, write_access, &known);
    if (!known)
        return -1;

    std::string path = ch_name_trimmed(name);
    // Only output modes can become a print job. An empty name means "prn"; with print_via_windows
    // set to 1, a name within the length limit goes to the printer even if it looks like a file's.
    if (device_flag == 1 && path.size() <= device_name_limit && (mode == 'a' || mode == 'o')) {
        std::string lower = path.empty() ? std::string("prn") : ch_name_lowered(path);
        // The job gets the name as written: a printer name may name a file,
        // and file names tell letter cases apart.
        if (lower == "prn" || print_settings.print_via_windows == 1 || is_lpt_name(lower) ||
            __ch_is_port_name(lower.c_str()))
            return open_printer(mode, path.empty() ? lower : path);
    }

    plat::share_mode share = sharing == 2 ? plat::share_deny_read_write
        : sharing == 1                    ? plat::share_deny_none
                                          : plat::share_unrequested;
    int handle = plat::file_open_shared(path, flags, share);
    if (handle < 0) {
        set_sys_error(-handle);
        return -1;
    }
    if (!in_range(handle)) {
        plat::file_close(handle);
        set_sys_error(EMFILE);
        return -1;
    }
    set_state(handle, mode, 1);
    return handle;
}

int __ch_open_fd(int device_flag, const char* name, char mode)
{
    return __ch_open_file(device_flag, name, mode, 0, 1);
}

int ch_adopt_handle(int handle, char mode, int32_t out_target)
{
    if (!in_range(handle))
        return -1;
    set_state(handle, mode, out_target);
    return 0;
}

int ch_register_printer_job(int handle)
{
    if (!in_range(handle))
        return -1;
    // Same marks as in open_printer: bytes go to the job and nothing is gathered.
    set_state(handle, 'a', handle + ch_printer_target_base);
    return 0;
}

int __ch_close_fd(int handle)
{
    if (!in_range(handle))
        return 0;
    if (ch_handles[handle].mode == ' ') {
        set_sys_error(EBADF);
        return -1;
    }
    int result = 0;
    // Gathered bytes go out and locks are released while the handle is still open; after the close
    // its number may be given to another file.
    int unwritten = ch_flush(handle);
    __lock_release_all(handle);
    if (is_printer_job(handle)) {
        if (ch_job_end(handle) < 0) {
            set_sys_error(EBADF);
            result = -1;
        }
    } else {
        int closed = plat::file_close(handle);
        if (closed < 0 && unwritten == 0)
            unwritten = -closed;
    }
    // Cleared on failure as well, so the handle is gone even when -1 is returned.
    clear_state(handle);
    if (unwritten != 0) {
        set_sys_error(unwritten);
        result = -1;
    }
    return result;
}

// Needs a read buffer, which the callers here check by mode. Returns the byte count, 0 at the end,
// or a negative error number; st.text carries the reader's state from one fill to the next.
int ch_fill_buffer(int handle)
{
    ch_handle_state& st = ch_handles[handle];
    int64_t got = plat::text_read(handle, st.read_buffer, ch_read_buffer_size, st.text);
    st.read_pos = 0;
    st.read_fill = got > 0 ? static_cast<int32_t>(got) : 0;
    if (got < 0)
        set_sys_error(static_cast<int>(-got));
    return static_cast<int>(got);
}

int __ch_at_eof(int handle)
{
    if (!in_range(handle) || !has_read_buffer(ch_handles[handle].mode))
        return 0;
    ch_handle_state& st = ch_handles[handle];
    if (st.read_pos < st.read_fill)
        return 0;
    // May read ahead; the bytes stay in the buffer for the next read. A read error counts as the
    // end.
    return ch_fill_buffer(handle) <= 0 ? 1 : 0;
}

int __ch_read_line(int handle, char* buffer, int32_t size)
{
    if (!in_range(handle) || !has_read_buffer(ch_handles[handle].mode) || size < 2)
        return -1;
    ch_handle_state& st = ch_handles[handle];
    int32_t len = 0;
    bool any = false;  // a byte of this line (its end included) was taken
    for (;;) {
        if (st.read_pos >= st.read_fill) {
            int got = ch_fill_buffer(handle);
            if (got < 0)
                return -1;
            if (got == 0)
                break;
        }
        char c = st.read_buffer[st.read_pos++];
        any = true;
        if (c == '\n' || c == '\r')
            break;
        // What does not fit is read and dropped: with size 5, a line "abcdefg" leaves "abcd", and
        // the next call starts after the line end.
        if (len < size - 1)
            buffer[len++] = c;
    }
    buffer[len] = 0;
    if (!any)
        return 0;
    // An empty line returns 1 like a line of one byte, because 0 means the end of the file; the
    // buffer tells them apart.
    return len > 0 ? len : 1;
}

int __ch_write_string(int handle, const char* text)
{
    // Gives back the length or -1 and leaves the output column alone, unlike __ch_write_text,
    // which returns 0 or an error number.
    int32_t length = static_cast<int32_t>(std::strlen(text));
    return write_bytes(handle, text, length) == 0 ? length : -1;
}

int __ch_write_text(int handle, const char* bytes, int32_t length)
{
    if (length <= 0)
        return 0;
    if (in_range(handle)) {
        ch_handle_state& st = ch_handles[handle];
        // Only a lone line feed goes back to column 1; other text adds its byte count, so 5 bytes
        // from column 1 give 6. The column moves even if the write then fails.
        if (length == 1 && bytes[0] == '\n')
            st.out_column = 1;
        else
            st.out_column += length;
    }
    return write_bytes(handle, bytes, length);
}

char ch_mode_of(int handle)
{
    return in_range(handle) ? ch_handles[handle].mode : ' ';
}

int32_t ch_output_column(int handle)
{
    return in_range(handle) ? ch_handles[handle].out_column : 1;
}

void ch_set_output_column(int handle, int32_t column)
{
    if (in_range(handle))
        ch_handles[handle].out_column = column;
}

} // namespace wolm
