// The browser's pump under the conditions the lessons make: a handler that waits by
// pumping while the page queues events, whose handlers wait in turn inside it, three
// deep; a timer whose handler outlasts its period; an exception thrown after a resumed
// wait; a long text. The script beside it (pump_probe.js) posts the events; once the
// outermost handler is done it checks what happened and prints one line, "PASS" or
// "FAIL" and why.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/web/web_clock.h"

using forms::web::PageEvent;
using forms::web::WebClock;

namespace {

WebClock* clock_ = nullptr;
std::vector<std::string> log;
int depth = 0, deepest = 0;
int beats = 0, beatDepth = 0, beatDeepest = 0;
std::uint32_t outerStart = 0, outerEnd = 0;
std::size_t longText = 0;
bool longTextWhole = false;

// What Delay in a lesson does: poll the count and pump until `ms` have passed, and
// here also until `also` holds, so that the order does not hang on the machine's speed.
void waitFor(std::uint32_t ms, const bool& also = true)
{
    const std::uint32_t start = clock_->now();
    while (clock_->now() - start < ms || !also) clock_->pump();
}

bool firstInnerDone = false, secondInnerDone = false;
void check();

struct Nested {
    Nested()
    {
        if (++depth > deepest) deepest = depth;
    }
    ~Nested() { --depth; }
};

void outer(const PageEvent&)
{
    const Nested n;
    log.push_back("outer+");
    outerStart = clock_->now();
    waitFor(150, firstInnerDone);
    outerEnd = clock_->now();
    log.push_back("outer-");
    // Time for the timer to come round a few more times.
    waitFor(200);
    check();
}

void inner(const PageEvent& e)
{
    const Nested n;
    log.push_back("inner+" + std::to_string(e.code));
    try {
        // The first waits until the second has run inside its wait.
        static const bool nothing = true;
        waitFor(30, e.code == 1 ? secondInnerDone : nothing);
        throw std::runtime_error("after the wait");
    } catch (const std::runtime_error&) {
        log.push_back("caught" + std::to_string(e.code));
    }
    if (e.code == 2) {
        longText = e.text.size();
        // The page sent 2000 times "秒", three bytes each in UTF-8.
        longTextWhole = longText == 6000 && e.text.substr(0, 3) == "秒" && e.text.substr(5997) == "秒";
    }
    log.push_back("inner-" + std::to_string(e.code));
    (e.code == 1 ? firstInnerDone : secondInnerDone) = true;
}

std::unique_ptr<forms::detail::Beat> beat;

void check()
{
    beat->stop();
    std::string failures;
    const std::vector<std::string> expected = {"outer+",  "inner+1", "inner+2", "caught2",
                                               "inner-2", "caught1", "inner-1", "outer-"};
    if (log != expected) {
        failures += " order:";
        for (const auto& s : log) failures += " " + s;
    }
    if (deepest != 3) failures += " deepest nesting " + std::to_string(deepest) + ", not 3";
    if (outerEnd - outerStart < 150) failures += " the outer wait ended early";
    if (!longTextWhole) failures += " the long text came as " + std::to_string(longText) + " bytes";
    // A 25 ms beat over about 350 ms, whose handler waits 40 ms: never inside itself,
    // and it still comes round.
    if (beatDeepest != 1) failures += " the timer ran inside itself";
    if (beats < 4) failures += " the timer ran " + std::to_string(beats) + " times";
    std::printf("%s%s\n", failures.empty() ? "PASS" : "FAIL", failures.c_str());
    std::fflush(stdout);
    clock_->quit();
}

} // namespace

int main()
{
    static WebClock clock;
    clock_ = &clock;
    // The targets are numbered in this order: 1, 2.
    clock.listen(outer);
    clock.listen(inner);
    beat = clock.beat([] {
        ++beats;
        if (++beatDepth > beatDeepest) beatDeepest = beatDepth;
        waitFor(40);
        --beatDepth;
    });
    beat->start(25);
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
}
