#pragma once
// The event pump, the end of the program and the tick count, as the lessons use them.
#include <cstdint>

namespace forms {

// Runs the handler of every pending event to its end, then returns. When nothing is
// pending it waits for the next event, but only until the tick count moves on (at most
// 1 ms), and not at all if the count has moved on since the pump before began: a loop
// that polls the tick count sees each new count at once, so its waits end on the tick
// they ask for, and it leaves the processor idle in between. While the teacher has the
// lesson paused the count cannot move on, and the pump sleeps until the next event.
// A handler that pumps again without having read the count since its last pump, with
// no handler run in between, waits for an event, not for time: with nothing pending
// that pump sleeps until the next event or timer, but no longer than a bound that
// doubles over such pumps from 1 ms to 64 ms, so that a loop counting on its own
// still goes on.
void DoEvents();

// DoEvents for a loop that waits for the tick count to reach `due`: with nothing
// pending it sleeps until the next event or until the count reaches `due`, whichever
// comes first, so that a wait of 20 ms wakes once at its end rather than at every
// millisecond. At or past `due` it runs what is pending and returns at once.
void DoEventsUntil(std::uint32_t due);

// Ends the program at once, from any depth of nested handlers. Never returns.
[[noreturn]] void End();

// Milliseconds of the lesson's time, a 32-bit count that wraps: a monotonic clock's,
// standing still while the teacher has the lesson paused and running slower while
// slowed.
std::uint32_t GetTickCount();

} // namespace forms
