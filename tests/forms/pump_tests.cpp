// The pump with the real clock, as a lesson runs outside the tests: a loop that reads
// the tick count and pumps, like the motion-graph lesson's Delay, must wait just as
// long as it asks, to the millisecond, and leave the processor idle meanwhile.
//
// The checks count ticks of the clock rather than time a single wait, and look at
// many, so that a busy test machine waking the test late now and then does not
// decide them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "forms/application.h"
#include "forms/core/runtime_state.h"
#include "forms/qt/real_clock.h"
#include "forms/runtime.h"
#include "forms/testing.h"

namespace {

using namespace forms;

class RealClock : public ::testing::Test {
protected:
    // The harness makes the application; the runtime then takes the real clock in place
    // of the harness's, so that the tick count is real time and the pump really waits.
    forms::testing::Harness harness;
    RealClock() { forms::detail::runtime().clock = std::make_unique<forms::detail::RealClock>(); }

    long long pumps = 0;

    forms::detail::RealClock& clock() { return static_cast<forms::detail::RealClock&>(*forms::detail::runtime().clock); }

    // The lesson's Delay: read the count, pump, until the count has moved on by ms;
    // each pump told where the wait ends, or not.
    void delay(std::uint32_t ms, bool toldItsEnd = false)
    {
        const std::uint32_t start = GetTickCount();
        std::uint32_t now = start;
        while (static_cast<std::uint32_t>(now - start) < ms) {
            now = GetTickCount();
            if (toldItsEnd) DoEventsUntil(start + ms);
            else DoEvents();
            ++pumps;
        }
    }

    // How long this thread has been ready to run but left waiting for a processor, in
    // microseconds, as the kernel counts it.
    static long long waitedForAProcessorUs()
    {
        std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
        if (!f) return 0;
        unsigned long long ran = 0, waited = 0;
        const bool read = std::fscanf(f, "%llu %llu", &ran, &waited) == 2;
        std::fclose(f);
        return read ? static_cast<long long>(waited / 1000) : 0;
    }

    // Ticks the count moved on by in each of `times` waits of ms, sorted. A wait in
    // which the thread stood ready for a processor for a good part of a tick was timed
    // by the machine's load, not by the pump; it is taken again, a bounded number of
    // times. A pump that oversleeps does so asleep, which this does not count.
    std::vector<std::uint32_t> waits(std::uint32_t ms, int times, bool toldItsEnd = false)
    {
        delay(1);
        std::vector<std::uint32_t> ticks;
        for (int tries = 0; static_cast<int>(ticks.size()) < times && tries < 50 * times; ++tries) {
            const long long before = waitedForAProcessorUs();
            const std::uint32_t start = GetTickCount();
            delay(ms, toldItsEnd);
            const std::uint32_t took = GetTickCount() - start;
            if (waitedForAProcessorUs() - before < 200) ticks.push_back(took);
        }
        std::sort(ticks.begin(), ticks.end());
        return ticks;
    }

