#include "forms/timer.h"

#include "forms/core/runtime_state.h"

namespace forms {

Timer::Timer(Container* container, const Row& row) : Control(container, row), beat_(detail::clock().beat([this] { fire(); }))
{
    if (row.further.interval > 0) setInterval(*row.further.interval);
}

// A loaded timer takes the interval of the one it copies, and runs as that one does.
Timer::Timer(const Timer& original, const std::string& name)
    : Control(original, name), interval_(original.interval_), beat_(detail::clock().beat([this] { fire(); }))
{
    restart();
}

Timer::~Timer() = default;

std::unique_ptr<Control> Timer::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Timer(*this, name)); }

void Timer::setInterval(Long ms)
{
    if (ms < 0) throw RuntimeError(ErrorKind::InvalidValue, "Interval " + std::to_string(ms.value()));
    // The same interval again keeps the running period: a drop restarted mid-fall
    // keeps its even beat.
    if (ms == interval_) return;
    interval_ = ms;
    restart();
}

void Timer::restart()
{
    beat_->stop();
    if (interval_ > 0 && enabled()) beat_->start(static_cast<std::uint32_t>(interval_.value()));
}

void Timer::fire()
{
    if (interval_ <= 0 || !enabled()) return;
    detail::dispatch("Timer of " + name(), onTimer);
}

} // namespace forms
