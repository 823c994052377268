#pragma once
// The channel statements of the application: OPEN, CLOSE, EOF and LINE
// INPUT on numbered channels 1..256 (PRINT to a channel writes through
// __ch_write_text of runtime/channel_handles.h on the channel's handle).
//
// channel_table holds each channel's handle, -1 while it is closed. A
// channel is closed until OPEN succeeds and open until CLOSE succeeds.
// No channel failure shows a message: the returned code or the status pair
// is the only report (codes in runtime/channel_status.h; other non-zero
// results are system error numbers).
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

constexpr int32_t ch_channel_count = 256;

// channel_table[n - 1] is the handle of channel n, -1 when it is closed.
extern int32_t channel_table[ch_channel_count];

// The handle of channel n, or -1 when n is outside 1..256 or the channel
// is closed.
int32_t ch_handle_of(int32_t channel);

// OPEN: opens name (trailing blanks removed, letter case kept) on channel
// for the first letter of mode: "i" input (read-only, text), "o" output
// (created or emptied, text), "a" append (created when missing, text), "r"
// random (read-write, created when missing, binary; record_length must be
// 1..65534). The names "prn", "lpt1".."lpt3" and "lpt1:".."lpt3:" (any
// case) open the print list "WOLM-LISTE" on that printer instead of a file.
// A name that is a symbolic link is refused for "o" and "a" (error 40):
// nothing is written through a link. No sharing restriction is requested.
// The temp_pool index is set to saved_pool_index before returning, in
// every case.
// Result: 0 when opened; 2001 channel outside 1..256; 2002 channel already
// open (it stays as it was); 2004 bad record length; -1 unknown mode letter
// or print list refused; otherwise the system error number (2 not found,
// 13 access denied, 24 too many open files, ...).
int __ch_open(int32_t channel, const char* name, const char* mode, int32_t record_length,
              int32_t saved_pool_index);

// CLOSE: 2001 for a bad channel number; 0 when it was not open; 0 after
// closing (record locks of the handle released; a print list's job ended);
// the system error number when closing failed (the channel stays open).
int __ch_close(int32_t channel);

// EOF: 1 at the end of the file, else 0 (also 0 for a bad or closed
// channel and for output channels). An "i" channel is at its end when its
// read buffer is used up and nothing more can be read, so a loop of LINE
// INPUT while EOF is 0 reads every line exactly once; an "r" channel when
// its position is at or beyond the file's size (its position is kept).
int __ch_eof(int32_t channel);

// LINE INPUT: the next line of an "i" channel. An LF ends the line and is
// not stored (a CR LF pair of the file reads as LF; a lone CR stays in the
// line); the end of the file ends the last line. The result is the
// runtime's line string, reused by every LINE INPUT (copy it to keep it).
// The status pair becomes (0, 0); (2001, 0) for a bad channel number or
// (2006, 0) for a channel not open for input, the result then empty_str;
// (system error number, 0) after a read error, the line string then empty.
str_obj* __ch_line_input(int32_t channel);

} // namespace wolm