    static double cpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
    }
    static double wallMs()
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

TEST_F(RealClock, AWaitTimedByPollingTheCountEndsAtTheTickItAsksFor)
{
    // A pump that slept through the millisecond after the one the loop was waiting for
    // would make every step of a run at "20" last 21 ms.
    for (const bool toldItsEnd : {false, true}) {
        const auto ticks = waits(20, 21, toldItsEnd);
        ASSERT_FALSE(ticks.empty()) << "no wait ran undisturbed";
        // A loaded machine wakes the test late now and then, but a pump that always
        // overslept would leave no wait on its tick.
        EXPECT_GE(std::count(ticks.begin(), ticks.end(), 20u), 5) << (toldItsEnd ? "told its end" : "polling");
        EXPECT_GE(ticks.front(), 20u) << "a wait never ends early";
    }
}

TEST_F(RealClock, TheShortestWaitLastsOneTick)
{
    // A run at "01" is 121 steps of one tick each, not two.
    for (const bool toldItsEnd : {false, true}) {
        const auto ticks = waits(1, 41, toldItsEnd);
        ASSERT_FALSE(ticks.empty()) << "no wait ran undisturbed";
        EXPECT_GE(std::count(ticks.begin(), ticks.end(), 1u), 10) << (toldItsEnd ? "told its end" : "polling");
        EXPECT_GE(ticks.front(), 1u);
    }
}

// Told where it ends, a wait sleeps to its end instead of waking at every tick; the
// wake-ups are counted, not timed, so a busy machine cannot decide it.
TEST_F(RealClock, AWaitToldItsEndWakesAFewTimesNotAtEveryTick)
{
    delay(1);
    // The median count of wake-ups in 11 waits of 20 ms.
    auto wakes = [this](bool toldItsEnd) {
        std::vector<long long> counts;
        // As in waits(), a wait the machine held up is taken again, a bounded number of times.
        for (int tries = 0; counts.size() < 11 && tries < 500; ++tries) {
            const long long before = clock().sleeps();
            const long long held = waitedForAProcessorUs();
            delay(20, toldItsEnd);
            if (waitedForAProcessorUs() - held < 200) counts.push_back(clock().sleeps() - before);
        }
        if (counts.empty()) ADD_FAILURE() << "no wait ran undisturbed";
        if (counts.empty()) return 0LL;
        std::sort(counts.begin(), counts.end());
        EXPECT_GE(counts.front(), 1) << "a wait of 20 ms sleeps";
        return counts[counts.size() / 2];
    };
    EXPECT_LE(wakes(true), 3) << "wake-ups in a wait of 20 ms told its end";
    EXPECT_GE(wakes(false), 10) << "a loop that is not told its end still wakes at every tick";
}

// A handler waiting a second for a click, never reading the count, sleeps until the
// event that ends it, within a bound, instead of at every tick; one that pumps to a
// count of its own still goes on.
TEST_F(RealClock, AWaitForAnEventSleepsAFewTimesNotAtEveryTick)
{
    bool proceed = false;
    later(1000, [&] { proceed = true; });
    const long long before = clock().sleeps();
    forms::detail::dispatch("Command6_Click", [&] {
        do {
            DoEvents();
        } while (!proceed);
    });
    EXPECT_TRUE(proceed);
    EXPECT_LE(clock().sleeps() - before, 40) << "sleeps in a wait of one second";

    const long long counting = clock().sleeps();
    forms::detail::dispatch("Command1_Click", [] {
        for (int i = 0; i < 10; ++i) DoEvents();
    });
    // The first pump waits at most for the next tick, the rest each sleep once and wake.
    EXPECT_GE(clock().sleeps() - counting, 9);
    EXPECT_LE(clock().sleeps() - counting, 10);
}

TEST_F(RealClock, APollingLoopLeavesTheProcessorIdle)
{
    delay(1);
    const double wall0 = wallMs(), cpu0 = cpuMs();
    pumps = 0;
    delay(300);
    const double wall = wallMs() - wall0, cpu = cpuMs() - cpu0;
    // A pump that did not sleep would spin the loop hundreds of thousands of times and
    // keep the processor busy the whole time.
    EXPECT_LE(pumps, 3 * 300 + 10) << "pumps in 300 ms";
    EXPECT_LT(cpu, 0.5 * wall) << "cpu " << cpu << " ms in " << wall << " ms";
}

// A timer's beat, as the free-fall lesson's ticks come: on the grid of its period from
// its start and never before, not again while its own handler still waits (the periods
// that passed meanwhile are skipped), and never after it is stopped. The first beat
// waits through three more periods inside itself.
TEST_F(RealClock, ABeatComesOnItsPeriodNotInsideItsOwnHandlerAndNotAfterItStops)
{
    const std::uint32_t start = GetTickCount();
    std::vector<std::uint32_t> at;
    int depth = 0, deepest = 0;
    std::unique_ptr<forms::detail::Beat> beat = clock().beat([&] {
        at.push_back(GetTickCount() - start);
        deepest = std::max(deepest, ++depth);
        if (at.size() == 1) delay(35, true);
        if (at.size() == 4) beat->stop();
        --depth;
    });
    beat->start(10);
    while (at.size() < 4 && GetTickCount() - start < 3000) DoEvents();
    const std::uint32_t stopped = GetTickCount();
    while (GetTickCount() - stopped < 40) DoEvents();
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(at.size(), 4u);
    // The first beat's wait ended at 45 at the earliest; the next beat is the period's.
    const std::uint32_t earliest[] = {10, 50, 60, 70};
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_GE(at[i], earliest[i]) << "beat " << i;
}

TEST_F(RealClock, APendingCallRunsInThePumpAndOneMadeForLaterWaitsItsTime)
{
    bool now = false, soon = false;
    later(0, [&] { now = true; });
    DoEvents();
    EXPECT_TRUE(now);

    const std::uint32_t start = GetTickCount();
    later(30, [&] { soon = true; });
    while (!soon && GetTickCount() - start < 2000) DoEvents();
    EXPECT_TRUE(soon);
    EXPECT_GE(GetTickCount() - start, 30u);
}

TEST_F(RealClock, AHandlerThatEndsTheProgramInsideAPumpUnwindsToItsCaller)
{
    later(0, [] { End(); });
    EXPECT_THROW(DoEvents(), forms::detail::EndSignal);
    EXPECT_TRUE(harness.ended());
}

} // namespace
