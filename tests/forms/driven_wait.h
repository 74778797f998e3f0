#pragma once
// A lesson's wait on a driven clock that sleeps as the real one does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/core/runtime_state.h"
#include "forms/timer.h"
#include "tests/forms/small_form.h"
#include "tests/teacher/driven_clock.h"

namespace formstest {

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

} // namespace formstest
