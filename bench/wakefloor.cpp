// bench_wakefloor — what it costs this machine to wake a sleeping process 1000 times a
// second, with nothing else to do: a kernel timer every millisecond and one poll for
// it, for 2 s. Prints wake_cpu_ratio, the CPU time over the wall time. A lesson that
// polls the tick count wakes as often, so no run at "20" can cost less than this.
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "bench/measure.h"

int main()
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (fd < 0) return 1;
    itimerspec every{};
    every.it_value.tv_nsec = 1000000L;
    every.it_interval.tv_nsec = 1000000L;
    timerfd_settime(fd, 0, &every, nullptr);
    const double wall0 = bench::wallMs(), cpu0 = bench::cpuMs();
    for (int i = 0; i < 2000; ++i) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, -1);
        std::uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) < 0) return 1;
    }
    const double wall = bench::wallMs() - wall0, cpu = bench::cpuMs() - cpu0;
    std::printf("wake_cpu_ratio=%.5f wake_us=%.2f\n", cpu / wall, cpu * 1000 / 2000);
    return 0;
}
