#pragma once
#include <functional>
#include <memory>

#include "forms/control.h"
#include "forms/integer.h"

namespace forms {

namespace detail {
class Beat;
}

// Raises Timer every Interval milliseconds, at millisecond precision; 0 stops it.
// Setting the interval that is already running keeps the running period.
class Timer : public Control {
public:
    Timer(Container* container, const Row& row);
    ~Timer() override;
    Long interval() const { return interval_; }
    void setInterval(Long ms);
    std::function<void()> onTimer;
    // One Timer event now, if the timer is running: what the clock does when it
    // elapses. Tests drive the timer with it.
    void fire();
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    Timer(const Timer& original, const std::string& name);
    void restart();
    void enabledChanged() override { restart(); }
    Long interval_ = 0;
    std::unique_ptr<detail::Beat> beat_; // kept by the runtime's clock
};

} // namespace forms
