#include "forms/runtime.h"

#include <algorithm>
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
    ++rt.happenings;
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
    ++rt.happenings;
    // A handler stopped by an error has changed things too.
    if (!rt.ending && currentListener) currentListener->handled(handlerName);
}

} // namespace detail

namespace {

// The longest a quiet pump sleeps without an event. A loop that neither reads the
// count nor sees a handler run may still be counting to something of its own, so
// its pumps never sleep for ever; the bound doubles from 1 ms up to this.
constexpr std::uint32_t longestQuietSleep = 64;

template <typename Pump> void pumpEvents(Pump pump)
{
    auto& rt = detail::runtime();
    if (rt.ending) throw detail::EndSignal{};
    if (detail::Host* host = detail::host()) host->beforePump();
    const std::uint64_t before = rt.happenings;
    pump(detail::clock());
    if (rt.ending) throw detail::EndSignal{};
    // A pump that ran a handler starts the quiet over.
    if (rt.happenings != before) rt.quietSleep = 0;
    rt.happeningsAtLastPump = rt.happenings;
    if (detail::Listener* listener = detail::listener()) listener->pumped();
}

} // namespace

void DoEvents()
{
    auto& rt = detail::runtime();
    // A handler pumping again with nothing between the two pumps that could change
    // what it waits for but an event is not timing anything: it sleeps until the
    // next event or timer, within a bound.
    const bool quiet = rt.depth > 0 && rt.happenings == rt.happeningsAtLastPump;
    if (!quiet) {
        rt.quietSleep = 0;
        pumpEvents([](detail::Clock& clock) { clock.pump(); });
        return;
    }
    rt.quietSleep = std::min(std::max<std::uint32_t>(1, 2 * rt.quietSleep), longestQuietSleep);
    const std::uint32_t sleep = rt.quietSleep;
    pumpEvents([sleep](detail::Clock& clock) { clock.pumpUntil(clock.now() + sleep); });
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
    ++detail::runtime().happenings;
    if (detail::Listener* listener = detail::listener()) listener->clockRead();
    return detail::clock().now();
}

} // namespace forms
