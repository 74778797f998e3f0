#pragma once
// The wall clock of a test: time moves only when the test moves it, a pump moves it
// by a millisecond and a pump that waits for a count sleeps to it at once, and every
// beat fires as its period passes. The
// teacher's pace clock wraps it as it wraps the real clock in the classroom, so a
// test sees the lesson's time and the room's time side by side.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "forms/core/clock.h"
#include "forms/testing/pupil_backend.h"

namespace teacher_tests {

class DrivenClock final : public forms::detail::Clock {
public:
    class DrivenBeat final : public forms::detail::Beat {
    public:
        DrivenBeat(DrivenClock& clock, std::function<void()> elapsed) : clock_(clock), elapsed_(std::move(elapsed))
        {
            clock_.beats_.insert(this);
        }
        ~DrivenBeat() override { clock_.beats_.erase(this); }
        void start(std::uint32_t ms) override
        {
            period_ = ms;
            due_ = clock_.now_ + ms;
            running_ = true;
        }
        void stop() override { running_ = false; }

    private:
        friend class DrivenClock;
        DrivenClock& clock_;
        std::function<void()> elapsed_;
        std::uint32_t period_ = 0;
        std::uint32_t due_ = 0;
        bool running_ = false;
    };

    std::uint32_t now() override { return now_; }
    void pump() override
    {
        forms::testing::backend::runPending();
        ++pumps_;
        advance(1);
        if (onPump) onPump(pumps_);
    }
    // Sleeps as the real clock does: until the count reaches `due` or a beat fires,
    // whichever is first, in one pump.
    void pumpUntil(std::uint32_t due) override
    {
        forms::testing::backend::runPending();
        ++pumps_;
        while (static_cast<std::int32_t>(due - now_) > 0) {
            ++now_;
            if (fireDue()) break;
        }
        if (onPump) onPump(pumps_);
    }
    void idle() override
    {
        ++idles_;
        pump();
    }
    std::unique_ptr<forms::detail::Beat> beat(std::function<void()> elapsed) override
    {
        return std::make_unique<DrivenBeat>(*this, std::move(elapsed));
    }
    void quit() override {}

    // Moves the time on a millisecond at a time, firing each beat that falls due.
    void advance(std::uint32_t ms)
    {
        for (std::uint32_t i = 0; i < ms; ++i) {
            ++now_;
            fireDue();
        }
    }
    long long pumps() const { return pumps_; }
    long long idles() const { return idles_; }
    std::function<void(long long pump)> onPump;

private:
    // Whether any beat fired.
    bool fireDue()
    {
        for (bool fired = false;; fired = true) {
            DrivenBeat* next = nullptr;
            for (DrivenBeat* b : beats_)
                if (b->running_ && static_cast<std::int32_t>(now_ - b->due_) >= 0 &&
                    (!next || static_cast<std::int32_t>(next->due_ - b->due_) > 0))
                    next = b;
            if (!next) return fired;
            // A beat of no length fires once now; what it does next is its own to say.
            next->due_ += next->period_ > 0 ? next->period_ : 1;
            next->elapsed_();
        }
    }

    std::uint32_t now_ = 5000;
    long long pumps_ = 0;
    long long idles_ = 0;
    std::set<DrivenBeat*> beats_;
};

} // namespace teacher_tests
