#pragma once
// A lesson whose clock is the teacher's pace clock over a driven wall clock, as the
// application has it over the real one. The harness still makes the window, clicks
// and renders; its own scripted clock is kept aside, unused.
#include <memory>

#include "forms/core/pace_clock.h"
#include "forms/core/runtime_state.h"
#include "forms/testing.h"
#include "tests/teacher/driven_clock.h"

namespace teacher_tests {

// Passes everything through, and notes every reading of the count: what the lesson's
// handlers see of the time.
class ReadingsClock final : public forms::detail::Clock {
public:
    explicit ReadingsClock(std::unique_ptr<forms::detail::Clock> inner) : inner_(std::move(inner)) {}
    std::uint32_t now() override
    {
        const std::uint32_t t = inner_->now();
        readings.push_back(t);
        return t;
    }
    void pump() override { inner_->pump(); }
    void pumpUntil(std::uint32_t due) override { inner_->pumpUntil(due); }
    void idle() override { inner_->idle(); }
    std::unique_ptr<forms::detail::Beat> beat(std::function<void()> elapsed) override { return inner_->beat(std::move(elapsed)); }
    void quit() override { inner_->quit(); }
    std::vector<std::uint32_t> readings;

private:
    std::unique_ptr<forms::detail::Clock> inner_;
};

template <typename Lesson> struct PacedLesson {
    // With `readings`, every reading of the count the lesson makes is noted.
    explicit PacedLesson(bool noteReadings = false)
    {
        auto& rt = forms::detail::runtime();
        harnessClock = std::move(rt.clock);
        auto paced = std::make_unique<forms::detail::PaceClock>(std::unique_ptr<DrivenClock>(wall));
        pace = paced.get();
        if (noteReadings) {
            auto noted = std::make_unique<ReadingsClock>(std::move(paced));
            readings = noted.get();
            rt.clock = std::move(noted);
        } else {
            rt.clock = std::move(paced);
        }
        form = std::make_unique<Lesson>();
        pupil.start(*form);
    }

    forms::testing::Harness pupil;
    std::unique_ptr<forms::detail::Clock> harnessClock;
    DrivenClock* wall = new DrivenClock;
    forms::detail::PaceClock* pace = nullptr;
    ReadingsClock* readings = nullptr;
    std::unique_ptr<Lesson> form;
};

} // namespace teacher_tests
