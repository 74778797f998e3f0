#include "forms/web/teacher.h"

#include <string>

extern "C" {
void lessons_web_teacher(int target, const char* program);
void lessons_web_paced(int paused, int divisor);
}

namespace forms::web {

using detail::Speed;

namespace {
// What the page's teacher.js posts.
enum Command { TogglePause = 1, NextSpeed = 2 };
} // namespace

Teacher::Teacher(WebClock& clock, detail::PaceClock& pace, std::string_view program) : clock_(clock), pace_(pace)
{
    target_ = clock_.listen([this](const PageEvent& e) { received(e); });
    watch_ = pace_.watch([this] { told(); });
    lessons_web_teacher(target_, std::string(program).c_str());
}

Teacher::~Teacher()
{
    pace_.unwatch(watch_);
    clock_.forget(target_);
}

// Full speed, a half, a quarter, and round again, as the desktop's S.
void Teacher::received(const PageEvent& e)
{
    if (e.code == TogglePause) pace_.setPaused(!pace_.paused());
    if (e.code != NextSpeed) return;
    switch (pace_.speed()) {
    case Speed::Full: pace_.setSpeed(Speed::Half); break;
    case Speed::Half: pace_.setSpeed(Speed::Quarter); break;
    case Speed::Quarter: pace_.setSpeed(Speed::Full); break;
    }
}

void Teacher::told() { lessons_web_paced(pace_.paused() ? 1 : 0, static_cast<int>(pace_.speed())); }

} // namespace forms::web
