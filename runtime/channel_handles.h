#pragma once
// The handle layer of the channels: files and printer jobs by handle.
//
// It serves the channel statements, the database engine, the report
// generator, the printing layer and the external-program support: opening
// by mode letter with an optional sharing request and printer device names,
// a 512-byte buffered line reader, and text output that keeps an output
// column and goes to a file or to a printer job.
//
// Handles are this system's file handles (a printer job's handle is its
// spool file's handle). Only handles 0..ch_max_handle are kept open here: an
// open that yields a higher handle is undone and fails with error number 24
// (too many open files).
//
// Mode letters (text modes read CR LF as LF and stop at Ctrl-Z, and write
// each LF as CR LF; see plat/text_file.h):
//   "a" append, text (write-only, created when missing)
//   "b" append, binary
//   "g" create, binary (write-only, truncated)
//   "o" create, text (write-only, truncated)
//   "r" binary; read-write and created when missing with write access,
//       read-only without
//   "x" text; read-write and created when missing with write access,
//       read-only without; has a read buffer
//   "i" text, read-only; has a read buffer
//
// Text written to a file opened "a" or "o" is gathered in a write buffer of
// ch_write_buffer_size bytes, so that a line costs no system call. The
// buffer goes to the file when it is full, when the handle is closed or
// locked, before this layer opens any file (the program may open the same
// file by name to read it), before the program waits for a key, and
// before another program is started (runtime/run_exec.h and the window
// layer's document opener call ch_flush_all), and at the end of the
// process. A write that fails there is kept and reported by the next
// write to the handle or by its close, so no failure goes unreported.
//
// Failures set the runtime's system error number: last_errno
// (runtime/status_pair.h) and errno alike.
#include <cstdint>

#include "plat/text_file.h"

namespace wolm {

constexpr int32_t ch_max_handle = 1006;
constexpr int32_t ch_read_buffer_size = 512;
constexpr int32_t ch_write_buffer_size = 65536;
constexpr int32_t ch_printer_target_base = 1000;  // output target of a job: handle + 1000

struct ch_handle_state {
    char mode = ' ';            // letter the handle was opened with; ' ' = not open here
    int32_t out_column = 1;     // 1-based column of the next character written
    int32_t read_pos = 0;       // next unread byte in read_buffer
    int32_t read_fill = 0;      // valid bytes in read_buffer (0 = empty)
    int32_t out_target = 1;     // 1 a file; handle + 1000 a printer job
    char* read_buffer = nullptr;  // ch_read_buffer_size bytes for "i" and "x"
    plat::text_read_state text;   // carry-over of text-mode reading
    char* write_buffer = nullptr;  // ch_write_buffer_size bytes for files "a" and "o"
    int32_t write_fill = 0;        // bytes in write_buffer not yet written
    int32_t write_error = 0;       // system error number of a failed write not yet reported
};

// Handle states 0..ch_max_handle.
extern ch_handle_state ch_handles[ch_max_handle + 1];

// Opens name (code page 850 program path; trailing blanks ignored).
// device_flag 1 with mode "a" or "o" and a name of at most 128 characters:
// an empty name counts as "prn"; the lower-cased name is a printer when it
// is "prn", "lpt1".."lpt3" (with or without ":"), an installed port name
// (runtime/channel_ports.h), or any name while print_via_windows is 1
// (runtime/print_settings.h); a printer is opened as a print job
// (runtime/channel_printer.h) under the name as given (its letter case
// kept: it may name a file).
// sharing: 2 deny read/write, 1 deny none, other values no sharing request
// (plat/file_share.h). write_access selects read-write for "r" and "x".
// A file opened to be written ("a", "b", "g", "o") whose name is a
// symbolic link is refused with error number 40 (ELOOP): nothing is
// written through a link planted at the name.
// Result: the handle, or -1 with the system error number set (-1 for an
// unknown mode letter or a refused print job; 24 for a handle above
// ch_max_handle).
int __ch_open_file(int device_flag, const char* name, char mode, int sharing, int write_access);

// __ch_open_file with no sharing request and write access.
int __ch_open_fd(int device_flag, const char* name, char mode);

// Takes a handle opened by the caller into this layer with the given mode
// letter and output target (1 a file, handle + 1000 a print job): read
// position and fill 0, output column 1, a read buffer for "i" and "x".
// 0, or -1 for a handle outside 0..ch_max_handle.
int ch_adopt_handle(int handle, char mode, int32_t out_target);

// Makes an already opened print job's handle an append-mode printer handle
// of this layer (for jobs the printing layer opens itself). 0, or -1 for a
// handle outside 0..ch_max_handle.
int ch_register_printer_job(int handle);

// Handles outside 0..ch_max_handle give 0 and nothing happens. A handle open
// in this layer has its write buffer written, its record locks released
// and is closed (a print job ended through the printing layer); its
// buffers are freed and its mode becomes ' ' even when the write or the
// close fails, because the system releases a handle whose close failed all
// the same. Result: 0, or -1 with the system error number set (that of the
// buffer's write when it failed; 9 for a handle that is not open in this
// layer, which is left alone: it may belong to someone else by now).
int __ch_close_fd(int handle);

// The next line of an "i" or "x" handle into buffer (size bytes, size >= 2):
// LF and CR both end a line and neither is stored; the text is NUL-ended.
// A line longer than size - 1 bytes is cut to size - 1 bytes and the rest of
// it skipped, so the next call starts with the next line.
// Result: the line's stored length, 1 for an empty line (the buffer then
// holds an empty text) so that 0 can mean end of file; a last line without
// line end is returned like any other. 0 at end of file; -1 when the handle
// is not an "i"/"x" handle of this layer, size < 2, or on a read error.
int __ch_read_line(int handle, char* buffer, int32_t size);

// For "i"/"x" handles: 0 while the read buffer holds unread bytes;
// otherwise the buffer is refilled and the result is 1 when nothing could
// be read. Other handles 0.
int __ch_at_eof(int handle);

// Refills the read buffer of an "i"/"x" handle whose buffer is used up:
// the number of bytes now in it, 0 at the end of the text, or -errno.
int ch_fill_buffer(int handle);

// Writes what the handle's write buffer holds to its file: 0, or the
// system error number of a failed write (set as the runtime's error, and
// reported once: a failure kept from an earlier flush is given now). Other
// handles 0.
int ch_flush(int handle);

// Writes the write buffers of every handle to their files; a failure is
// kept for the handle's next write or its close.
void ch_flush_all();

// Writes the handle's buffer before the handle is used in another way (a
// lock, a seek); a failure is kept for its next write or its close.
void ch_flush_before_use(int handle);

// Writes the NUL-terminated text to the file (text mode for text handles)
// or to the print job. Result: the number of bytes written, or -1 with the
// system error number set.
int __ch_write_string(int handle, const char* text);

// length 0 writes nothing and gives 0. A text of exactly one "\n" sets the
// output column to 1, any other adds its length. Then the bytes go to the
// file (through its write buffer for "a" and "o") or the print job.
// Result: 0, or the system error number of a failed write, this one or a
// kept one of the handle's buffer (28 when the file took fewer bytes; 5
// when a print job refused the output without naming an error).
int __ch_write_text(int handle, const char* bytes, int32_t length);

// Mode letter of a handle (' ' when not open here or out of range) and its
// output column (1 out of range); the printing layer sets the column to 1
// when it opens its list job.
char ch_mode_of(int handle);
int32_t ch_output_column(int handle);
void ch_set_output_column(int handle, int32_t column);

} // namespace wolm
