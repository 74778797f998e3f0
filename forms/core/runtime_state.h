#pragma once
// Private to the forms layer: the one runtime of the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/clock.h"

namespace forms::detail {

// Thrown by End and by every pump after it, so that each nested handler unwinds up
// to the dispatcher that called it; no lesson statement runs after End.
struct EndSignal {};

struct RuntimeState {
    std::string program = "lesson"; // the lesson's name, which names its pictures
    std::string command = "lesson"; // the name it was started by, which signs its messages
    bool ending = false;
    int depth = 0; // handlers running, nested
    // Counts what can change what a loop of pumps waits for, other than an event: a
    // handler beginning or ending, the lesson reading the tick count.
    std::uint64_t happenings = 0;
    std::uint64_t happeningsAtLastPump = ~std::uint64_t{0};
    std::uint32_t quietSleep = 0;                      // ms the last quiet pump slept at most
    std::unique_ptr<Clock> clock;                      // the real clock unless one was installed
    std::function<void(const std::string&)> errorSink; // one line per untrapped error
};

RuntimeState& runtime();

// The runtime's clock; the real one, made now, if none was installed.
Clock& clock();

// Calls a handler. An untrapped runtime error stops the handler where it was raised,
// keeps what it changed, and reports one line naming the error and the handler; End
// unwinds to here and the program closes.
void dispatch(const std::string& handlerName, const std::function<void()>& handler);

// The program ends: no handler is called any more and the event loop stops.
void beginEnd();

} // namespace forms::detail
