// The motion-graph lesson's paper as the pupil sees it: the grid, the dots and the
// marks of a run, and what the screen keeps between repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/train/lesson.h"

namespace {

using namespace lesson_tests;

TEST_F(Lesson, StartUpShowsFreshPaperAndEverythingAtRest)
{
    expectRestingState();
    const Image image = pupil.render(form->gamen);
    // The paper only: no mark of a run in view.
    for (Color mark : {olive, blue, cursorGreen}) EXPECT_EQ(count(image, mark), 0);
    EXPECT_EQ(paper(image, 5, 340), paleYellow);
    // Labels printed in the platform's default text colour, black.
    bool inked = false;
    for (int x = 85; x < 100; ++x)
        for (int y = 310; y < 322; ++y) inked = inked || dark(paper(image, x, y));
    EXPECT_TRUE(inked) << "the time labels start at (85, 310)";
}

TEST_F(Lesson, GraphPaperHasItsGridAndThickerAxes)
{
    const Image image = pupil.render(form->gamen);
    // How many pixels of paper green a line makes across, near a place.
    auto across = [&](int x, int y, int dx, int dy) {
        int n = 0;
        for (int k = -4; k <= 4; ++k) n += paper(image, x + k * dx, y + k * dy) == paperGreen;
        return n;
    };
    EXPECT_EQ(across(60, 200, 0, 1), 2) << "a distance line, y = 200";
    EXPECT_EQ(across(60, 300, 0, 1), 3) << "the time axis, drawn at y = 300 and 301";
    EXPECT_EQ(across(70, 150, 1, 0), 2) << "a time line, x = 70";
    EXPECT_EQ(across(50, 150, 1, 0), 3) << "the distance axis, drawn at x = 50 and 49";
    // Where lines end: the axis from x = 30, labelled lines from x = 45, ticks from 30.
    EXPECT_EQ(paper(image, 32, 299), paperGreen);
    EXPECT_EQ(paper(image, 32, 279), paperGreen);
    EXPECT_EQ(paper(image, 70, 318), paperGreen) << "unlabelled time lines reach below the axis";
    EXPECT_EQ(paper(image, 90, 308), paleYellow) << "labelled ones stop at 305, over their labels";
    EXPECT_EQ(paper(image, 248, 200), paperGreen);
    EXPECT_EQ(paper(image, 252, 200), paleYellow) << "the paper ends at 100 s";
}

TEST_F(Lesson, InitialScreenRestoresRestButKeepsThePupilsChoices)
{
    tick(form->Check2);
    tick(form->Check3);
    speed("0");
    press(form->Command2);
    press(form->Command3);
    expectRestingState();
    EXPECT_EQ(form->Check2.value(), 1);
    EXPECT_EQ(form->Check3.value(), 1);
    EXPECT_EQ(form->Combo1.text(), "0");
    // The dots are gone with the old paper.
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dotAt(image, 10, 340));
    EXPECT_FALSE(dotAt(image, 150, 200));
}

TEST_F(Lesson, WithNoBoxTickedARunMovesAndCountsButMarksNothing)
{
    speed("0");
    press(form->Command2);
    EXPECT_EQ(form->Shape1(0).top(), 128);
    EXPECT_EQ(form->Shape1(1).top(), 248);
    EXPECT_EQ(form->Text1.text(), " 60.0");
    EXPECT_EQ(form->Line6.x1(), 104);
    EXPECT_EQ(form->Line3(1).y1(), 368);
    EXPECT_EQ(form->Text2.top(), 352);
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dotAt(image, 10, 340));
    EXPECT_FALSE(dotAt(image, 150, 200));
}

// What the screen keeps between repaints must be what a fresh paint of the whole
// window shows: fresh paper drawn without a repaint would leave the old dots standing.
TEST_F(Lesson, TheScreenShowsWhatAFreshPaintShowsAfterARunAndAfterTheInitialScreen)
{
    auto sameAsFresh = [&](const std::string& after) {
        EXPECT_EQ(pupil.screen(*form).differenceFrom(pupil.render(*form)), "") << "after " << after;
    };
    sameAsFresh("start-up");
    tickAll();
    speed("0");
    press(form->Command2);
    ASSERT_EQ(form->t, 121);
    sameAsFresh("a run with every mark");
    press(form->Command3);
    sameAsFresh("初期画面");
    tick(form->Check4);
    sameAsFresh("a box unticked");
}

TEST_F(Lesson, DotsCursorAndPositionLinesShowOnThePaper)
{
    speed("0");
    tickAll();
    press(form->Command2);
    Image image = pupil.render(form->gamen);
    EXPECT_TRUE(dotAt(image, 10, 340)) << "runner, step -40";
    EXPECT_TRUE(dotAt(image, 150, 200)) << "runner, step 100";
    EXPECT_TRUE(dotAt(image, 80, 285)) << "train, step 30";
    EXPECT_TRUE(dotAt(image, 150, 133)) << "train, step 100";
    EXPECT_FALSE(dotAt(image, 20, 320)) << "nothing between the dots";
    EXPECT_FALSE(dotAt(image, 20, 285)) << "the train is not plotted before it starts";
    // The time cursor stands at step 120, above the paper.
    EXPECT_EQ(paper(image, 170, 20), cursorGreen);
    EXPECT_NE(paper(image, 160, 20), cursorGreen);
    // The position lines run from the graph's left edge to the objects' last points.
    EXPECT_EQ(paper(image, 30, 60), olive);
    EXPECT_NE(paper(image, 200, 60), olive);
    EXPECT_EQ(paper(image, 30, 180), blue);
    EXPECT_NE(paper(image, 200, 180), blue);

    press(form->Command7);
    image = pupil.render(form->gamen);
    EXPECT_TRUE(dotAt(image, 30, 340)) << "car, step -20";
    EXPECT_TRUE(dotAt(image, 70, 260)) << "car, step 20";
    EXPECT_FALSE(dotAt(image, 10, 340)) << "the runner's dots went with the old paper";
    // Train and car end level at (170, 60): the cursor over the car's line over the train's.
    EXPECT_EQ(paper(image, 30, 60), blue);
    EXPECT_EQ(paper(image, 169, 60), cursorGreen);
    // On the track the train, now high up its lane, lies over the rails.
    const Image window = pupil.render(*form);
    EXPECT_EQ(window.at(278, 144), Color(0x0000FFFF));
    EXPECT_EQ(window.at(278, 200), Color(0x00000000)) << "a rail over the grey ground";
}

TEST_F(Lesson, InitialScreenDuringADelayLetsTheNextPausePass)
{
    speed("1");
    tick(form->Check2);
    bool cleared = false;
    also = [&](int t, int here) {
        if (t == 25 && here == 1 && !cleared) {
            cleared = true;
            press(form->Command3);
        }
    };
    press(form->Command4);
    EXPECT_EQ(stalls, (std::vector<int>{20, 40, 60, 80, 100, 120})) << "20 passes the second time, 40 waits";
    const auto at25 = std::find(steps.begin(), steps.end(), 25);
    ASSERT_NE(at25, steps.end());
    // The rest of step 25's delay is waited with t at 7; then step 8.
    EXPECT_EQ(std::vector<int>(at25 + 1, at25 + 3), (std::vector<int>{7, 8}));
    // Fresh paper: the dots of steps 0 to 7 are gone, those from step 8 on are there.
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dark(paper(image, 50, 300)));
    EXPECT_TRUE(dotAt(image, 60, 298));
}

} // namespace
