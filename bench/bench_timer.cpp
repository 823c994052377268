/*
 * Measures elapsed milliseconds as a difference from readings taken at construction; each
 * stopwatch keeps its own copy of the clock choice.
 */
#include "bench/bench_timer.h"

namespace bench {

namespace {
bool cpu_clock = false;
}

void use_cpu_time(bool on)
{
    cpu_clock = on;
}

bool using_cpu_time()
{
    return cpu_clock;
}

stopwatch::stopwatch()
    : cpu_(cpu_clock), wall_start_(std::chrono::steady_clock::now()), cpu_start_(std::clock())
{
}

double stopwatch::ms() const
{
    // Multiplying by 1000.0 first keeps fractions: at 1000000 ticks per second, 2500 ticks give
    // 2.5.
    if (cpu_)
        return 1000.0 * static_cast<double>(std::clock() - cpu_start_) / CLOCKS_PER_SEC;
    const auto d = std::chrono::steady_clock::now() - wall_start_;
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace bench
