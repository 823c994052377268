#pragma once
// The time one workload takes: wall-clock time by default, or the process's
// processor time (user + system), which a busy machine disturbs less.
#include <chrono>
#include <ctime>

namespace bench {

// Chooses the clock of every stopwatch started afterwards.
void use_cpu_time(bool on);
bool using_cpu_time();

class stopwatch {
public:
    // Starts at construction.
    stopwatch();
    // Milliseconds since construction on the chosen clock.
    double ms() const;

private:
    bool cpu_;
    std::chrono::steady_clock::time_point wall_start_;
    std::clock_t cpu_start_;
};

} // namespace bench
