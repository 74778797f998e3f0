#pragma once
// The event pump, the end of the program and the tick count, as the lessons use them.
#include <cstdint>

namespace forms {

// Runs the handler of every pending event to its end, then returns. When nothing is
// pending it waits for the next event up to 1 ms, so that a loop polling the tick
// count leaves the processor idle.
void DoEvents();

// Ends the program at once, from any depth of nested handlers. Never returns.
[[noreturn]] void End();

// Milliseconds from a monotonic clock, a 32-bit count that wraps.
std::uint32_t GetTickCount();

} // namespace forms
