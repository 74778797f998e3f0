#include "forms/scripted_clock.h"

#include <QAbstractEventDispatcher>

namespace forms::testing {

// A timer's beat as the scripted clock keeps it: its period and when it is next due.
class ScriptedClock::ScriptedBeat final : public detail::Beat {
public:
    ScriptedBeat(ScriptedClock& clock, std::function<void()> elapsed) : clock_(&clock), elapsed_(std::move(elapsed))
    {
        clock_->beats_.insert(this);
    }
    ~ScriptedBeat() override
    {
        if (clock_) clock_->beats_.erase(this);
    }
    void start(std::uint32_t ms) override
    {
        period_ = ms;
        due_ = (clock_ ? clock_->now_ : 0) + ms;
    }
    void stop() override { period_ = 0; }

    // The clock went first: the beat stays, but nothing drives it any more.
    void orphan() { clock_ = nullptr; }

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
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->processEvents(QEventLoop::AllEvents);
    ++pumps_;
    now_ += msPerPump_;
    if (onPump_) onPump_(pumps_);
}

std::unique_ptr<detail::Beat> ScriptedClock::beat(std::function<void()> elapsed)
{
    return std::make_unique<ScriptedBeat>(*this, std::move(elapsed));
}

} // namespace forms::testing
