#pragma once
// Events between a test and the processes it starts, one byte on a pipe
// each: a process that waits for one waits for the event itself, never for
// a time.
#include <poll.h>
#include <unistd.h>

namespace isam_test {

inline void send_byte(int fd)
{
    const char c = 1;
    (void)!write(fd, &c, 1);
}

// Waits for the next byte; false when the other end was closed.
inline bool wait_byte(int fd)
{
    char c = 0;
    return read(fd, &c, 1) == 1;
}

// Whether a byte waits on the pipe (a process working in rounds asks this
// between them whether to stop).
inline bool byte_waiting(int fd)
{
    struct pollfd p {fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

} // namespace isam_test
