#pragma once
// The browser's side of the lesson's time and of the event pump.
//
// The page's listeners queue what the pupil does; every pump yields to the browser
// (the whole C++ stack is suspended, ASYNCIFY), then takes the queue and calls the
// receiver of each event, and then every timer that is due. A handler that waits by
// pumping thus has the handlers of the events that came meanwhile run inside its
// wait, as on the desktop. With no C++ stack running, the page starts a run of its
// own for each event and for the next timer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "forms/core/clock.h"

namespace forms::web {

// What the page queued for a receiver: a code it chose and a text.
struct PageEvent {
    int code = 0;
    std::string text;
};

class WebClock final : public detail::Clock {
public:
    WebClock();
    ~WebClock() override;
    WebClock(const WebClock&) = delete;
    WebClock& operator=(const WebClock&) = delete;

    std::uint32_t now() override;
    void pump() override;
    void pumpUntil(std::uint32_t due) override;
    void idle() override;
    std::unique_ptr<detail::Beat> beat(std::function<void()> elapsed) override;
    void quit() override;

    // Events the page queues for `target` go to `receive`; the number is what the page
    // posts them to. A receiver may pump.
    int listen(std::function<void(const PageEvent&)> receive);
    void forget(int target);

    // The page's own run, from the top of the stack: what is pending, and then the
    // page is told when the next timer is due.
    void runFromPage();

    // The clock the page runs, once one is made.
    static WebClock* current();
    // Called before every yield to the browser, so that what changed during a run of
    // the program reaches the page once; the latest call's `send` is kept.
    static void beforeYield(void (*send)());

private:
    class WebBeat;
    // Every event queued so far, then every timer that is due.
    void runPending();
    // Milliseconds until the earliest running timer is due, 0 if one is late, -1 if none runs.
    int untilNextBeat();
    // The count the earliest running timer is due at, if one runs; `t` if it is late.
    std::optional<std::uint32_t> nextBeatDue(std::uint32_t t);

    std::set<WebBeat*> beats_;
    std::map<int, std::function<void(const PageEvent&)>> receivers_;
    int nextTarget_ = 1;
    bool ended_ = false;
};

} // namespace forms::web
