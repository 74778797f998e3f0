// Both lessons paused and slowed by the teacher, on a driven wall clock: the lesson's
// handlers see the same times and do the same things at every pace; only the room's
// clock tells the difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "balldrop/form1.h"
#include "forms/runtime.h"
#include "tests/teacher/paced_lesson.h"
#include "train/form1.h"

namespace {

using forms::detail::Speed;
using teacher_tests::PacedLesson;

// What a tick of the drop saw and left: the lesson's time, the label, the ball.
struct Tick {
    std::uint32_t lessonTime;
    std::string label;
    float ballTop;
    bool operator==(const Tick&) const = default;
};

struct Drop : PacedLesson<balldrop::Form1> {
    std::vector<Tick> ticks;
    std::vector<std::uint32_t> wallTimes;
    std::uint32_t droppedAt = 0, wallAtDrop = 0;

    Drop()
    {
        // Every Timer event is noted on its way to the lesson's own handler.
        auto handler = form->Timer1.onTimer;
        form->Timer1.onTimer = [this, handler] {
            handler();
            ticks.push_back({forms::GetTickCount() - droppedAt, form->Label1.caption(), form->Shape1(0).top()});
            wallTimes.push_back(wall->now() - wallAtDrop);
        };
    }
    void drop()
    {
        droppedAt = forms::GetTickCount();
        wallAtDrop = wall->now();
        pupil.click(form->Command2);
    }
    bool falling() const { return form->Timer1.interval() > 0; }
    // Runs the wall clock until the fall ends, for at most a minute.
    void untilLanded()
    {
        for (int ms = 0; falling() && ms < 60000; ++ms) wall->advance(1);
    }
};

TEST(PacedDrop, SlowedTheFallTakesTwiceOrFourTimesAsLongAndEveryTickIsTheSame)
{
    std::vector<Tick> atFullSpeed;
    for (auto [speed, factor] : {std::pair{Speed::Full, 1u}, {Speed::Half, 2u}, {Speed::Quarter, 4u}}) {
        Drop d;
        d.pace->setSpeed(speed);
        d.drop();
        d.untilLanded();
        ASSERT_FALSE(d.falling());
        ASSERT_FALSE(d.wallTimes.empty());
        EXPECT_EQ(d.wallTimes.back(), 7200 * factor) << "the fall ends after 7.2 s of lesson time";
        for (size_t i = 0; i < d.wallTimes.size(); ++i) EXPECT_EQ(d.wallTimes[i], 200 * factor * (i + 1)) << "tick " << i + 1;
        if (speed == Speed::Full) atFullSpeed = d.ticks;
        else EXPECT_EQ(d.ticks, atFullSpeed) << "the same ticks at the same lesson times, labels and places";
    }
    EXPECT_EQ(atFullSpeed.size(), 36u);
}

TEST(PacedDrop, PausedMidFallTheBallStandsAndTheWholeSecondsComeOnTime)
{
    std::vector<Tick> unpaused;
    {
        Drop alone;
        alone.drop();
        alone.untilLanded();
        unpaused = alone.ticks;
    }
    Drop d;
    d.drop();
    d.wall->advance(1100);
    d.pace->setPaused(true);
    const float top = d.form->Shape1(0).top();
    const std::string label = d.form->Label1.caption();
    const size_t before = d.ticks.size();
    d.wall->advance(2000);
    EXPECT_EQ(d.ticks.size(), before) << "no tick while paused";
    EXPECT_EQ(d.form->Shape1(0).top(), top);
    EXPECT_EQ(d.form->Label1.caption(), label);
    d.pace->setPaused(false);
    d.untilLanded();
    EXPECT_EQ(d.ticks, unpaused) << "each tick at its lesson time, the pause left out";
    ASSERT_EQ(d.wallTimes.size(), 36u);
    EXPECT_EQ(d.wallTimes[4], 1000u) << "the first second, before the pause";
    EXPECT_EQ(d.wallTimes[5], 3200u) << "the tick under way when paused waits out the rest of its 200 ms";
    EXPECT_EQ(d.wallTimes[9], 4000u) << "the second second, two seconds late on the wall";
}

// The train's run paces itself by polling the count; every reading it makes, and what
// it shows at every step, is the same at every pace.
struct TrainRun : PacedLesson<train::Form1> {
    std::vector<std::string> shown;    // the time display at each change
    std::vector<std::uint32_t> stepAt; // the wall time of each change
    TrainRun() : PacedLesson(true)
    {
        wall->onPump = [this](long long) {
            if (shown.empty() || form->Text1.text() != shown.back()) {
                shown.push_back(form->Text1.text());
                stepAt.push_back(wall->now());
            }
            if (onPump) onPump();
        };
    }
    void play()
    {
        readings->readings.clear();
        pupil.click(form->Command1);
    }
    std::function<void()> onPump;
};

TEST(PacedRun, SlowedARunAtTwentyTakesTwiceOrFourTimesAsLongAStepAndReadsTheSameCounts)
{
    std::vector<std::uint32_t> readingsAtFull;
    std::vector<std::string> shownAtFull;
    for (auto [speed, stepMs] : {std::pair{Speed::Full, 20u}, {Speed::Half, 40u}, {Speed::Quarter, 80u}}) {
        TrainRun r;
        r.pace->setSpeed(speed);
        r.play();
        ASSERT_GT(r.stepAt.size(), 100u);
        // A wait that read the count one tick late, or whose pump slept through the
        // tick after its end, would make every step a lesson millisecond longer.
        for (size_t i = 2; i < r.stepAt.size(); ++i) EXPECT_EQ(r.stepAt[i] - r.stepAt[i - 1], stepMs) << "step " << i;
        std::vector<std::uint32_t> readings = r.readings->readings;
        for (auto& t : readings) t -= r.readings->readings.front();
        if (speed == Speed::Full) {
            readingsAtFull = readings;
            shownAtFull = r.shown;
        } else {
            EXPECT_EQ(readings, readingsAtFull) << "the run's readings of the count";
            EXPECT_EQ(r.shown, shownAtFull);
        }
    }
}

TEST(PacedRun, PausedInADelayTheRunStandsUntilResumedThenGoesOnAsBefore)
{
    std::vector<std::string> shownAlone;
    std::vector<std::uint32_t> readingsAlone;
    std::uint32_t wallAlone = 0;
    {
        TrainRun alone;
        const std::uint32_t started = alone.wall->now();
        alone.play();
        shownAlone = alone.shown;
        readingsAlone = alone.readings->readings;
        wallAlone = alone.wall->now() - started;
    }
    TrainRun r;
    const std::uint32_t started = r.wall->now();
    long long idlesAtPause = -1;
    std::uint32_t pausedAt = 0;
    std::string frozenAt;
    // The teacher pauses 1010 ms into the run, halfway through a step's wait.
    std::unique_ptr<forms::detail::Beat> teacher;
    teacher = r.wall->beat([&] {
        teacher->stop();
        r.pace->setPaused(true);
        idlesAtPause = r.wall->idles();
        pausedAt = r.pace->now();
        frozenAt = r.form->Text1.text();
    });
    teacher->start(1010);
    r.onPump = [&] {
        if (r.pace->paused()) {
            EXPECT_EQ(r.form->Text1.text(), frozenAt);
            if (r.wall->idles() - idlesAtPause == 2000) r.pace->setPaused(false);
        }
    };
    r.play();
    EXPECT_EQ(r.shown, shownAlone);
    EXPECT_EQ(r.wall->idles() - idlesAtPause, 2000) << "paused, the run's pumps sleep on events";
    EXPECT_EQ(r.wall->now() - started, wallAlone + 2000) << "the run is as long as alone, and the pause";
    // Paused, the wait reads the same count over and over, woken at the pause; its
    // readings are otherwise those of the run left alone.
    auto distinct = [](std::vector<std::uint32_t> v) {
        const std::uint32_t first = v.front();
        for (auto& t : v) t -= first;
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    std::vector<std::uint32_t> seen = distinct(r.readings->readings);
    EXPECT_EQ(std::erase(seen, pausedAt - r.readings->readings.front()), 1u);
    EXPECT_EQ(seen, distinct(readingsAlone));
}

// Paused, the close box still ends the lesson.
TEST(PausedLesson, TheCloseBoxEndsIt)
{
    PacedLesson<train::Form1> lesson;
    lesson.pace->setPaused(true);
    lesson.pupil.close(*lesson.form);
    EXPECT_TRUE(lesson.pupil.ended());
}

} // namespace
