#pragma once
// The teacher's pause and slow motion in the page. The page's menu, keys and corner
// button post them here, as the pupil's clicks are posted; the lesson's pace clock
// carries them out, and the page's badge and live region are told every change.
#include <string>
#include <string_view>

#include "forms/core/pace_clock.h"
#include "forms/web/web_clock.h"

namespace forms::web {

class Teacher {
public:
    // `program` names the pictures the page saves.
    Teacher(WebClock& clock, detail::PaceClock& pace, std::string_view program);
    ~Teacher();
    Teacher(const Teacher&) = delete;
    Teacher& operator=(const Teacher&) = delete;

private:
    void received(const PageEvent& e);
    void told();

    WebClock& clock_;
    detail::PaceClock& pace_;
    int target_;
    int watch_;
    std::string said_; // the badge as last told
};

} // namespace forms::web
