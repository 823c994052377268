#pragma once
// Wall-clock time of one workload.
#include <chrono>

namespace bench {

class stopwatch {
public:
    // Starts at construction.
    stopwatch();
    // Milliseconds since construction.
    double ms() const;

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace bench
