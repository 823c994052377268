#pragma once
// The outcome of the last database or file statement, and the last system
// error number.
//
// Every database and file statement leaves a status pair that the calling
// routine tests: 0/0 is success. Codes are grouped by thousands: 1000-1999
// are database faults (sub-codes 901-927 say which check failed; 1901 = the
// user gave up waiting for a record lock); the engine reports a failed file
// or page I/O as 2000 + the system error number with that number as
// sub-code; the channel statements use 2001-2006 with meanings of their own
// (runtime/channel_status.h).
//
// last_errno is the runtime's last system error number (errno values of this
// system), set by the channel and file statements.
#include <cstdint>

namespace wolm {

struct status_pair_t {
    int32_t code = 0;
    int32_t sub_code = 0;
};

extern status_pair_t status_pair;
extern int32_t last_errno;

// status_pair := (code, sub_code).
inline void status_set(int32_t code, int32_t sub_code)
{
    status_pair.code = code;
    status_pair.sub_code = sub_code;
}

} // namespace wolm
