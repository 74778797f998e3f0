// Text boxes, lists and labels on the core with the headless backend: what they hold,
// what their parts are told to show, and what the pupil's typing leaves, with no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/testing/headless/texts.h"
#include "forms/textbox.h"

namespace {

using namespace forms;
using headless::partOf;

constexpr Row timeBox{"Text1", Kind::TextBox, "Form1", 100, 115, 89, 21, "", {}, regular(12), {.text = " 10.0"}};

// A step of the program or the pupil, and what the box holds and its part shows after it.
struct TextStep {
    const char* what;
    bool byPupil;
    const char* text;
    int showings; // the times the part has been told a text, counted from the start
};

TEST(CoreTextBox, ShowsEachNewTextOnceAndKeepsWhatThePupilTypes)
{
    const TextStep steps[] = {
        {"the program sets a text", false, "0.0", 1},
        {"the program sets the same text again", false, "0.0", 1},
        {"the pupil types", true, "12.5", 1},
        {"the program sets what the pupil typed", false, "12.5", 1},
        {"the program sets another text", false, "3.0", 2},
        {"the pupil empties the box", true, "", 2},
        {"the program sets a text again", false, "3.0", 3},
    };
    TextBox box(nullptr, timeBox);
    EXPECT_EQ(box.text(), " 10.0");
    EXPECT_EQ(partOf(box).shown(), " 10.0") << "the part starts with the row's text";
    for (const TextStep& s : steps) {
        if (s.byPupil) partOf(box).type(s.text);
        else box.setText(s.text);
        EXPECT_EQ(box.text(), s.text) << s.what;
        EXPECT_EQ(partOf(box).shown(), s.text) << s.what;
        EXPECT_EQ(partOf(box).showings(), s.showings) << s.what;
    }
}

} // namespace
