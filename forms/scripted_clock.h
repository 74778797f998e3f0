#pragma once
// Made for tests: the clock the test harness drives. Time stands still unless the
// test or a pump moves it, a pump never waits, and timers keep their periods without
// firing by themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "forms/core/clock.h"

namespace forms::testing {

class ScriptedClock final : public detail::Clock {
public:
    class ScriptedBeat;

    ScriptedClock() = default;
    ~ScriptedClock() override;
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    std::uint32_t now() override { return now_; }
    // Runs what is pending without waiting, moves the time on by the step of a pump,
    // then calls the test's action for that pump.
    void pump() override;
    std::unique_ptr<detail::Beat> beat(std::function<void()> elapsed) override;
    // The program ends inside the test: the windows stay for the test to look at.
    void quit() override {}

    void set(std::uint32_t ms) { now_ = ms; }
    // Moves the time on without firing any timer.
    void moveOn(std::uint32_t ms) { now_ += ms; }
    // Moves the time on by `ms`, firing each running timer whenever its period passes,
    // in the order they fall due (two due together in the order they were made).
    void advance(std::uint32_t ms);
    void setMsPerPump(std::uint32_t ms) { msPerPump_ = ms; }
    long long pumps() const { return pumps_; }
    void onPump(std::function<void(long long pump)> action) { onPump_ = std::move(action); }

private:
    friend class ScriptedBeat;
    std::uint32_t now_ = 1000;
    std::uint32_t msPerPump_ = 1;
    long long pumps_ = 0;
    std::function<void(long long)> onPump_;
    std::vector<ScriptedBeat*> beats_; // in the order they were made
};

} // namespace forms::testing
