#include "forms/core/pace_clock.h"

#include <algorithm>

#include "forms/core/runtime_state.h"

namespace forms::detail {

namespace {
// Whether lesson time `a` is later than `b`, on a count that wraps.
bool later(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }
} // namespace

// A timer's beat kept in lesson time: when it is next due. At full speed, and from the
// start of a period, the wrapped clock's own beat repeats the period as it always
// does; otherwise the wrapped beat is set for what is left of the period at the
// present pace, and set again at every change of pace, so that a period interrupted
// by a pause lasts exactly its length of lesson time.
class PaceClock::PaceBeat final : public Beat {
public:
    PaceBeat(PaceClock& clock, std::function<void()> elapsed)
        : clock_(&clock), elapsed_(std::move(elapsed)), inner_(clock.inner_->beat([this] { fired(); }))
    {
        clock_->beats_.insert(this);
    }
    ~PaceBeat() override
    {
        if (clock_) clock_->beats_.erase(this);
    }

    void start(std::uint32_t ms) override
    {
        period_ = ms;
        due_ = clock_ ? clock_->now() + ms : ms;
        arm();
    }
    void stop() override
    {
        period_ = 0;
        inner_->stop();
    }
    // The pace changed: what is left of the period is counted afresh.
    void repace()
    {
        if (period_ > 0) arm();
    }
    void orphan() { clock_ = nullptr; }

private:
    void arm()
    {
        if (!clock_ || period_ == 0) return;
        if (clock_->stopped()) {
            inner_->stop();
            return;
        }
        const std::uint32_t now = clock_->now();
        const std::uint32_t left = later(due_, now) ? due_ - now : 0;
        repeating_ = clock_->speed_ == Speed::Full && left == period_;
        // Slowed, the rest is counted to the wrapped clock's moment of the due time,
        // not from the lesson's last whole millisecond, so that a late beat does not
        // make the next one later too.
        const std::uint32_t innerLeft = left == 0 ? 0 : clock_->innerTimeOf(due_) - clock_->inner_->now();
        inner_->start(repeating_ ? period_ : innerLeft);
    }

    void fired()
    {
        if (!clock_ || period_ == 0) return;
        if (!repeating_) {
            const std::uint32_t now = clock_->now();
            if (later(due_, now)) {
                arm(); // woke early: the rest of the period
                return;
            }
            // A beat that fell behind skips the periods it missed, as a timer does.
            due_ += period_;
            if (!later(due_, now)) due_ = now + period_;
            arm();
        } else {
            due_ += period_;
        }
        // Last, since the handler may stop or restart this very beat.
        elapsed_();
    }

    PaceClock* clock_;
    std::function<void()> elapsed_;
    std::unique_ptr<Beat> inner_;
    std::uint32_t period_ = 0; // lesson milliseconds; 0 while stopped
    std::uint32_t due_ = 0;    // lesson time of the next beat
    bool repeating_ = false;   // the wrapped beat repeats the period by itself
};

PaceClock::PaceClock(std::unique_ptr<Clock> inner) : inner_(std::move(inner))
{
    // The lesson's time starts as the wrapped clock's, and stays equal to it for as
    // long as nobody pauses or slows it.
    lesson_ = anchor_ = inner_->now();
}

PaceClock::~PaceClock()
{
    for (PaceBeat* beat : beats_) beat->orphan();
}

PaceClock* PaceClock::current() { return dynamic_cast<PaceClock*>(runtime().clock.get()); }

std::uint32_t PaceClock::now()
{
    if (stopped()) return lesson_;
    return lesson_ + (inner_->now() - anchor_) / divisor();
}

void PaceClock::catchUp(std::uint32_t real)
{
    const std::uint32_t whole = (real - anchor_) / divisor();
    lesson_ += whole;
    anchor_ += whole * divisor();
}

void PaceClock::stand(bool wasStopped)
{
    if (stopped() == wasStopped) return;
    const std::uint32_t real = inner_->now();
    if (stopped()) {
        catchUp(real);
        carried_ = real - anchor_;
    } else {
        anchor_ = real - carried_;
    }
}

void PaceClock::setPaused(bool paused)
{
    if (paused == paused_) return;
    const bool wasStopped = stopped();
    paused_ = paused;
    stand(wasStopped);
    changed();
}

PaceClock::Hold::Hold() : clock_(current())
{
    if (!clock_) return;
    const bool wasStopped = clock_->stopped();
    ++clock_->holds_;
    clock_->stand(wasStopped);
    for (PaceBeat* beat : clock_->beats_) beat->repace();
}

PaceClock::Hold::~Hold()
{
    // The runtime's clock may have been replaced meanwhile, as a test does.
    if (!clock_ || current() != clock_) return;
    const bool wasStopped = clock_->stopped();
    --clock_->holds_;
    clock_->stand(wasStopped);
    for (PaceBeat* beat : clock_->beats_) beat->repace();
}

void PaceClock::setSpeed(Speed speed)
{
    if (speed == speed_) return;
    const std::uint32_t before = divisor(), after = static_cast<std::uint32_t>(speed);
    if (stopped()) {
        carried_ = carried_ * after / before;
    } else {
        const std::uint32_t real = inner_->now();
        catchUp(real);
        // The part of a lesson millisecond under way stays the same part of one.
        anchor_ = real - (real - anchor_) * after / before;
    }
    speed_ = speed;
    changed();
}

void PaceClock::changed()
{
    for (PaceBeat* beat : beats_) beat->repace();
    // A copy: a watcher may stop watching from inside.
    const auto watchers = watchers_;
    for (const auto& [id, call] : watchers) call();
}

int PaceClock::watch(std::function<void()> changed)
{
    watchers_.emplace_back(nextWatcher_, std::move(changed));
    return nextWatcher_++;
}

void PaceClock::unwatch(int id)
{
    std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void PaceClock::pump()
{
    // Untouched, the lesson pumps as it always has.
    if (!stopped() && speed_ == Speed::Full) {
        inner_->pump();
        return;
    }
    if (stopped()) {
        // The count cannot move on, so a loop that waits for it has nothing to wake up
        // for but an event: the pump sleeps until one comes.
        inner_->idle();
        return;
    }
    // Slowed, a pump still waits no longer than until the lesson's count moves on, so
    // that a loop polling the count sees each of its values once, as at full speed; and
    // not at all when the count has moved on since the pump before began, since the
    // loop read the new count only then.
    const std::uint32_t lesson = now();
    const bool movedOn = lesson != lastPump_;
    lastPump_ = lesson;
    pumpUntil(movedOn ? lesson : lesson + 1);
}

void PaceClock::pumpUntil(std::uint32_t due)
{
    if (stopped()) {
        // Only an event can set the lesson going again, and it wakes the pump.
        inner_->idle();
        return;
    }
    const std::uint32_t lesson = now();
    inner_->pumpUntil(later(due, lesson) ? innerTimeOf(due) : inner_->now());
}

std::uint32_t PaceClock::innerTimeOf(std::uint32_t due) const
{
    // Far-off counts are slept towards a part at a time: the loop asks again.
    const std::uint64_t lessonAhead = std::min<std::uint64_t>(due - lesson_, 1u << 29);
    return anchor_ + static_cast<std::uint32_t>(lessonAhead * divisor());
}

void PaceClock::idle() { inner_->idle(); }

std::unique_ptr<Beat> PaceClock::beat(std::function<void()> elapsed)
{
    return std::make_unique<PaceBeat>(*this, std::move(elapsed));
}

void PaceClock::quit() { inner_->quit(); }

} // namespace forms::detail
