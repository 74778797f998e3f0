#include "forms/qt/real_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

#include <sys/timerfd.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "forms/qt/tick_wake.h"

namespace forms::detail {

namespace {

// A kernel timer that repeats the period to the nanosecond. A timer of Qt's sleeps in
// whole milliseconds rounded up, so each of its beats came up to a millisecond after
// its moment, half a millisecond on average, on top of whatever the machine adds.
class KernelBeat final : public Beat {
public:
    KernelBeat(int fd, std::function<void()> elapsed) : fd_(fd), elapsed_(std::move(elapsed))
    {
        notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { expired(); });
    }
    // The notifier belongs to the application, which may have gone first.
    ~KernelBeat() override
    {
        *alive_ = false;
        delete notifier_.data();
        close(fd_);
    }
    KernelBeat(const KernelBeat&) = delete;
    KernelBeat& operator=(const KernelBeat&) = delete;

    void start(std::uint32_t ms) override
    {
        // A period of 0 comes round as soon as the event loop runs, as with Qt's timer.
        const long long ns = std::max<long long>(ms, 0) * 1000000LL;
        itimerspec every{};
        every.it_value.tv_sec = static_cast<time_t>(ns / 1000000000LL);
        every.it_value.tv_nsec = ns == 0 ? 1 : static_cast<long>(ns % 1000000000LL);
        every.it_interval = every.it_value;
        timerfd_settime(fd_, 0, &every, nullptr);
    }
    void stop() override
    {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }

private:
    void expired()
    {
        // One read takes every period that has passed: a beat that fell behind goes on
        // from the next one, as a timer of Qt's does.
        std::uint64_t expirations = 0;
        if (read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
        // Nor does a beat come again while its own handler still runs, waiting in a
        // loop of its own.
        if (running_) return;
        running_ = true;
        // The handler may end the program, or take this beat's timer away with it.
        const std::shared_ptr<bool> alive = alive_;
        struct Done {
            const std::shared_ptr<bool>& alive;
            bool& flag;
            ~Done()
            {
                if (*alive) flag = false;
            }
        } done{alive, running_};
        elapsed_();
    }

    int fd_;
    std::function<void()> elapsed_;
    QPointer<QSocketNotifier> notifier_;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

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

std::unique_ptr<Beat> RealClock::beat(std::function<void()> elapsed)
{
    const int fd = QCoreApplication::instance() ? timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC) : -1;
    if (fd >= 0) return std::make_unique<KernelBeat>(fd, std::move(elapsed));
    return std::make_unique<QtBeat>(std::move(elapsed));
}

void RealClock::quit()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) w->hide();
    QCoreApplication::exit(0);
}

} // namespace forms::detail
