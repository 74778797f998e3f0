// A wait on the driven clock that a pupil's click comes into, delivered as the window
// system delivers it: the click's handler runs inside the wait, and a handler waiting
// for a click without reading the count sleeps between events, not at every tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/forms/driven_wait.h"

namespace {

using namespace formstest;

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

} // namespace
