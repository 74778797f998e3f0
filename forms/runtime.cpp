#include "forms/runtime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include <sys/timerfd.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "forms/detail/runtime_state.h"
#include "forms/error.h"

namespace forms {

namespace detail {

RuntimeState& runtime()
{
    static RuntimeState state;
    return state;
}

void beginEnd()
{
    auto& rt = runtime();
    if (rt.ending) return;
    rt.ending = true;
    if (!rt.testMode) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) w->hide();
        QCoreApplication::exit(0);
    }
}

void dispatch(const std::string& handlerName, const std::function<void()>& handler)
{
    auto& rt = runtime();
    if (rt.ending || !handler) return;
    ++rt.depth;
    try {
        handler();
    } catch (const EndSignal&) {
        beginEnd();
    } catch (const RuntimeError& e) {
        const std::string line = rt.program + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    } catch (const std::exception& e) {
        const std::string line = rt.program + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    }
    --rt.depth;
}

} // namespace detail

namespace {

// Wakes a waiting pump at the moment the tick count next moves on. A timer of Qt's
// counts whole milliseconds from the moment it starts, so a pump that waited on one
// woke up to a millisecond after the count had changed, and a loop that waits a few
// milliseconds by polling the count waited most of one more than it asked, at every
// step. The kernel's timer goes off at the very start of every millisecond of the
// clock that GetTickCount reads, for as long as pumps keep waiting on it, and stops
// at the first millisecond in which no pump waited: once the loop that pumped has
// ended, or while a loop of Qt's own runs inside a pump.
class TickWake {
public:
    TickWake() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (fd_ < 0) return;
        notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { expired(); });
    }
    bool usable() const { return notifier_ != nullptr; }

    // Runs the dispatcher once, sleeping until an event comes or the next millisecond
    // starts.
    void wait(QAbstractEventDispatcher& dispatcher)
    {
        if (!running_) start();
        waited_ = true;
        dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

private:
    void start()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long next = now.tv_sec * 1000LL + now.tv_nsec / 1000000 + 1;
        itimerspec every{};
        every.it_value.tv_sec = static_cast<time_t>(next / 1000);
        every.it_value.tv_nsec = static_cast<long>(next % 1000) * 1000000L;
        every.it_interval.tv_nsec = 1000000L;
        running_ = timerfd_settime(fd_, TFD_TIMER_ABSTIME, &every, nullptr) == 0;
    }

    void expired()
    {
        // One read takes every expiration there is, so the notifier stays quiet until
        // the next one.
        std::uint64_t expirations = 0;
        [[maybe_unused]] const auto got = read(fd_, &expirations, sizeof expirations);
        if (waited_) {
            waited_ = false;
            return;
        }
        // No pump waited in the millisecond just ended, and the event loop sleeps on
        // without being woken every millisecond.
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
        running_ = false;
    }

    int fd_;
    QSocketNotifier* notifier_ = nullptr;
    bool running_ = false;
    bool waited_ = false;
};

} // namespace

void DoEvents()
{
    auto& rt = detail::runtime();
    if (rt.ending) throw detail::EndSignal{};
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // Deletions deferred by Qt are only delivered by the outermost loop; a long run
    // that pumps by hand would otherwise let them pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rt.testMode) {
        if (dispatcher) dispatcher->processEvents(QEventLoop::AllEvents);
        ++rt.pumps;
        rt.clock += rt.msPerPump;
        if (rt.onPump) rt.onPump(rt.pumps);
    } else if (dispatcher) {
        // Every pending event is handled and the pump returns. With nothing pending it
        // sleeps until the next event, but no longer than until the tick count moves on
        // (at most 1 ms), so that the caller's next reading of the count is on time; and
        // not at all when the count has moved on since the pump before began. A loop
        // that reads the count and then pumps has read the new count only then, and
        // sleeping through the next millisecond too would make every wait it times a
        // millisecond longer than it asked.
        static TickWake tick;
        static std::uint32_t lastTick = 0;
        const std::uint32_t now = GetTickCount();
        const bool movedOn = now != lastTick;
        lastTick = now;
        if (movedOn) {
            dispatcher->processEvents(QEventLoop::AllEvents);
        } else if (tick.usable()) {
            tick.wait(*dispatcher);
        } else if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
            static QTimer* wake = [] {
                auto* t = new QTimer(QCoreApplication::instance());
                t->setSingleShot(true);
                t->setTimerType(Qt::PreciseTimer);
                return t;
            }();
            wake->start(1);
            dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            wake->stop();
        }
    }
    if (rt.ending) throw detail::EndSignal{};
}

void End()
{
    detail::beginEnd();
    throw detail::EndSignal{};
}

std::uint32_t GetTickCount()
{
    auto& rt = detail::runtime();
    if (rt.testMode) return rt.clock;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace forms
