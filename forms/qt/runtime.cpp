#include "forms/runtime.h"

#include <cstdio>
#include <exception>

#include <QCoreApplication>

#include "forms/core/runtime_state.h"
#include "forms/error.h"
#include "forms/qt/accessible.h"
#include "forms/qt/real_clock.h"

namespace forms {

namespace detail {

RuntimeState& runtime()
{
    static RuntimeState state;
    return state;
}

Clock& clock()
{
    auto& rt = runtime();
    if (!rt.clock) rt.clock = std::make_unique<RealClock>();
    return *rt.clock;
}

void beginEnd()
{
    auto& rt = runtime();
    if (rt.ending) return;
    rt.ending = true;
    clock().quit();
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
        const std::string line = rt.command + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    } catch (const std::exception& e) {
        const std::string line = rt.command + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    }
    --rt.depth;
    // A handler stopped by an error has changed things too.
    if (!rt.ending) noteHandled(handlerName);
}

} // namespace detail

namespace {

template <typename Pump> void pumpEvents(Pump pump)
{
    auto& rt = detail::runtime();
    if (rt.ending) throw detail::EndSignal{};
    // Deletions deferred by Qt are only delivered by the outermost loop; a long run
    // that pumps by hand would otherwise let them pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pump(detail::clock());
    if (rt.ending) throw detail::EndSignal{};
    detail::notePump();
}

} // namespace

void DoEvents()
{
    pumpEvents([](detail::Clock& clock) { clock.pump(); });
}

void DoEventsUntil(std::uint32_t due)
{
    pumpEvents([due](detail::Clock& clock) { clock.pumpUntil(due); });
}

void End()
{
    detail::beginEnd();
    throw detail::EndSignal{};
}

// The lesson reads the count: it is timing a wait, not waiting for the pupil.
std::uint32_t GetTickCount()
{
    detail::noteClockRead();
    return detail::clock().now();
}

} // namespace forms
