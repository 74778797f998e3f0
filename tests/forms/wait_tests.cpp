// A wait told its end, on a driven clock that sleeps as the real one does: it ends at
// the first tick at or past its end, never earlier, and a timer's beat that comes
// while it waits is handled inside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/forms/driven_wait.h"

namespace {

using namespace formstest;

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

TEST_F(DrivenWait, AtOrPastItsEndAPumpDoesNotSleep)
{
    const std::uint32_t now = wall->now();
    for (const std::uint32_t due : {now, now - 1, now - 1000}) {
        DoEventsUntil(due);
        EXPECT_EQ(wall->now(), now);
    }
}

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
