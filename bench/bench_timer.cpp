#include "bench/bench_timer.h"

namespace bench {

stopwatch::stopwatch() : start_(std::chrono::steady_clock::now()) {}

double stopwatch::ms() const
{
    const auto d = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace bench
