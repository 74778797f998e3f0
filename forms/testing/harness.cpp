#include "forms/testing.h"

#include "forms/control.h"
#include "forms/core/runtime_state.h"
#include "forms/scripted_clock.h"
#include "forms/testing/pupil_backend.h"
#include "forms/timer.h"

namespace forms::testing {

Color Image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0xFFFFFFFFu);
    const std::uint32_t rgb = pixels[static_cast<size_t>(y) * width + x];
    return Color::rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string Image::differenceFrom(const Image& other) const
{
    if (width != other.width || height != other.height)
        return std::to_string(width) + "x" + std::to_string(height) + " against " + std::to_string(other.width) + "x" +
               std::to_string(other.height);
    long differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != other.pixels[i] && differing++ == 0) first = i;
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
           std::to_string(first / width) + ")";
}

Harness::Harness()
{
    backend::prepare();
    auto& rt = detail::runtime();
    rt = detail::RuntimeState{};
    rt.program = "lesson";
    rt.command = "lesson";
    auto clock = std::make_unique<ScriptedClock>();
    clock_ = clock.get();
    rt.clock = std::move(clock);
    rt.errorSink = [this](const std::string& line) { errors_.push_back(line); };
    clock_->onPump([this](long long pump) {
        if (auto it = scheduled_.find(pump); it != scheduled_.end()) {
            auto actions = std::move(it->second);
            scheduled_.erase(it);
            for (auto& action : actions) action();
        }
        if (every_) every_(pump);
    });
}

Harness::~Harness()
{
    auto& rt = detail::runtime();
    rt = detail::RuntimeState{};
    backend::clearWindows();
}

void Harness::click(Control& control)
{
    auto* windowed = dynamic_cast<Windowed*>(&control);
    if (!windowed || detail::runtime().ending) return;
    // A pupil cannot click what is not on the screen, nor what is greyed out, nor
    // anything inside a hidden or greyed-out container.
    for (const Control* c = windowed; c; c = c->container())
        if (!c->visible() || !c->enabled()) return;
    backend::click(*windowed);
}

void Harness::fire(Timer& timer) { timer.fire(); }

void Harness::close(Form& form) { backend::close(form); }

std::uint32_t Harness::clock() const { return clock_->now(); }
void Harness::setClock(std::uint32_t ms) { clock_->set(ms); }
void Harness::advance(std::uint32_t ms) { clock_->advance(ms); }
void Harness::advanceClock(std::uint32_t ms) { clock_->moveOn(ms); }
void Harness::setMsPerPump(std::uint32_t ms) { clock_->setMsPerPump(ms); }
long long Harness::pumps() const { return clock_->pumps(); }

void Harness::atPump(long long pump, std::function<void()> action) { scheduled_[pump].push_back(std::move(action)); }
void Harness::onEveryPump(std::function<void(long long)> action) { every_ = std::move(action); }

void Harness::settle() { backend::settle(); }

bool Harness::ended() const { return detail::runtime().ending; }

} // namespace forms::testing
