/*
 * Reads the steady POSIX clock and sleeps with nanosleep, keeping no state.
 */
#include "plat/clock_wait.h"

#include <cerrno>
#include <time.h>

namespace plat {

int64_t monotonic_ms()
{
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleep_ms(int ms)
{
    if (ms <= 0)
        return;
    struct timespec left {};
    left.tv_sec = ms / 1000;
    left.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // A signal leaves the unslept time in left, so the loop sleeps only the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace plat
