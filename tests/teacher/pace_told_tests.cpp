// The teacher's pause and slow motion as a lesson's reader guide tells them: said as
// they change, shown in the status line, and the lesson's own status back at full speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reader_heard.h"
#include "tests/teacher/paced_lesson.h"
#include "train/form1.h"
#include "train/reader.h"

namespace {

using forms::detail::Speed;
using teacher_tests::PacedLesson;

TEST(PaceTold, EachChangeIsSaidAndTheWaitComesBackToTheStatusLine)
{
    PacedLesson<train::Form1> lesson;
    auto heard = readertest::hear(*lesson.form, train::readerGuide());
    lesson.form->Combo1.setText("0"); // a hand-run that waits at its first stop
    struct Change {
        void (*make)(forms::detail::PaceClock&);
        const char* said;
        const char* status;
    };
    const Change changes[] = {
        {[](auto& pace) { pace.setPaused(true); }, "一時停止中", "一時停止中"},
        {[](auto& pace) { pace.setSpeed(Speed::Half); }, "一時停止中 2分の1", "一時停止中 ×½"},
        {[](auto& pace) { pace.setPaused(false); }, "スロー 2分の1", "スロー ×½"},
        {[](auto& pace) { pace.setSpeed(Speed::Full); }, "通常の速さ", "次を押すと進みます"},
    };
    std::vector<std::string> said, statuses;
    bool done = false;
    lesson.wall->onPump = [&](long long) {
        if (done || heard->status != "次を押すと進みます") return;
        done = true;
        const std::size_t before = heard->said.size();
        for (const Change& c : changes) {
            c.make(*lesson.pace);
            statuses.push_back(heard->status);
        }
        for (std::size_t i = before; i < heard->said.size(); ++i) said.push_back(heard->said[i].sentence);
        lesson.pupil.click(lesson.form->end);
    };
    lesson.pupil.click(lesson.form->Command4);
    ASSERT_TRUE(done) << "the run never waited";
    std::vector<std::string> wantSaid, wantStatus;
    for (const Change& c : changes) {
        wantSaid.push_back(c.said);
        wantStatus.push_back(c.status);
    }
    EXPECT_EQ(said, wantSaid);
    EXPECT_EQ(statuses, wantStatus);
}

} // namespace
