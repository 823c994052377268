#pragma once
// The status codes of the channel statements and what each one means.
//
// The channel statements (OPEN, CLOSE, LINE INPUT, PRINT, PRINT USING) leave
// 2001-2006 with meanings of their own. They lie in the range where the
// database engine reports "2000 + system error number", so an error box must
// not read them as system errors: 2002 is "channel already open", not error
// number 2. ch_status_text gives the channel meaning for them.
#include <cstdint>

namespace wolm {

enum ch_status : int32_t {
    ch_bad_channel = 2001,        // channel number outside 1..256
    ch_already_open = 2002,       // OPEN of a channel that is open
    ch_not_open = 2003,           // PRINT to a channel that is not open
    ch_bad_record_length = 2004,  // random OPEN with a record length outside 1..65534
    ch_not_input = 2006,          // LINE INPUT on a channel that is closed or not opened for input
};

// The meaning of a channel status code in German (code page 850,
// NUL-terminated), or null when code is not one of the codes above (2005 is
// not used).
const char* ch_status_text(int32_t code);

} // namespace wolm
