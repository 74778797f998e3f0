/*
 * Sleeps a pump on a kernel timer whose descriptor a notifier watches in the event loop. wait()
 * keeps a beat running at every millisecond and waitUntil() sets the same timer to go off once, so
 * either call takes it over from the other. Both set waited_, which expired() clears at the next
 * expiration; finding it already clear, expired() stops the beat. With no notifier, both run
 * pending events first and sleep on a single-shot Qt timer only if there were none.
 */
#include "forms/qt/tick_wake.h"

#include <algorithm>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

namespace forms::detail {

TickWake::TickWake() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { expired(); });
}

// The notifier and the fallback timer belong to the application, which may have gone
// first at the end of the program.
TickWake::~TickWake()
{
    // The notifier goes before the descriptor it watches is closed.
    delete notifier_.data();
    delete fallback_.data();
    if (fd_ >= 0) close(fd_);
}

void TickWake::wait(QAbstractEventDispatcher& dispatcher)
{
    if (notifier_) {
        if (!running_) start();
        // Set before the dispatcher runs, because expired() may be called inside it.
        waited_ = true;
        dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    if (dispatcher.processEvents(QEventLoop::AllEvents)) return;
    if (!fallback_) {
        fallback_ = new QTimer(QCoreApplication::instance());
        fallback_->setSingleShot(true);
        fallback_->setTimerType(Qt::PreciseTimer);
    }
    fallback_->start(1);
    dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // An event may have ended the sleep first; a timer left running would wake a later pump for
    // nothing.
    fallback_->stop();
}

void TickWake::waitUntil(QAbstractEventDispatcher& dispatcher, long long dueMs)
{
    if (notifier_) {
        // The interval stays zero, so it goes off once: 12345 ms becomes 12 s and 345000000 ns.
        itimerspec once{};
        once.it_value.tv_sec = static_cast<time_t>(dueMs / 1000);
        once.it_value.tv_nsec = static_cast<long>(dueMs % 1000) * 1000000L;
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &once, nullptr) == 0) {
            // The single shot has replaced the beat, so the next wait() must start it again.
            running_ = false;
            waited_ = true;
            dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            return;
        }
    }
    if (dispatcher.processEvents(QEventLoop::AllEvents)) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The present is cut to whole milliseconds, so the wait rounds up: at 7.6 ms, a due time of 10
    // leaves 3.
    const long long left = dueMs - (now.tv_sec * 1000LL + now.tv_nsec / 1000000);
    if (left <= 0) return;
    if (!fallback_) {
        fallback_ = new QTimer(QCoreApplication::instance());
        fallback_->setSingleShot(true);
        fallback_->setTimerType(Qt::PreciseTimer);
    }
    fallback_->start(static_cast<int>(std::min(left, 1LL << 30)));
    dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    fallback_->stop();
}

void TickWake::start()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The start of the next millisecond: at 7.3 ms the count is 7 and the first beat is set for 8.
    const long long next = now.tv_sec * 1000LL + now.tv_nsec / 1000000 + 1;
    itimerspec every{};
    every.it_value.tv_sec = static_cast<time_t>(next / 1000);
    every.it_value.tv_nsec = static_cast<long>(next % 1000) * 1000000L;
    every.it_interval.tv_nsec = 1000000L;
    running_ = timerfd_settime(fd_, TFD_TIMER_ABSTIME, &every, nullptr) == 0;
}

void TickWake::expired()
{
    // One read takes every expiration there is, so the notifier stays quiet until the
    // next one.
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

} // namespace forms::detail
