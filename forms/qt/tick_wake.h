#pragma once
// Private to the forms layer: how the real clock's pump sleeps.
#include <cstdint>

#include <QPointer>

class QAbstractEventDispatcher;
class QSocketNotifier;
class QTimer;

namespace forms::detail {

// Wakes a waiting pump at the moment the tick count next moves on, or at a moment
// of the loop's choosing. A timer of Qt's
// counts whole milliseconds from the moment it starts, so a pump that waited on one
// woke up to a millisecond after the count had changed, and a loop that waits a few
// milliseconds by polling the count waited most of one more than it asked, at every
// step. The kernel's timer goes off at the very start of every millisecond of the
// clock that GetTickCount reads, for as long as pumps keep waiting on it, and stops
// at the first millisecond in which no pump waited: once the loop that pumped has
// ended, or while a loop of Qt's own runs inside a pump.
class TickWake {
public:
    // Needs the application: its notifier lives in the application's event loop.
    TickWake();
    ~TickWake();
    TickWake(const TickWake&) = delete;
    TickWake& operator=(const TickWake&) = delete;

    // Runs the dispatcher once, sleeping until an event comes or the next millisecond
    // starts. Where the kernel's timer cannot be had, pending events are run without
    // sleeping, and with none pending a timer of Qt's wakes the pump after 1 ms.
    void wait(QAbstractEventDispatcher& dispatcher);
    // Runs the dispatcher once, sleeping until an event comes or the monotonic clock
    // reaches `dueMs`, once; the every-millisecond beat is off meanwhile. Without the
    // kernel's timer a timer of Qt's stands in.
    void waitUntil(QAbstractEventDispatcher& dispatcher, long long dueMs);

private:
    void start();
    void expired();

    int fd_;
    QPointer<QSocketNotifier> notifier_;
    QPointer<QTimer> fallback_;
    bool running_ = false;
    bool waited_ = false;
};

} // namespace forms::detail
