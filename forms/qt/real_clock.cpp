#include "forms/qt/real_clock.h"

#include <chrono>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "forms/qt/tick_wake.h"

namespace forms::detail {

namespace {

class QtBeat final : public Beat {
public:
    explicit QtBeat(std::function<void()> elapsed)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
    }
    void start(std::uint32_t ms) override { timer_.start(static_cast<int>(ms)); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

RealClock::RealClock() = default;
RealClock::~RealClock() = default;

namespace {
// The monotonic clock's whole milliseconds, which the kernel's timer is set in too.
long long monotonicMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
} // namespace

std::uint32_t RealClock::now() { return static_cast<std::uint32_t>(monotonicMs()); }

TickWake& RealClock::wake()
{
    if (!wake_) wake_ = std::make_unique<TickWake>();
    return *wake_;
}

void RealClock::pump()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return;
    // Every pending event is handled and the pump returns. With nothing pending it
    // sleeps until the next event, but no longer than until the tick count moves on
    // (at most 1 ms), so that the caller's next reading of the count is on time; and
    // not at all when the count has moved on since the pump before began. A loop that
    // reads the count and then pumps has read the new count only then, and sleeping
    // through the next millisecond too would make every wait it times a millisecond
    // longer than it asked.
    const std::uint32_t tick = now();
    const bool movedOn = tick != lastTick_;
    lastTick_ = tick;
    if (movedOn) {
        dispatcher->processEvents(QEventLoop::AllEvents);
        return;
    }
    ++sleeps_;
    wake().wait(*dispatcher);
}

void RealClock::pumpUntil(std::uint32_t due)
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return;
    const long long nowMs = monotonicMs();
    lastTick_ = static_cast<std::uint32_t>(nowMs);
    const auto left = static_cast<std::int32_t>(due - lastTick_);
    if (left <= 0) {
        dispatcher->processEvents(QEventLoop::AllEvents);
        return;
    }
    ++sleeps_;
    wake().waitUntil(*dispatcher, nowMs + left);
}

void RealClock::idle()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return;
    ++sleeps_;
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<Beat> RealClock::beat(std::function<void()> elapsed) { return std::make_unique<QtBeat>(std::move(elapsed)); }

void RealClock::quit()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) w->hide();
    QCoreApplication::exit(0);
}

} // namespace forms::detail
