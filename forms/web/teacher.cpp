#include "forms/web/teacher.h"

#include <string>

#include "forms/core/reader_speech.h"
#include "forms/web/element.h"

extern "C" {
void lessons_web_teacher(int target, const char* program);
void lessons_web_paced(int paused, int divisor, const char* badge);
}

namespace forms::web {

using detail::Speed;

namespace {
// What the page's teacher.js posts.
enum Command { TogglePause = 1, NextSpeed = 2 };

// What the corner badge says, as the desktop's does; nothing at full speed.
std::string badgeText(const detail::PaceClock& pace)
{
    const std::string speed = pace.speed() == Speed::Half ? "×½" : pace.speed() == Speed::Quarter ? "×¼" : "";
    if (pace.paused()) return speed.empty() ? "一時停止中" : "一時停止中 " + speed;
    return speed.empty() ? "" : "スロー " + speed;
}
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

// The badge shows the pace; a reader hears it as the desktop's reader says it.
void Teacher::told()
{
    const std::string badge = badgeText(pace_);
    lessons_web_paced(pace_.paused() ? 1 : 0, static_cast<int>(pace_.speed()), badge.c_str());
    if (badge == said_) return;
    said_ = badge;
    announce(detail::paceSentence(badge));
}

} // namespace forms::web
