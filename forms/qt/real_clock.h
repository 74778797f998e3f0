#pragma once
// Private to the forms layer: the clock of a lesson as it runs in the classroom.
#include <cstdint>
#include <memory>

#include "forms/core/clock.h"

namespace forms::detail {

class TickWake;

// Monotonic milliseconds, timers of Qt's at millisecond precision, and a pump that
// sleeps until the next event or the next tick.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;
    std::uint32_t now() override;
    void pump() override;
    void idle() override;
    std::unique_ptr<Beat> beat(std::function<void()> elapsed) override;
    void quit() override;

private:
    std::unique_ptr<TickWake> wake_; // made at the first pump that waits
    std::uint32_t lastTick_ = 0;     // the count when the pump before began
};

} // namespace forms::detail
