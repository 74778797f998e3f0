// What holds for every lesson in lessons.txt, whatever its controls: the quit button
// the layout marks ends it, and the teacher's keys act wherever the focus is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "every_lesson.h"
#include "forms/commandbutton.h"
#include "forms/core/commands.h"
#include "tests/teacher/paced_lesson.h"

namespace {

using forms::detail::Speed;
using teacher_tests::PacedLesson;

template <typename Form> class EveryLesson : public ::testing::Test {
};
TYPED_TEST_SUITE(EveryLesson, every_lesson::Forms, every_lesson::Names);

std::vector<forms::CommandButton*> quitButtons(forms::Form& form)
{
    std::vector<forms::CommandButton*> found;
    for (forms::Control* c : form.controls())
        if (auto* button = dynamic_cast<forms::CommandButton*>(c); button && button->quits()) found.push_back(button);
    return found;
}

TYPED_TEST(EveryLesson, ItsOneQuitButtonEndsItClickedPressedOrPaused)
{
    struct Case {
        const char* how;
        bool paused;
        bool bySpace;
    };
    for (const Case& c :
         {Case{"clicked", false, false}, Case{"pressed with Space", false, true}, Case{"clicked while paused", true, false}}) {
        SCOPED_TRACE(c.how);
        PacedLesson<TypeParam> lesson;
        const auto quits = quitButtons(*lesson.form);
        ASSERT_EQ(quits.size(), 1u) << "the layout marks one button with .quits";
        forms::CommandButton& quit = *quits.front();
        EXPECT_TRUE(quit.visible() && quit.enabled()) << quit.name();
        lesson.pace->setPaused(c.paused);
        if (c.bySpace) {
            lesson.pupil.focus(quit);
            lesson.pupil.press("Space");
        } else {
            lesson.pupil.mouseClick(quit);
        }
        EXPECT_TRUE(lesson.pupil.ended()) << quit.name() << " left the lesson running";
        EXPECT_TRUE(lesson.pupil.errors().empty()) << lesson.pupil.errors().front();
    }
}

// Tab visits every control that takes the focus; on each, P, S and the zoom keys act
// on the window, but a control that takes typing keeps its letters and the Pause key
// pauses there instead.
TYPED_TEST(EveryLesson, TheTeachersKeysActWhereverTheFocusIs)
{
    PacedLesson<TypeParam> lesson;
    auto& pupil = lesson.pupil;
    const auto stop = [&] { return pupil.focused().role + " " + pupil.focused().name; };
    std::vector<std::string> visited;
    for (std::string here = stop(); visited.empty() || here != visited.front(); here = stop()) {
        SCOPED_TRACE(here);
        ASSERT_LT(visited.size(), 60u) << "Tab never comes back round";
        visited.push_back(here);
        const std::string role = pupil.focused().role;
        const bool typing = role == "edit" || role == "combo";
        pupil.press(typing ? "Pause" : "P");
        EXPECT_TRUE(lesson.pace->paused());
        pupil.press(typing ? "Pause" : "P");
        EXPECT_FALSE(lesson.pace->paused());
        if (!typing) {
            pupil.press("S");
            EXPECT_EQ(lesson.pace->speed(), Speed::Half);
            pupil.press("S");
            pupil.press("S");
            EXPECT_EQ(lesson.pace->speed(), Speed::Full);
        }
        pupil.press("Ctrl++");
        EXPECT_EQ(lesson.form->zoom(), 1.25);
        pupil.press("Ctrl+0");
        EXPECT_EQ(lesson.form->zoom(), 1);
        EXPECT_EQ(stop(), here) << "a teacher's key moved the focus";
        pupil.press("Tab");
    }
    EXPECT_GE(visited.size(), 2u) << "Tab reaches the lesson's controls";
}

} // namespace
