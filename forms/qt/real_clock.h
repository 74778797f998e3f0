#pragma once
// Private to the forms layer: the clock of a lesson as it runs in the classroom.
#include <cstdint>
#include <memory>

#include "forms/core/clock.h"

namespace forms::detail {

class TickWake;

// Monotonic milliseconds, timers on the kernel's clock to the nanosecond, and a pump that
// sleeps until the next event, or the next tick, or the tick a waiting loop asked for.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;
    std::uint32_t now() override;
    void pump() override;
    void pumpUntil(std::uint32_t due) override;
    void idle() override;
    std::unique_ptr<Beat> beat(std::function<void()> elapsed) override;
    void quit() override;

    // How many times a pump has gone to sleep, each sleep ending in one wake-up.
    long long sleeps() const { return sleeps_; }

private:
    TickWake& wake();

    std::unique_ptr<TickWake> wake_; // made at the first pump that waits
    std::uint32_t lastTick_ = 0;     // the count when the pump before began
    long long sleeps_ = 0;
};

} // namespace forms::detail
