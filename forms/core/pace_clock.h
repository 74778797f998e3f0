#pragma once
// Private to the forms layer: the lesson's clock as the teacher can hold it. It wraps
// another clock (the real one in the classroom, a driven one in tests) and runs the
// lesson's time at full, half or a quarter of its speed, or stops it. The tick count
// the lessons read and the timers of the layout both follow it, so a drop, a run and
// a delay all stand still while paused, and go on from where they stood.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "forms/core/clock.h"

namespace forms::detail {

// How many times slower than the clock it wraps the lesson's time runs; the value is
// the divisor.
enum class Speed : std::uint32_t { Full = 1, Half = 2, Quarter = 4 };

class PaceClock final : public Clock {
public:
    explicit PaceClock(std::unique_ptr<Clock> inner);
    ~PaceClock() override;
    PaceClock(const PaceClock&) = delete;
    PaceClock& operator=(const PaceClock&) = delete;

    std::uint32_t now() override;
    void pump() override;
    void pumpUntil(std::uint32_t due) override;
    void idle() override;
    std::unique_ptr<Beat> beat(std::function<void()> elapsed) override;
    void quit() override;

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // The lesson's time stands still while one of these lives, as when paused, but
    // nobody is told: a dialog the teacher opens holds the lesson where it stood at
    // the key press, and lets it go on from there when it closes.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        PaceClock* clock_;
    };
    Speed speed() const { return speed_; }
    void setSpeed(Speed speed);

    // Called after every change of pause or speed, until the returned number is
    // handed to unwatch.
    int watch(std::function<void()> changed);
    void unwatch(int id);

    // The pace clock of the runtime, if the runtime's clock is one.
    static PaceClock* current();

private:
    class PaceBeat;
    std::uint32_t divisor() const { return static_cast<std::uint32_t>(speed_); }
    // Moves the anchor up to `real`, keeping the part of a lesson millisecond that
    // has passed since the last whole one.
    void catchUp(std::uint32_t real);
    void changed();
    bool stopped() const { return paused_ || holds_ > 0; }
    // Stops or starts the lesson's time when whether it stands changes.
    void stand(bool wasStopped);
    // The wrapped clock's time at which the lesson's count reaches `due`, which is
    // later than now; at most about a week of it ahead.
    std::uint32_t innerTimeOf(std::uint32_t due) const;

    std::unique_ptr<Clock> inner_;
    Speed speed_ = Speed::Full;
    bool paused_ = false;
    int holds_ = 0;
    std::uint32_t lesson_ = 0;   // the lesson's time at the anchor
    std::uint32_t anchor_ = 0;   // the inner clock's time at the anchor
    std::uint32_t carried_ = 0;  // inner milliseconds towards the next lesson one, kept over a pause
    std::uint32_t lastPump_ = 0; // the lesson's count when the pump before began
    std::set<PaceBeat*> beats_;
    std::vector<std::pair<int, std::function<void()>>> watchers_;
    int nextWatcher_ = 0;
};

} // namespace forms::detail
