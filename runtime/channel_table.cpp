/*
 * Maps the program's channel numbers to handles through channel_table, where -1 marks a closed
 * channel. Opening checks its arguments, gets a handle from a print job or the file system,
 * registers it with the handle layer and enters it in the table only on success; closing, the
 * end-of-file test and line input start from that entry. Line input collects bytes from the
 * handle's read buffer in one shared string, so a returned line must be used or copied before the
 * next line is read.
 */
#include "runtime/channel_table.h"

#include <cerrno>
#include <string>

#include "plat/file.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_name.h"
#include "runtime/channel_printer.h"
#include "runtime/channel_status.h"
#include "runtime/status_pair.h"
#include "runtime/sys_fatal.h"

namespace wolm {

namespace {

constexpr int32_t max_record_length = 65534;
constexpr int32_t line_growth = 128;
const char* const print_list_name = "WOLM-LISTE";

// The runtime's line string: one buffer for every LINE INPUT, grown in
// steps of line_growth and never shrunk.
str_obj line_string;

bool valid_channel(int32_t channel)
{
    return channel >= 1 && channel <= ch_channel_count;
}

// The capacity leaves out the closing NUL, hence the extra byte in the allocation: a line that has
// filled 128 bytes moves to capacity 256 in a block of 257. The text is NUL-ended after each byte.
void line_append(char c)
{
    if (line_string.len >= line_string.capacity) {
        int32_t capacity = line_string.capacity + line_growth;
        line_string.data =
            static_cast<char*>(sys_xrealloc(line_string.data, static_cast<std::size_t>(capacity) + 1));
        line_string.capacity = capacity;
    }
    line_string.data[line_string.len++] = c;
    line_string.data[line_string.len] = 0;
}

void line_clear()
{
    // Allocated on first use, so that even an empty line has a buffer to hold its NUL.
    if (!line_string.data) {
        line_string.data = static_cast<char*>(__sys_xmalloc(static_cast<std::size_t>(line_growth) + 1));
        line_string.capacity = line_growth;
    }
    line_string.len = 0;
    line_string.data[0] = 0;
}

// Expects trailing blanks to be gone already, since the comparison is exact apart from letter
// case.
bool is_printer_name(const std::string& name)
{
    std::string lower = ch_name_lowered(name);
    return lower == "prn" || lower == "lpt1" || lower == "lpt2" || lower == "lpt3" || lower == "lpt1:"
        || lower == "lpt2:" || lower == "lpt3:";
}

// The print list on the printer name: 0 with the job's handle in *handle,
// or -1.
int open_print_list(const std::string& name, int32_t* handle)
{
    std::string lower = ch_name_lowered(name);
    int job = ch_job_open(print_list_name, lower.c_str(), nullptr);
    if (job < 0)
        return -1;
    // The handle has no slot in the handle table, so the job is ended here; after the failure no
    // caller would know the handle to end it.
    if (job > ch_max_handle) {
        ch_job_end(job);
        errno = EMFILE;
        last_errno = EMFILE;
        return -1;
    }
    ch_register_printer_job(job);
    *handle = job;
    return 0;
}

// Opens the file for the mode: 0 with the handle in *handle, or the system
// error number.
int open_channel_file(const std::string& name, char mode, int32_t* handle)
{
    unsigned flags = 0;
    switch (mode) {
    case 'i':
        flags = plat::open_read;
        break;
    case 'o':  // never written through a link planted at the name
        flags = plat::open_write | plat::open_create | plat::open_truncate | plat::open_no_link;
        break;
    case 'a':
        flags = plat::open_write | plat::open_create | plat::open_append | plat::open_no_link;
        break;
    // No truncation here: existing records stay in place and can be both read and overwritten.
    default:  // 'r'
        flags = plat::open_read | plat::open_write | plat::open_create;
        break;
    }
    int opened = plat::file_open(name, flags);
    if (opened < 0) {
        last_errno = -opened;
        return -opened;
    }
    if (opened > ch_max_handle) {
        plat::file_close(opened);
        last_errno = EMFILE;
        return EMFILE;
    }
    ch_adopt_handle(opened, mode, 1);
    *handle = opened;
    return 0;
}

// All checks come before the open, so a refused call leaves the table and the files as they were.
// The record length matters for mode r alone and is only checked, not kept.
int open_checked(int32_t channel, const char* name, const char* mode, int32_t record_length)
{
    if (!valid_channel(channel))
        return ch_bad_channel;
    if (channel_table[channel - 1] != -1)
        return ch_already_open;
    char letter = mode[0];
    if (letter == 'r' && (record_length < 1 || record_length > max_record_length))
        return ch_bad_record_length;
    if (letter != 'i' && letter != 'o' && letter != 'a' && letter != 'r')
        return -1;

    std::string path = ch_name_trimmed(name);
    int32_t handle = -1;
    // A printer name takes precedence over the mode letter: "PRN" opens a print list with any
    // accepted letter.
    int result = is_printer_name(path) ? open_print_list(path, &handle) : open_channel_file(path, letter, &handle);
    if (result == 0)
        channel_table[channel - 1] = handle;
    return result;
}

} // namespace

int32_t channel_table[ch_channel_count];

namespace {
// Every channel is closed at start-up.
struct all_channels_closed {
    all_channels_closed()
    {
        // Static storage starts as zeros, and 0 would count as an open channel on handle 0.
        for (int32_t& handle : channel_table)
            handle = -1;
    }
} at_start;
} // namespace

int32_t ch_handle_of(int32_t channel)
{
    return valid_channel(channel) ? channel_table[channel - 1] : -1;
}

int __ch_open(int32_t channel, const char* name, const char* mode, int32_t record_length,
              int32_t saved_pool_index)
{
    ch_flush_all();
    int result = open_checked(channel, name, mode, record_length);
    // Restored after failed opens too, and only once name and mode have been read.
    temp_pool.pool_index = saved_pool_index;
    return result;
}

int __ch_close(int32_t channel)
{
    if (!valid_channel(channel))
        return ch_bad_channel;
    int32_t handle = channel_table[channel - 1];
    if (handle == -1)
        return 0;
    // The channel is free afterwards even when the close failed: the
    // system has released the handle all the same, and a second close of
    // it could hit a file opened since.
    int closed = __ch_close_fd(handle);
    channel_table[channel - 1] = -1;
    // EIO stands in when no error number was set, so a failed close cannot return 0 and pass for
    // success.
    if (closed != 0)
        return last_errno != 0 ? last_errno : EIO;
    return 0;
}

int __ch_eof(int32_t channel)
{
    int32_t handle = ch_handle_of(channel);
    if (handle < 0)
        return 0;
    switch (ch_mode_of(handle)) {
    case 'i':
        return __ch_at_eof(handle);
    case 'r': {
        // Record files are judged by their position: in a file of 200 bytes, position 199 gives 0
        // and position 200 gives 1. An empty file is at its end at once, and a failed query counts
        // as not at the end.
        int64_t position = plat::file_seek(handle, 0, plat::seek_current);
        int64_t size = plat::file_size(handle);
        if (position < 0 || size < 0)
            return 0;
        return size == 0 || position >= size ? 1 : 0;
    }
    default:
        return 0;
    }
}

// Gathers bytes up to the next LF, which is consumed but not stored. The end of the file closes a
// line just as an LF does, with status 0, so a last line without LF is still returned. A call at
// the very end gives an empty line, which only __ch_eof beforehand can tell from a blank one.
str_obj* __ch_line_input(int32_t channel)
{
    if (!valid_channel(channel)) {
        status_set(ch_bad_channel, 0);
        return &empty_str;
    }
    int32_t handle = channel_table[channel - 1];
    if (handle < 0 || ch_mode_of(handle) != 'i') {
        status_set(ch_not_input, 0);
        return &empty_str;
    }
    line_clear();
    ch_handle_state& st = ch_handles[handle];
    for (;;) {
        if (st.read_pos >= st.read_fill) {
            int got = ch_fill_buffer(handle);
            if (got < 0) {
                // The part of the line gathered before the read error is dropped, so the caller
                // gets an empty text with the error status.
                line_clear();
                status_set(-got, 0);
                return &line_string;
            }
            if (got == 0)
                break;
        }
        char c = st.read_buffer[st.read_pos++];
        if (c == '\n')
            break;
        line_append(c);
    }
    status_set(0, 0);
    return &line_string;
}

} // namespace wolm
