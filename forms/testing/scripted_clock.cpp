#include "forms/scripted_clock.h"

#include <algorithm>

#include "forms/testing/pupil_backend.h"

namespace forms::testing {

// A timer's beat as the scripted clock keeps it: its period and when it is next due.
class ScriptedClock::ScriptedBeat final : public detail::Beat {
public:
    ScriptedBeat(ScriptedClock& clock, std::function<void()> elapsed) : clock_(&clock), elapsed_(std::move(elapsed))
    {
        clock_->beats_.push_back(this);
    }
    ~ScriptedBeat() override
    {
        if (clock_) std::erase(clock_->beats_, this);
    }
    void start(std::uint32_t ms) override
    {
        period_ = ms;
        due_ = (clock_ ? clock_->now_ : 0) + ms;
    }
    void stop() override { period_ = 0; }

    // The clock went first: the beat stays, but nothing drives it any more.
    void orphan() { clock_ = nullptr; }

    bool running() const { return period_ > 0; }
    // Milliseconds from `now` until the beat falls due; 0 if it is overdue, as after
    // the time was moved on without firing.
    std::uint32_t dueIn(std::uint32_t now) const
    {
        const auto in = static_cast<std::int32_t>(due_ - now);
        return in > 0 ? static_cast<std::uint32_t>(in) : 0;
    }
    // One period has passed at `now`: the next falls due a period later, as a real
    // timer keeps its beat.
    void elapse(std::uint32_t now)
    {
        due_ = now + period_;
        elapsed_();
    }

private:
    ScriptedClock* clock_;
    std::function<void()> elapsed_;
    std::uint32_t period_ = 0; // 0 while stopped
    std::uint32_t due_ = 0;
};

ScriptedClock::~ScriptedClock()
{
    for (ScriptedBeat* beat : beats_) beat->orphan();
}

void ScriptedClock::pump()
{
    backend::runPending();
    ++pumps_;
    now_ += msPerPump_;
    if (onPump_) onPump_(pumps_);
}

void ScriptedClock::advance(std::uint32_t ms)
{
    // The end is fixed first: a handler that pumps moves the time on by itself.
    const std::uint32_t end = now_ + ms;
    for (;;) {
        const auto left = static_cast<std::int32_t>(end - now_);
        if (left < 0) return;
        ScriptedBeat* next = nullptr;
        std::uint32_t soonest = 0;
        for (ScriptedBeat* beat : beats_) {
            if (!beat->running()) continue;
            const std::uint32_t in = beat->dueIn(now_);
            if (in <= static_cast<std::uint32_t>(left) && (!next || in < soonest)) {
                next = beat;
                soonest = in;
            }
        }
        if (!next) break;
        now_ += soonest;
        next->elapse(now_);
    }
    now_ = end;
}

std::unique_ptr<detail::Beat> ScriptedClock::beat(std::function<void()> elapsed)
{
    return std::make_unique<ScriptedBeat>(*this, std::move(elapsed));
}

} // namespace forms::testing
