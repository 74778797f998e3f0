// A wait told its end, on a driven clock that sleeps as the real one does: it ends at
// the first tick at or past its end, never earlier, and what comes while it waits,
// a timer's beat or a pupil's click, is handled inside it. A handler waiting for a
// click without reading the count sleeps between events rather than at every tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/runtime_state.h"
#include "forms/timer.h"
#include "tests/forms/small_form.h"
#include "tests/teacher/driven_clock.h"

namespace {

using namespace formstest;
using teacher_tests::DrivenClock;

class DrivenWait : public ::testing::Test {
protected:
    forms::testing::Harness harness;
    // Installed before the window is made, since each timer takes its beat from the
    // clock that is there then. The harness's own clock is kept aside, unused.
    std::unique_ptr<forms::detail::Clock> harnessClock = std::move(forms::detail::runtime().clock);
    DrivenClock* wall = install();
    std::unique_ptr<Form> form = std::make_unique<Form>(window, rows, stacking);

    static DrivenClock* install()
    {
        auto clock = std::make_unique<DrivenClock>();
        DrivenClock* held = clock.get();
        forms::detail::runtime().clock = std::move(clock);
        return held;
    }
    void SetUp() override
    {
        harness.start(*form);
        form->control<Timer>("Timer1").setInterval(0);
        form->control<Timer>("Tick(0)").setInterval(0);
    }

    // The lesson's wait: the count it read at each turn, from its start.
    std::vector<std::uint32_t> wait(std::uint32_t ms)
    {
        std::vector<std::uint32_t> readings;
        const std::uint32_t start = GetTickCount();
        std::uint32_t now = start;
        readings.push_back(0);
        while (now - start < ms) {
            now = GetTickCount();
            readings.push_back(now - start);
            DoEventsUntil(start + ms);
        }
        return readings;
    }
};

struct WaitCase {
    std::string name;
    std::uint32_t ms;
    Integer timerInterval; // 0: no timer runs
    std::vector<std::uint32_t> readings;
    std::vector<std::uint32_t> beats; // when the timer's handler ran, from the start
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class DrivenWaits : public DrivenWait, public ::testing::WithParamInterface<WaitCase> {};

// Each pump sleeps to the wait's end or to the next beat, whichever is first; the
// wait's last reading is its end, none before it reaches the end.
TEST_P(DrivenWaits, AWaitEndsAtItsTickAndTimersBeatInsideIt)
{
    const WaitCase& c = GetParam();
    Timer& timer = form->control<Timer>("Timer1");
    const std::uint32_t start = wall->now();
    std::vector<std::uint32_t> beats;
    timer.onTimer = [&] { beats.push_back(wall->now() - start); };
    timer.setInterval(c.timerInterval);
    EXPECT_EQ(wait(c.ms), c.readings);
    EXPECT_EQ(wall->now() - start, c.ms) << "the wait ends at its tick";
    EXPECT_EQ(beats, c.beats);
}

INSTANTIATE_TEST_SUITE_P(Pump, DrivenWaits,
                         // clang-format off
    ::testing::Values(
        WaitCase{"nothing_wakes_it",         20, 0,  {0, 0, 20},          {}},
        WaitCase{"the_shortest",              1, 0,  {0, 0, 1},           {}},
        WaitCase{"a_timer_beats_inside",     20, 7,  {0, 0, 7, 14, 20},   {7, 14}},
        WaitCase{"a_beat_just_before_its_end", 20, 19, {0, 0, 19, 20},    {19}},
        WaitCase{"a_beat_at_its_end",        20, 20, {0, 0, 20},          {20}}),
                         // clang-format on
                         [](const auto& info) { return info.param.name; });

TEST_F(DrivenWait, AClickDuringTheWaitRunsItsHandlerInsideIt)
{
    auto& go = form->control<CommandButton>("Command1");
    Timer& timer = form->control<Timer>("Timer1");
    const std::uint32_t start = wall->now();
    std::vector<std::uint32_t> clicked;
    go.onClick = [&] { clicked.push_back(wall->now() - start); };
    // The pupil clicks at the first beat, 5 ms into the wait.
    timer.onTimer = [&] {
        timer.setInterval(0);
        harness.mouseClick(go);
    };
    timer.setInterval(5);
    EXPECT_EQ(wait(20), (std::vector<std::uint32_t>{0, 0, 5, 20}));
    EXPECT_EQ(clicked, (std::vector<std::uint32_t>{5}));
}

TEST_F(DrivenWait, AtOrPastItsEndAPumpDoesNotSleep)
{
    const std::uint32_t now = wall->now();
    for (const std::uint32_t due : {now, now - 1, now - 1000}) {
        DoEventsUntil(due);
        EXPECT_EQ(wall->now(), now);
    }
}

// The pupil's wait for the next step: a handler pumps until a flag set by another
// handler changes, never reading the count.
struct WakeCase {
    std::string name;
    bool byClick; // the timer's beat clicks the button that sets the flag, or sets it itself
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WaitForAClick : public DrivenWait, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WaitForAClick, SleepsUntilTheEventThatEndsIt)
{
    auto& next = form->control<CommandButton>("Command2");
    Timer& timer = form->control<Timer>("Timer1");
    bool proceed = false;
    int clicks = 0;
    next.onClick = [&] {
        ++clicks;
        proceed = true;
    };
    timer.onTimer = [&] {
        timer.setInterval(0);
        if (GetParam().byClick) harness.mouseClick(next);
        else proceed = true;
    };
    timer.setInterval(300);
    const std::uint32_t start = wall->now();
    const long long pumps0 = wall->pumps();
    forms::detail::dispatch("Command1_Click", [&] {
        do {
            DoEvents();
        } while (!proceed);
    });
    EXPECT_EQ(wall->now() - start, 300u) << "the wait ends at the beat, not at a bound after it";
    EXPECT_LE(wall->pumps() - pumps0, 12) << "pumps in a wait of 300 ms";
    EXPECT_EQ(clicks, GetParam().byClick ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pump, WaitForAClick,
                         ::testing::Values(WakeCase{"woken_by_a_click", true}, WakeCase{"woken_by_a_timer", false}),
                         [](const auto& info) { return info.param.name; });

// A loop that reads the count between its pumps is timing something, and each of its
// pumps waits no longer than the next tick, also when it runs inside a wait for a
// click that started it.
TEST_F(DrivenWait, ARunStartedInsideTheWaitIsTimedTickByTick)
{
    Timer& timer = form->control<Timer>("Timer1");
    bool proceed = false;
    std::uint32_t nestedFrom = 0, nestedTo = 0;
    long long nestedPumps = 0;
    int beats = 0;
    timer.onTimer = [&] {
        if (++beats == 2) {
            proceed = true;
            return;
        }
        nestedFrom = GetTickCount();
        const long long pumps0 = wall->pumps();
        while (GetTickCount() - nestedFrom < 20) DoEvents();
        nestedTo = wall->now();
        nestedPumps = wall->pumps() - pumps0;
    };
    timer.setInterval(100);
    const std::uint32_t start = wall->now();
    forms::detail::dispatch("Command1_Click", [&] {
        do {
            DoEvents();
        } while (!proceed);
    });
    EXPECT_EQ(nestedFrom - start, 100u);
    EXPECT_EQ(nestedTo - nestedFrom, 20u);
    EXPECT_EQ(nestedPumps, 20) << "one pump a tick";
    EXPECT_EQ(wall->now() - start, 200u) << "the outer wait goes on to the second beat";
}

} // namespace
