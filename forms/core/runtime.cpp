#include "forms/runtime.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "forms/core/backend.h"
#include "forms/core/runtime_state.h"
#include "forms/error.h"

namespace forms {

namespace detail {

RuntimeState& runtime()
{
    static RuntimeState state;
    return state;
}

namespace {
std::unique_ptr<Host> installedHost;
Listener* currentListener = nullptr;
} // namespace

void installHost(std::unique_ptr<Host> host) { installedHost = std::move(host); }
Host* host() { return installedHost.get(); }
void listen(Listener* listener) { currentListener = listener; }
Listener* listener() { return currentListener; }

Clock& clock()
{
    auto& rt = runtime();
    if (!rt.clock) {
        if (!installedHost) throw std::logic_error("the forms core has no backend to make a clock");
        rt.clock = installedHost->makeClock();
    }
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
    if (!rt.ending && currentListener) currentListener->handled(handlerName);
}

} // namespace detail

namespace {

template <typename Pump> void pumpEvents(Pump pump)
{
    auto& rt = detail::runtime();
    if (rt.ending) throw detail::EndSignal{};
    if (detail::Host* host = detail::host()) host->beforePump();
    pump(detail::clock());
    if (rt.ending) throw detail::EndSignal{};
    if (detail::Listener* listener = detail::listener()) listener->pumped();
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
    if (detail::Listener* listener = detail::listener()) listener->clockRead();
    return detail::clock().now();
}

} // namespace forms
