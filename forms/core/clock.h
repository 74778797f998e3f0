#pragma once
// Private to the forms layer: the lesson's time and the pump of its event loop.
//
// The runtime holds one clock. The tick count the lessons read, the timers of the
// layout and every pump go through it, so that whatever implements it decides what
// time the lesson sees: the real clock with its kernel-timer wake, the test
// harness's scripted clock, or a clock that wraps the real one to stop it or slow it
// down. A wrapping clock is installed before the window is built, because each timer
// takes its beat from the clock that is there when it is made.
#include <cstdint>
#include <functional>
#include <memory>

namespace forms::detail {

// The repeating beat of one timer, as its clock keeps it.
class Beat {
public:
    virtual ~Beat() = default;
    // Calls the beat's action every `ms` milliseconds of the clock's time from now,
    // replacing any period that was running.
    virtual void start(std::uint32_t ms) = 0;
    virtual void stop() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds, a 32-bit count that wraps: what GetTickCount returns.
    virtual std::uint32_t now() = 0;
    // One pump of the event loop: runs every pending event, and with nothing pending
    // waits no longer than until the count moves on.
    virtual void pump() = 0;
    // One pump of a loop that waits for the count to reach `due`: runs every pending
    // event, and with nothing pending sleeps until an event comes or the count reaches
    // `due`, whichever is first; once the count is there it does not sleep at all. A
    // clock that cannot sleep to a moment pumps as ever.
    virtual void pumpUntil(std::uint32_t due)
    {
        static_cast<void>(due);
        pump();
    }
    // One pump that, with nothing pending, sleeps until the next event however long
    // that takes: for a loop that knows the count cannot move on, as while the lesson
    // is paused. A clock that never waits pumps as ever.
    virtual void idle() { pump(); }
    // A beat that calls `elapsed` each time its period passes. It is stopped at first.
    virtual std::unique_ptr<Beat> beat(std::function<void()> elapsed) = 0;
    // The program has ended: its windows go and the event loop stops.
    virtual void quit() = 0;
};

} // namespace forms::detail
