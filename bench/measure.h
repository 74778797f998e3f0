#pragma once
// Clocks for the benchmark drivers: wall time from the monotonic clock and the CPU time
// of the whole process (every thread, Qt's X connection thread included).
#include <chrono>
#include <cstdio>
#include <ctime>

namespace bench {

inline double wallMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// How long a driver leaves the new window to be mapped and painted before it clicks.
inline constexpr int settleMs = 500;

} // namespace bench
