#include "forms/web/web_clock.h"

#include <emscripten.h>

#include <vector>

extern "C" {
double lessons_web_now();
void lessons_web_yield(int idle, int timed, std::uint32_t due);
int lessons_web_peek();
void lessons_web_take(int* target, int* code, char* text, int capacity);
void lessons_web_ran_out(int dueMs);
void lessons_web_stop();
}

namespace forms::web {

namespace {
WebClock* running = nullptr;
void (*sendBeforeYield)() = nullptr;
// The wait's end goes to the page as a count, not as a length: the page's work before
// it sleeps would otherwise make the wait longer, by a whole millisecond whenever
// that work crosses one.
void yieldToPage(bool idle, std::optional<std::uint32_t> due)
{
    if (sendBeforeYield) sendBeforeYield();
    lessons_web_yield(idle ? 1 : 0, due ? 1 : 0, due.value_or(0));
}
// Whether time `a` is at or past `b`, on a count that wraps.
bool reached(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) >= 0; }
} // namespace

// A timer's beat: due every period from its start. One that fell behind skips what it
// missed, and one whose handler is still running is not called again inside it, as
// with the desktop's timers.
class WebClock::WebBeat final : public detail::Beat {
public:
    WebBeat(WebClock& clock, std::function<void()> elapsed) : clock_(&clock), elapsed_(std::move(elapsed))
    {
        clock_->beats_.insert(this);
    }
    ~WebBeat() override
    {
        if (clock_) clock_->beats_.erase(this);
    }
    void start(std::uint32_t ms) override
    {
        period_ = ms;
        if (clock_) due_ = clock_->now() + ms;
    }
    void stop() override { period_ = 0; }
    void orphan() { clock_ = nullptr; }

    bool runs() const { return period_ > 0 && !firing_; }
    std::uint32_t due() const { return due_; }

    // Called when due; the handler may stop, restart or destroy this very beat.
    void fire(std::uint32_t now)
    {
        due_ += period_;
        if (reached(now, due_)) due_ = now + period_;
        firing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{firing_};
        const auto elapsed = elapsed_;
        elapsed();
    }

private:
    WebClock* clock_;
    std::function<void()> elapsed_;
    std::uint32_t period_ = 0;
    std::uint32_t due_ = 0;
    bool firing_ = false;
};

WebClock::WebClock() { running = this; }

WebClock::~WebClock()
{
    for (WebBeat* b : beats_) b->orphan();
    if (running == this) running = nullptr;
}

WebClock* WebClock::current() { return running; }

void WebClock::beforeYield(void (*send)()) { sendBeforeYield = send; }

std::uint32_t WebClock::now() { return static_cast<std::uint32_t>(static_cast<std::int64_t>(lessons_web_now())); }

void WebClock::pump()
{
    yieldToPage(false, std::nullopt);
    runPending();
}

// Sleeps to the wait's end, or to the next event or timer if that comes first; so a
// wait of 20 ms costs the browser one wake, not twenty.
void WebClock::pumpUntil(std::uint32_t due)
{
    const auto left = static_cast<std::int32_t>(due - now());
    if (left <= 0) {
        runPending();
        return;
    }
    const auto beat = nextBeatDue(now());
    yieldToPage(true, beat && static_cast<std::int32_t>(*beat - due) < 0 ? *beat : due);
    runPending();
}

void WebClock::idle()
{
    yieldToPage(true, nextBeatDue(now()));
    runPending();
}

std::unique_ptr<detail::Beat> WebClock::beat(std::function<void()> elapsed)
{
    return std::make_unique<WebBeat>(*this, std::move(elapsed));
}

void WebClock::quit()
{
    if (ended_) return;
    ended_ = true;
    lessons_web_stop();
}

int WebClock::listen(std::function<void(const PageEvent&)> receive)
{
    const int target = nextTarget_++;
    receivers_.emplace(target, std::move(receive));
    return target;
}

void WebClock::forget(int target) { receivers_.erase(target); }

void WebClock::runPending()
{
    // The page cannot queue while this runs; what comes during a handler's own wait
    // is taken by the pump inside it.
    while (!ended_) {
        const int length = lessons_web_peek();
        if (length < 0) break;
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        int target = 0;
        PageEvent event;
        lessons_web_take(&target, &event.code, text.data(), static_cast<int>(text.size()));
        event.text.assign(text.data(), static_cast<std::size_t>(length));
        const auto found = receivers_.find(target);
        if (found == receivers_.end()) continue;
        const auto receive = found->second;
        receive(event);
    }
    if (ended_) return;
    const std::uint32_t t = now();
    std::vector<WebBeat*> due;
    for (WebBeat* b : beats_)
        if (b->runs() && reached(t, b->due())) due.push_back(b);
    for (WebBeat* b : due)
        if (!ended_ && beats_.count(b) && b->runs() && reached(t, b->due())) b->fire(t);
}

int WebClock::untilNextBeat()
{
    const std::uint32_t t = now();
    const auto due = nextBeatDue(t);
    return due ? static_cast<int>(*due - t) : -1;
}

std::optional<std::uint32_t> WebClock::nextBeatDue(std::uint32_t t)
{
    std::optional<std::uint32_t> soonest;
    for (const WebBeat* b : beats_) {
        if (!b->runs()) continue;
        if (!soonest || static_cast<std::int32_t>(b->due() - *soonest) < 0) soonest = b->due();
    }
    // One that is late is due now.
    if (soonest && reached(t, *soonest)) soonest = t;
    return soonest;
}

void WebClock::runFromPage()
{
    runPending();
    if (sendBeforeYield) sendBeforeYield();
    if (!ended_) lessons_web_ran_out(untilNextBeat());
}

} // namespace forms::web

extern "C" EMSCRIPTEN_KEEPALIVE void lessons_web_run()
{
    if (auto* clock = forms::web::WebClock::current()) clock->runFromPage();
}
