// The teacher's pace clock on its own, over a driven wall clock: the lesson's time and
// the timers' beats when the lesson is paused, slowed and let go again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/core/pace_clock.h"
#include "tests/teacher/driven_clock.h"

namespace {

using forms::detail::PaceClock;
using forms::detail::Speed;
using teacher_tests::DrivenClock;

struct Paced {
    DrivenClock* wall = new DrivenClock;
    PaceClock pace{std::unique_ptr<DrivenClock>(wall)};
    std::uint32_t start = wall->now();
    std::uint32_t wallTime() const { return wall->now() - start; }
};

TEST(PaceClock, UntouchedItKeepsTheWallClocksTimeAndBeats)
{
    Paced p;
    std::vector<std::uint32_t> beats;
    auto beat = p.pace.beat([&] { beats.push_back(p.wallTime()); });
    beat->start(200);
    for (int ms = 0; ms < 1000; ++ms) {
        ASSERT_EQ(p.pace.now(), p.wall->now());
        p.wall->advance(1);
    }
    EXPECT_EQ(beats, (std::vector<std::uint32_t>{200, 400, 600, 800, 1000}));
}

// What the teacher does, at a time of the wall clock.
struct Act {
    std::uint32_t at;
    enum { Pause, Resume, Full, Half, Quarter } what;
};

struct Scene {
    std::string name;
    std::vector<Act> acts;
    std::vector<std::uint32_t> beatsAt; // wall times of a 200 ms timer's first beats
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class PaceScenes : public ::testing::TestWithParam<Scene> {};

// Whatever the teacher does, the timer beats every 200 ms of lesson time, and the
// lesson's time never jumps: it stands, or moves a millisecond at most per one of the
// wall clock's.
TEST_P(PaceScenes, BeatsKeepTheirLessonTimeThroughPausesAndSpeeds)
{
    const Scene& scene = GetParam();
    Paced p;
    const std::uint32_t lessonStart = p.pace.now();
    std::vector<std::uint32_t> wallBeats, lessonBeats;
    auto beat = p.pace.beat([&] {
        wallBeats.push_back(p.wallTime());
        lessonBeats.push_back(p.pace.now() - lessonStart);
    });
    beat->start(200);
    std::uint32_t lastLesson = p.pace.now();
    size_t next = 0;
    while (wallBeats.size() < scene.beatsAt.size() && p.wallTime() < 20000) {
        while (next < scene.acts.size() && scene.acts[next].at == p.wallTime()) {
            switch (scene.acts[next++].what) {
            case Act::Pause: p.pace.setPaused(true); break;
            case Act::Resume: p.pace.setPaused(false); break;
            case Act::Full: p.pace.setSpeed(Speed::Full); break;
            case Act::Half: p.pace.setSpeed(Speed::Half); break;
            case Act::Quarter: p.pace.setSpeed(Speed::Quarter); break;
            }
        }
        p.wall->advance(1);
        const std::uint32_t lesson = p.pace.now();
        ASSERT_LE(lesson - lastLesson, 1u) << "at wall time " << p.wallTime();
        lastLesson = lesson;
    }
    EXPECT_EQ(wallBeats, scene.beatsAt);
    for (size_t i = 0; i < lessonBeats.size(); ++i) EXPECT_EQ(lessonBeats[i], 200 * (i + 1)) << "beat " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Teacher, PaceScenes,
    // clang-format off
    ::testing::Values(
        Scene{"paused_for_two_seconds_mid_period", {{300, Act::Pause}, {2300, Act::Resume}}, {200, 2400, 2600}},
        Scene{"half_speed_from_100_ms", {{100, Act::Half}}, {300, 700, 1100}},
        Scene{"quarter_speed_from_the_start", {{0, Act::Quarter}}, {800, 1600, 2400}},
        Scene{"half_then_paused_then_full", {{100, Act::Half}, {200, Act::Pause}, {1200, Act::Resume}, {1250, Act::Full}}, {1275, 1475, 1675}},
        Scene{"paused_while_slow_and_back_to_full_while_paused",
              {{0, Act::Quarter}, {100, Act::Pause}, {500, Act::Full}, {1000, Act::Resume}}, {1175, 1375}},
        Scene{"paused_and_resumed_at_once", {{50, Act::Pause}, {50, Act::Resume}}, {200, 400}}),
    // clang-format on
    [](const auto& info) { return info.param.name; });

TEST(PaceClock, AStoppedBeatStaysStoppedThroughAResume)
{
    Paced p;
    int beats = 0;
    auto beat = p.pace.beat([&] { ++beats; });
    beat->start(200);
    p.pace.setPaused(true);
    beat->stop();
    p.pace.setPaused(false);
    p.wall->advance(1000);
    EXPECT_EQ(beats, 0);
}

TEST(PaceClock, ABeatStartedWhilePausedRunsItsWholePeriodAfterTheResume)
{
    Paced p;
    std::vector<std::uint32_t> beats;
    auto beat = p.pace.beat([&] { beats.push_back(p.wallTime()); });
    p.pace.setPaused(true);
    beat->start(200);
    p.wall->advance(500);
    p.pace.setPaused(false);
    p.wall->advance(400);
    EXPECT_EQ(beats, (std::vector<std::uint32_t>{700, 900}));
}

// A loop that polls the count and pumps sees every value of the lesson's count at any
// speed, each after its whole share of the wall clock, and sleeps on events while the
// count cannot move.
TEST(PaceClock, APumpWaitsForTheLessonsCountToMoveOnAndSleepsWhilePaused)
{
    Paced p;
    for (auto [speed, wallPerTick] : {std::pair{Speed::Full, 1u}, {Speed::Half, 2u}, {Speed::Quarter, 4u}}) {
        p.pace.setSpeed(speed);
        p.pace.pump();
        const std::uint32_t lesson = p.pace.now(), wall = p.wall->now();
        std::vector<std::uint32_t> seen;
        while (p.pace.now() - lesson < 10 && p.wall->now() - wall < 100) {
            const std::uint32_t now = p.pace.now() - lesson;
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            p.pace.pump();
        }
        EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(p.wall->now() - wall, 10 * wallPerTick);
    }
    p.pace.setPaused(true);
    const long long idles = p.wall->idles();
    const std::uint32_t lesson = p.pace.now();
    for (int i = 0; i < 3; ++i) p.pace.pump();
    EXPECT_EQ(p.wall->idles() - idles, 3);
    EXPECT_EQ(p.pace.now(), lesson);
}

// A wait told its end sleeps to the wall clock's moment of it in one pump at any
// speed, and at its end does not sleep at all.
TEST(PaceClock, AWaitToldItsEndSleepsToItsMomentAtAnySpeed)
{
    Paced p;
    for (auto [speed, wallPerTick] : {std::pair{Speed::Full, 1u}, {Speed::Half, 2u}, {Speed::Quarter, 4u}}) {
        p.pace.setSpeed(speed);
        const std::uint32_t end = p.pace.now() + 20, wall = p.wall->now();
        const long long pumps = p.wall->pumps();
        p.pace.pumpUntil(end);
        EXPECT_EQ(p.pace.now(), end);
        EXPECT_EQ(p.wall->now() - wall, 20 * wallPerTick);
        p.pace.pumpUntil(end);
        EXPECT_EQ(p.wall->now() - wall, 20 * wallPerTick) << "at its end a wait does not sleep";
        EXPECT_EQ(p.wall->pumps() - pumps, 2);
    }
}

TEST(PaceClock, APumpReturnsAsSoonAsThePaceChanges)
{
    Paced p;
    p.pace.setSpeed(Speed::Quarter);
    p.wall->onPump = [&](long long) { p.pace.setPaused(true); };
    const long long pumps = p.wall->pumps();
    p.pace.pump();
    EXPECT_EQ(p.wall->pumps() - pumps, 1) << "a pause pressed inside the pump lets the loop above see it";
}

TEST(PaceClock, WatchersHearEveryChangeUntilTheyStop)
{
    Paced p;
    int heard = 0;
    const int id = p.pace.watch([&] { ++heard; });
    p.pace.setPaused(true);
    p.pace.setPaused(true);
    p.pace.setSpeed(Speed::Half);
    p.pace.unwatch(id);
    p.pace.setPaused(false);
    EXPECT_EQ(heard, 2);
}

} // namespace
